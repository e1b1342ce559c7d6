#include "app/windows/Unit1.h"

#include "app/controls/ButtonKeys.h"
#include "app/controls/SelectAllOnEntry.h"
#include "app/controls/SingleLineInput.h"
#include "app/desktop/ApplicationTitle.h"
#include "app/failure/ErrorBox.h"
#include "app/windows/DesignedLook.h"
#include "app/windows/Unit2.h"
#include "resources/DesignedWindows.h"
#include "ui_Unit1.h"

#include <QApplication>
#include <QCloseEvent>

TForm1* Form1 = nullptr;

TForm1::TForm1(Program& theProgram, QWidget* parent)
    : TForm(theProgram, parent, Qt::WindowFlags(), ProgramWindow::Main, design::kForm1),
      ui(std::make_unique<Ui::TForm1>()) {
    ui->setupUi(this);
    ScrollBox = ui->ScrollBox;
    Client = ui->Client;
    Label1 = ui->Label1;
    Label2 = ui->Label2;
    Label3 = ui->Label3;
    Label4 = ui->Label4;
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    Button1 = ui->Button1;
    Button2 = ui->Button2;
    Label5 = ui->Label5;
    Edit3 = ui->Edit3;
    Label7 = ui->Label7;
    Label20 = ui->Label20;
    Label21 = ui->Label21;
    Label10 = ui->Label10;
    Label11 = ui->Label11;
    Label13 = ui->Label13;
    Label12 = ui->Label12;
    Label8 = ui->Label8;
    Edit4 = ui->Edit4;

    ApplyDesign(ScrollBox);
    ApplyDesktopColors();

    // Scroll bars appear once the client area is smaller than the controls' extent.
    QRect extent;
    for (QWidget* control : Client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        extent |= control->geometry();
    Client->setMinimumSize(extent.right() + 1, extent.bottom() + 1);

    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4}) {
        KeepSingleLine(edit);
        SelectAllOnEntry::Install(edit);
    }
    for (QPushButton* button : {Button1, Button2})
        ButtonKeys::Install(button);

    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(Edit2); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(Edit1); });

    PlaceOnScreen();
    // The caption stays the window's; where the desktop names the program by the window's icon
    // text (a task-bar entry, a minimized window's label), it reads the program's title.
    setWindowIconText(ApplicationTitle);

    show();
    activateWindow();
    Edit1->setFocus(Qt::OtherFocusReason);
}

TForm1::~TForm1() = default;

void TForm1::ApplyOwnColors() {
    TForm::ApplyOwnColors();
    Client->setAutoFillBackground(true);
    SetColor(Client, QPalette::Window, DesignColor(design.background));
}

QSize TForm1::ClientSize() const {
    return ScrollBox->viewport()->size();
}

void TForm1::Button2Click(QObject*) {
    program.Esci();
}

void TForm1::Button1Click(QObject*) {
    program.Disegna(State);
}

void TForm1::Edit2Change(QObject*) {
    program.InputChanged();
}

void TForm1::Edit1Change(QObject*) {
    program.InputChanged();
}

void TForm1::changeEvent(QEvent* event) {
    // Minimizing the main window takes the graph window and the error box with it; restoring it
    // brings back those that were shown, and the error box while it shows.
    if (event->type() == QEvent::WindowStateChange && Form2) {
        if (isMinimized()) {
            program.ProgramMinimized();
            ErrorBox::MinimizeShown();
        } else {
            program.ProgramRestored();
            ErrorBox::BringShownToFront();
        }
    }
    QWidget::changeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program; the windows stay until the loop has ended.
    event->ignore();
    program.Esci();
}
