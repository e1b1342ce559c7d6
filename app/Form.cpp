#include "app/Form.h"

#include "app/Placement.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

// The window BringToFront last asked for, until the desktop activates one of the program's
// windows (that one, or another the user chose meanwhile).
QPointer<QWidget> comingToFront;
QPointer<TForm> lastActive;

} // namespace

TForm::TForm(QWidget* parent, Qt::WindowFlags flags, QPoint designedPosition, QSize outerSize)
    : QWidget(parent, flags), designedPosition(designedPosition), outerSize(outerSize) {}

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

TForm* TForm::LastActiveWindow() {
    return lastActive;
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
