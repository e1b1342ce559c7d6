#include "app/Form.h"

#include "app/Placement.h"

#include <QEvent>

TForm::TForm(QWidget* parent, Qt::WindowFlags flags, QPoint designed, QSize outer)
    : QWidget(parent, flags), designedPosition(designed), outerSize(outer) {}

void TForm::BringToFront() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TForm::PlaceOnScreen() {
    PlaceDesignedFrame(this, designedPosition, outerSize);
}

bool TForm::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        if (!frameFitted)
            frameFitted = FitFrameToOuterSize(this, outerSize);
        break;
    default:
        break;
    }
    return handled;
}
