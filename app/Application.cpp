#include "app/Application.h"

#include "app/ApplicationTitle.h"
#include "app/ErrorBox.h"
#include "app/Form.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/X11Connection.h"
#include "numtext/NumText.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <fcntl.h>
#include <memory>
#include <typeinfo>
#include <unistd.h>
#include <vector>

QString ApplicationTitle;

void RequestQuit() {
    QCoreApplication::exit(0);
}

namespace {

// The palette of a window disabled while the error box shows: drawn as it is while another
// window is active, not greyed. Roles a control sets for itself are the same in every group.
QPalette LookKeptWhenDisabled(const QPalette& palette) {
    QPalette kept = palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = static_cast<QPalette::ColorRole>(role);
        if (colorRole != QPalette::NoRole)
            kept.setBrush(QPalette::Disabled, colorRole,
                          palette.brush(QPalette::Inactive, colorRole));
    }
    return kept;
}

} // namespace

void ReportFailure(const Exception& failure) {
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    // Disabling a window takes the focus from its controls; each gets it back afterwards.
    struct Disabled {
        QPointer<QWidget> window;
        QPointer<QWidget> focus;
        QPalette palette;
    };
    // A window the program has just brought to the front counts, even before the desktop has
    // activated it.
    QPointer<QWidget> wasActive = TForm::ActiveWindow();
    // All are chosen before any is disabled: disabling the main window disables the graph
    // window, its child, too.
    std::vector<Disabled> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isEnabled())
            disabled.push_back({window, window->focusWidget(), window->palette()});
    }
    for (const Disabled& entry : disabled) {
        entry.window->setPalette(LookKeptWhenDisabled(entry.palette));
        entry.window->setEnabled(false);
    }

    ErrorBox box(ApplicationTitle, QString::fromStdString(failure.Message()) + u'.');
    box.exec();

    for (const Disabled& entry : disabled) {
        if (!entry.window)
            continue;
        entry.window->setEnabled(true);
        entry.window->setPalette(entry.palette);
        if (entry.focus)
            entry.focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (wasActive)
        TForm::GiveActivationBack(wasActive);
}

namespace {

// The decimal mark follows the system locale: reload it whenever Qt announces a change.
class LocaleWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange)
            Guarded([] { LoadDecimalMark(); });
        return false;
    }
};

// Logging off or shutting the session down sends SIGTERM (or SIGHUP): agree at once and end
// normally, with exit code 0. The handler only writes to a pipe; the loop does the rest.
int sessionEndPipe[2] = {-1, -1};

void OnSessionEndSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(sessionEndPipe[1], &byte, 1);
}

void WatchSessionEnd(QApplication& application) {
    if (pipe2(sessionEndPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(sessionEndPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        char byte;
        while (read(sessionEndPipe[0], &byte, 1) > 0) {
        }
        RequestQuit();
    });
    struct sigaction action = {};
    action.sa_handler = OnSessionEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

// When the desktop session ends, the X server goes away. Qt's X11 platform then ends the program
// itself, from inside the message loop, with exit code 1 ("The X11 connection broke") and no way
// to return from the loop. That end is an ordinary log-off: turn it into exit code 0.
xcb_connection_t* loopConnection = nullptr;

void EndNormallyWhenTheDisplayIsGone() {
    if (loopConnection && xcb_connection_has_error(loopConnection)) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
}

std::string ClassNameOf(const std::exception& failure) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(failure).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(failure).name();
}

void ShowStartupFailure(const std::string& className, const char* where, const QString& message) {
    const QString text =
        QStringLiteral("Exception %1 in module %2 at %3.\n%4.")
            .arg(QString::fromStdString(className), QFileInfo(ExecutablePath()).fileName(),
                 QString::fromUtf8(where), message);
    ErrorBox box(QStringLiteral("Application Error"), text);
    box.exec();
}

} // namespace

void StartApplication(QApplication& application) {
    ApplicationTitle = TitleFromExecutablePath(ExecutablePath());
    // On X11 the application name becomes the class part of WM_CLASS, by which task bars group
    // and name the program. The display name stays unset: Qt would append it to every caption.
    QCoreApplication::setApplicationName(ApplicationTitle);
    QGuiApplication::setDesktopFileName(QStringLiteral("risonanza"));
    // The built-in PNG reader only: probing the format would load every image plugin at start-up.
    QImageReader iconReader(QStringLiteral(":/MAINICON.png"), "png");
    iconReader.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QPixmap::fromImage(iconReader.read()));
    // Only RequestQuit ends the program, never the closing of a window by itself.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    application.installEventFilter(new LocaleWatch(&application));
    WatchSessionEnd(application);
    // A session manager that ends the session gets the program's agreement at once (Qt answers
    // for it) and then closes the main window, which quits. The program keeps no state, so the
    // next session does not start it again.
    QObject::connect(
        &application, &QGuiApplication::saveStateRequest, &application,
        [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); });
}

int RunMessageLoop() {
    loopConnection = X11Connection();
    [[maybe_unused]] static const int watching = std::atexit(EndNormallyWhenTheDisplayIsGone);
    const int exitCode = QApplication::exec();
    loopConnection = nullptr; // the connection ends with the application object
    return exitCode;
}

bool CreateWindow(const char* where, const std::function<void()>& create) {
    try {
        create();
        return true;
    } catch (const Exception& failure) {
        ShowStartupFailure(failure.ClassName(), where, QString::fromStdString(failure.Message()));
    } catch (const std::exception& failure) {
        ShowStartupFailure(ClassNameOf(failure), where, QString::fromUtf8(failure.what()));
    } catch (...) {
        ShowStartupFailure("Exception", where, QStringLiteral("Unknown failure"));
    }
    return false;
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
