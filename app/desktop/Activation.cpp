#include "app/desktop/Activation.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace activation {

namespace {

// The window the running event handler asked to bring to the front, until the desktop activates
// one of the program's windows (that one, or another the user chose meanwhile).
QPointer<QWidget> comingToFront;
QPointer<QWidget> lastActive;
// The window GiveBack asked for, until the user acts or it has been asked for again.
QPointer<QWidget> activationGivenBack;

// Ends the wait for the desktop's own choice of window at the user's first key or button press.
class UserInputWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            activationGivenBack = nullptr;
            qApp->removeEventFilter(this);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void NoteBroughtToFront(QWidget* window) {
    comingToFront = window->isActiveWindow() ? nullptr : window;
    lastActive = window;
}

void NoteActivated(QWidget* window) {
    comingToFront = nullptr;
    lastActive = window;
    if (activationGivenBack && activationGivenBack != window) {
        // The desktop chose another window than the one the program asked for.
        const QPointer<QWidget> asked = activationGivenBack;
        activationGivenBack = nullptr;
        if (asked->isVisible())
            asked->activateWindow();
    }
}

void HandlerStarts() {
    comingToFront = nullptr;
}

QWidget* ActiveWindow() {
    if (comingToFront && comingToFront->isVisible())
        return comingToFront;
    return QApplication::activeWindow();
}

QWidget* LastActiveWindow() {
    return lastActive;
}

void GiveBack(QWidget* window) {
    static UserInputWatch* const watch = new UserInputWatch();
    activationGivenBack = window;
    qApp->installEventFilter(watch);
    window->activateWindow();
}

} // namespace activation
