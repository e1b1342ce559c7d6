#include "app/desktop/ProgramEnd.h"

#include "app/desktop/X11Connection.h"

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The signal handler only writes to this pipe; the loop reads it and does the rest.
int sessionEndPipe[2] = {-1, -1};

void OnSessionEndSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(sessionEndPipe[1], &byte, 1);
}

// Qt's X11 platform ends the program itself when the X server goes away, from inside the
// message loop, with exit code 1 ("The X11 connection broke") and no way to return from the
// loop. At the end of a desktop session that is an ordinary log-off.
xcb_connection_t* loopConnection = nullptr;

void EndNormallyWhenTheDisplayIsGone() {
    if (loopConnection && xcb_connection_has_error(loopConnection)) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
}

} // namespace

void RequestQuit() {
    QCoreApplication::exit(0);
}

void QuitWhenTheSessionEnds(QApplication& application) {
    // A session manager that ends the session gets the program's agreement at once (Qt answers
    // for it) and then closes the main window, which quits. The program keeps no state, so the
    // next session does not start it again.
    QObject::connect(
        &application, &QGuiApplication::saveStateRequest, &application,
        [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); });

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

DisplayEndIsNormal::DisplayEndIsNormal() {
    loopConnection = X11Connection();
    [[maybe_unused]] static const int watching = std::atexit(EndNormallyWhenTheDisplayIsGone);
}

DisplayEndIsNormal::~DisplayEndIsNormal() {
    loopConnection = nullptr; // the connection ends with the application object
}
