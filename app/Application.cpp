#include "app/Application.h"

#include "app/desktop/ApplicationEventWatch.h"
#include "app/desktop/ApplicationTitle.h"
#include "app/desktop/AttentionWatch.h"
#include "app/desktop/ProgramEnd.h"
#include "app/windows/Unit1.h"
#include "app/windows/Unit2.h"
#include "app/windows/WindowsView.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace {

// Tells the program of every key or mouse button the user presses in it.
class UserActionWatch : public QObject {
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            TheProgram().UserActed();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The icon as drawn, 32 x 32, and in every size drawn from it at build time: a task bar takes the
// size it shows, and scales none up.
QIcon ProgramIcon() {
    QStringList files{QStringLiteral(":/MAINICON.png")};
    QDirIterator drawn(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (drawn.hasNext())
        files.append(drawn.next());
    QIcon icon;
    for (const QString& file : files) {
        // The built-in PNG reader only: probing the format would load every image plugin at
        // start-up.
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace

Program& TheProgram() {
    static Program program(WindowsView(), ApplicationTitle.toStdString());
    return program;
}

void StartApplication(QApplication& application) {
    ApplicationTitle = ProgramTitle(ExecutablePath());
    // On X11 the application name becomes the class part of WM_CLASS, by which task bars group
    // and name the program. The display name stays unset: Qt would append it to every caption.
    QCoreApplication::setApplicationName(ApplicationTitle);
    QGuiApplication::setDesktopFileName(QStringLiteral("risonanza"));
    QApplication::setWindowIcon(ProgramIcon());
    // Only RequestQuit ends the program, never the closing of a window by itself.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The decimal mark follows the system locale.
    new ApplicationEventWatch(
        QEvent::LocaleChange, [] { TheProgram().SettingsChanged(); }, &application);
    application.installEventFilter(new UserActionWatch(&application));
    RefuseAttentionWhileFocused();
    QuitWhenTheSessionEnds(application);
}

int RunMessageLoop() {
    const DisplayEndIsNormal displayEnd;
    return QApplication::exec();
}

void DestroyWindows() {
    if (Form2)
        Form2->hide();
    if (Form1)
        Form1->hide();
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
}
