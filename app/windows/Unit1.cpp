#include "app/windows/Unit1.h"

#include "app/controls/ButtonKeys.h"
#include "app/controls/SelectAllOnEntry.h"
#include "app/controls/SingleLineInput.h"
#include "app/desktop/ApplicationTitle.h"
#include "app/failure/ErrorBox.h"
#include "app/windows/DesignFont.h"
#include "app/windows/Unit2.h"
#include "ui_Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScrollBar>

TForm1* Form1 = nullptr;

namespace {

// The outer frame's designed place and size, title bar and borders included.
constexpr QPoint kDesignedPosition(117, 534);
constexpr QSize kOuterSize(763, 471);

const QColor kLime(0, 255, 0);
const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);
const QColor kMaroon(128, 0, 0);

// The desktop's scheme colors, from the application palette:
//   button shadow -> QPalette::Dark (the shade under a raised button);
//   active border -> QPalette::Button (the palette has no border role; in the classic desktop
//                    schemes the active window border and the button face share one grey);
//   highlight     -> QPalette::Highlight.
QColor ButtonShadowColor() {
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Dark);
}
QColor ActiveBorderColor() {
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
}

void SetColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace

TForm1::TForm1(Program& theProgram, QWidget* parent)
    : TForm(theProgram, parent, Qt::WindowFlags(), ProgramWindow::Main, kDesignedPosition,
            kOuterSize),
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

    ApplyFonts();
    ApplyDesktopColors();

    // Scroll bars appear once the client area is smaller than the controls' extent. The
    // horizontal bar follows its thumb; the vertical one moves the content on release only.
    QRect extent;
    for (QWidget* control : Client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        extent |= control->geometry();
    Client->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
    ScrollBox->horizontalScrollBar()->setTracking(true);
    ScrollBox->verticalScrollBar()->setTracking(false);
    ScrollBox->horizontalScrollBar()->setSingleStep(8);
    ScrollBox->verticalScrollBar()->setSingleStep(8);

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

void TForm1::ApplyFonts() {
    struct LabelFont {
        QLabel* label;
        int height;
        bool italic;
    };
    const LabelFont labels[] = {
        {Label1, 24, false},  {Label2, 24, true},   {Label3, 19, false},  {Label4, 19, false},
        {Label5, 19, false},  {Label7, 19, false},  {Label20, 16, false}, {Label21, 16, false},
        {Label10, 16, false}, {Label11, 16, false}, {Label13, 16, false}, {Label12, 16, false},
        {Label8, 19, false},
    };
    // The form's own font fixes the design text height; no control uses it.
    setFont(DesignFont(11, false));
    for (const LabelFont& entry : labels) {
        entry.label->setFont(DesignFont(entry.height, true, entry.italic));
        entry.label->setAutoFillBackground(true); // opaque
        entry.label->setWordWrap(false);
        entry.label->adjustSize(); // labels size themselves to their captions
    }
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4})
        edit->setFont(DesignFont(19));
    for (QPushButton* button : {Button1, Button2})
        button->setFont(DesignFont(19));
}

void TForm1::ApplyOwnColors() {
    SetColor(this, QPalette::WindowText, kMaroon);
    Client->setAutoFillBackground(true);
    SetColor(Client, QPalette::Window, ButtonShadowColor());
    for (QLabel* label :
         {Label1, Label2, Label7, Label20, Label21, Label10, Label11, Label13, Label12}) {
        SetColor(label, QPalette::Window, kNavy);
        SetColor(label, QPalette::WindowText, kLime);
    }
    for (QLabel* label : {Label3, Label4, Label5, Label8}) {
        SetColor(label, QPalette::Window, ActiveBorderColor());
        SetColor(label, QPalette::WindowText, kRed);
    }
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4}) {
        SetColor(edit, QPalette::Base, ActiveBorderColor());
        SetColor(edit, QPalette::Text, kRed);
    }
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
