/*
 * Builds the main window from its layout under the application window and keeps handles to its
 * edits and buttons. It gives each control its style by id, and turns button clicks, edit changes,
 * closing and minimizing into calls on the shared program.
 */
#include "win/Unit1.h"

#include "win/ApplicationWindow.h"
#include "win/ControlIds.h"
#include "win/FormLayouts.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(Program& theProgram) : TForm(theProgram, ProgramWindow::Main, kForm1Layout) {
    // The controls exist only after Create, so they are looked up by their ids afterwards.
    Create(ApplicationWindow());
    Edit1 = Control(Form1_Edit1);
    Edit2 = Control(Form1_Edit2);
    Edit3 = Control(Form1_Edit3);
    Edit4 = Control(Form1_Edit4);
    Button1 = Control(Form1_Button1);
    Button2 = Control(Form1_Button2);
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
    // The focus is set after the window is shown and brought to the foreground, so it lands in
    // Edit1.
    SetFocus(Edit1);
}

ControlStyle TForm1::StyleOf(const ControlLayout& control) const {
    // The edits share the style of Label3, Label4, Label5 and Label8; Label2 differs from Label1
    // only in its third field.
    switch (control.id) {
    case Form1_Label1:
        return {24, true, false, clLime, clNavyText};
    case Form1_Label2:
        return {24, true, true, clLime, clNavyText};
    case Form1_Label3:
    case Form1_Label4:
    case Form1_Label5:
    case Form1_Label8:
        return {19, true, false, clRedText, clActiveBorder};
    case Form1_Label7:
        return {19, true, false, clLime, clNavyText};
    case Form1_Label21:
        // The Greek letters 2πν in a face that has them.
        return {16, true, false, clLime, clNavyText, L"Microsoft Sans Serif"};
    case Form1_Label20:
    case Form1_Label10:
    case Form1_Label11:
    case Form1_Label13:
    case Form1_Label12:
        return {16, true, false, clLime, clNavyText};
    case Form1_Edit1:
    case Form1_Edit2:
    case Form1_Edit3:
    case Form1_Edit4:
        return {19, true, false, clRedText, clActiveBorder};
    default: // the buttons draw their captions in the desktop's button-text color
        return {19, true, false, clBlackText, clActiveBorder};
    }
}

void TForm1::Command(int id, int notification) {
    // Only clicks of the two buttons and text changes of Edit1 and Edit2 are acted on; the other
    // controls' notifications are ignored.
    switch (id) {
    case Form1_Button2:
        if (notification == BN_CLICKED)
            Button2Click(Button2);
        break;
    case Form1_Button1:
        if (notification == BN_CLICKED)
            Button1Click(Button1);
        break;
    case Form1_Edit2:
        if (notification == EN_CHANGE)
            Edit2Change(Edit2);
        break;
    case Form1_Edit1:
        if (notification == EN_CHANGE)
            Edit1Change(Edit1);
        break;
    default:
        break;
    }
}

void TForm1::Button2Click(HWND) {
    program.Esci();
}

void TForm1::Button1Click(HWND) {
    program.Disegna(State);
}

void TForm1::Edit2Change(HWND) {
    // Both edits lead to the same call, so a change in either input is handled alike.
    program.InputChanged();
}

void TForm1::Edit1Change(HWND) {
    program.InputChanged();
}

void TForm1::Close() {
    // Closing the main window ends the program; the windows stay until the loop has ended.
    program.Esci();
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The minimize command is taken from the main window, so the whole program minimizes through
    // the application window rather than this window alone; every other message goes to the base
    // form.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MINIMIZE) {
        MinimizeProgram();
        return 0;
    }
    return TForm::HandleMessage(message, wParam, lParam);
}
