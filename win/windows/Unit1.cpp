/*
 * Builds the main window from the kForm1 design under the application window, then finds its
 * controls by id, shows it, activates it and puts the focus in Edit1. Command sends button clicks
 * and edit changes to handlers that pass on to the program: Button2 and Close call Esci, Button1
 * calls Disegna with State, and changes to Edit1 or Edit2 call InputChanged. A minimize from the
 * system menu becomes MinimizeProgram, and every other message goes to TForm.
 */
#include "win/windows/Unit1.h"

#include "resources/DesignedWindows.h"
#include "win/desktop/ApplicationWindow.h"

#include "win/desktop/MessageCrackers.h"

TForm1* Form1 = nullptr;

// The Control lookups must come after Create, because the controls exist only from then on.
TForm1::TForm1(Program& theProgram) : TForm(theProgram, ProgramWindow::Main, design::kForm1) {
    Create(ApplicationWindow());
    Edit1 = Control(Form1_Edit1);
    Edit2 = Control(Form1_Edit2);
    Edit3 = Control(Form1_Edit3);
    Edit4 = Control(Form1_Edit4);
    Button1 = Control(Form1_Button1);
    Button2 = Control(Form1_Button2);
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
    SetFocus(Edit1);
}

// Only these notifications are acted on. Changes to Edit3 and Edit4, and any other notification,
// are ignored.
void TForm1::Command(int id, int notification) {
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
    switch (message) {
        // WM_SYSCOMMAND is the only message handled here.
        HANDLE_MSG(Handle(), WM_SYSCOMMAND, OnSysCommand);
    default:
        return TForm::HandleMessage(message, wParam, lParam);
    }
}

// The mask clears the low four bits of the command, so SC_MINIMIZE matches whatever those bits
// hold.
void TForm1::OnSysCommand(HWND, UINT command, int x, int y) {
    // Minimizing the main window minimizes the program.
    if ((command & 0xFFF0) == SC_MINIMIZE)
        MinimizeProgram();
    else
        FORWARD_WM_SYSCOMMAND(Handle(), command, x, y, DefWindowProcW);
}
