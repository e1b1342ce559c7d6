#include "app/Form.h"

#include "app/ApplicationEventWatch.h"
#include "app/Placement.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

// The window the running event handler asked BringToFront for, until the desktop activates one
// of the program's windows (that one, or another the user chose meanwhile).
QPointer<QWidget> comingToFront;
QPointer<TForm> lastActive;
// The window GiveActivationBack asked for, until the user acts or it has been asked for again.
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

TForm::TForm(QWidget* parent, Qt::WindowFlags flags, QPoint designed, QSize outer)
    : QWidget(parent, flags), designedPosition(designed), outerSize(outer) {}

void TForm::BringToFront() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    comingToFront = isActiveWindow() ? nullptr : this;
    lastActive = this;
}

QWidget* TForm::ActiveWindow() {
    if (comingToFront && comingToFront->isVisible())
        return comingToFront;
    return QApplication::activeWindow();
}

void TForm::HandlerStarts() {
    comingToFront = nullptr;
}

TForm* TForm::LastActiveWindow() {
    return lastActive;
}

void TForm::GiveActivationBack(QWidget* window) {
    static UserInputWatch* const watch = new UserInputWatch();
    activationGivenBack = window;
    qApp->installEventFilter(watch);
    // Active means in front too: the user may have raised another window meanwhile.
    window->raise();
    window->activateWindow();
}

void TForm::ApplyDesktopColors() {
    if (!colorsWatched) {
        colorsWatched = true;
        new ApplicationEventWatch(
            QEvent::ApplicationPaletteChange, [this] { ApplyDesktopColors(); }, this);
    }
    setPalette(QPalette()); // what the desktop's scheme gives the window, nothing of its own
    ApplyOwnColors();
    // Disabled looks as inactive, so the error box never greys a window: set once here, not
    // swapped in and out around each box, which would make Qt draw and cache every control
    // anew for each.
    QPalette kept = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = static_cast<QPalette::ColorRole>(role);
        if (colorRole != QPalette::NoRole)
            kept.setBrush(QPalette::Disabled, colorRole, kept.brush(QPalette::Inactive, colorRole));
    }
    setPalette(kept);
}

void TForm::setVisible(bool visible) {
    if (!visible && isVisible() && frameFitted)
        clientPlace = geometry().topLeft();
    else if (visible && !isVisible() && clientPlace)
        setGeometry(QRect(*clientPlace, size()));
    QWidget::setVisible(visible);
}

void TForm::PlaceOnScreen() {
    PlaceDesignedFrame(this, designedPosition, outerSize);
}

bool TForm::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::WindowActivate:
        comingToFront = nullptr;
        lastActive = this;
        if (activationGivenBack && activationGivenBack != this) {
            // The desktop chose another window than the one the program asked for.
            const QPointer<QWidget> asked = activationGivenBack;
            activationGivenBack = nullptr;
            if (asked->isVisible()) {
                asked->raise();
                asked->activateWindow();
            }
        }
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
        if (!frameFitted)
            frameFitted = FitFrameToOuterSize(this, outerSize);
        break;
    default:
        break;
    }
    return handled;
}

void TForm::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (enter && !(event->modifiers() & ~Qt::KeypadModifier) && button && button->isEnabled()) {
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
