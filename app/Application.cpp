#include "app/Application.h"

#include "app/ApplicationTitle.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "numtext/NumText.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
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

// Desktop error boxes copy their text with Ctrl+C; Qt's box does so only on one platform.
class ErrorBox : public QMessageBox {
public:
    ErrorBox(const QString& caption, const QString& text)
        : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok) {
        // A message may hold "<" or "&": show it as it stands, never as markup.
        setTextFormat(Qt::PlainText);
        setWindowModality(Qt::ApplicationModal);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(text());
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

} // namespace

void ReportFailure(const Exception& failure) {
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    // Disabling a window takes the focus from its controls; each gets it back afterwards.
    struct Disabled {
        QPointer<QWidget> window;
        QPointer<QWidget> focus;
    };
    QPointer<QWidget> wasActive = QApplication::activeWindow();
    std::vector<Disabled> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isEnabled()) {
            disabled.push_back({window, window->focusWidget()});
            window->setEnabled(false);
        }
    }

    ErrorBox box(ApplicationTitle, QString::fromStdString(failure.Message()) + u'.');
    box.exec();

    for (const Disabled& entry : disabled) {
        if (!entry.window)
            continue;
        entry.window->setEnabled(true);
        if (entry.focus)
            entry.focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (wasActive)
        wasActive->activateWindow();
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
