/*
 * Base of both program windows. The constructor only stores the program, the design and the
 * window's identity; a derived window calls ApplyDesign and ApplyDesktopColors once its controls
 * exist, and PlaceOnScreen after that. The event override tells the program of each activation
 * and, until the window manager has framed the window, tries to fit the frame again on each
 * activation, move and resize. The resulting frameFitted flag also gates setVisible, which saves
 * the client's corner on hiding and puts it back before the next show.
 */
#include "app/windows/Form.h"

#include "app/controls/EnterPressesButton.h"
#include "app/desktop/ApplicationEventWatch.h"
#include "app/desktop/Placement.h"
#include "app/desktop/WindowActivation.h"
#include "app/windows/DesignedLook.h"

#include <QEvent>

namespace {

QPoint DesignedPosition(const design::Window& design) {
    return {design.left, design.top};
}

QSize OuterSize(const design::Window& design) {
    return {design.width, design.height};
}

} // namespace

// The design is kept as a reference, so the record passed in has to outlive the window.
TForm::TForm(Program& theProgram, QWidget* parent, Qt::WindowFlags flags,
             ProgramWindow programWindow, const design::Window& designed)
    : QWidget(parent, flags), program(theProgram), design(designed), which(programWindow) {}

void TForm::ApplyDesign(QScrollArea* scrollBox) {
    ApplyDesignedFonts(this, design);
    ApplyDesignedScrolling(scrollBox, design.scrolling);
}

void TForm::ApplyOwnColors() {
    ApplyDesignedColors(this, design);
}

void TForm::BringToFront() {
    // Only the minimized bit is cleared, so a maximized window comes back maximized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    ActivateWindow(this);
}

void TForm::ApplyDesktopColors() {
    // The watch is created once, with the window as its parent; its later calls into this method
    // only rebuild the palette.
    if (!colorsWatched) {
        colorsWatched = true;
        new ApplicationEventWatch(
            QEvent::ApplicationPaletteChange, [this] { ApplyDesktopColors(); }, this);
    }
    setPalette(QPalette()); // what the desktop's scheme gives the window, nothing of its own
    // Virtual, so a derived window's own colors go back on top of each freshly reset palette.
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
    // The place is saved only once the frame is fitted, since before that the geometry may still
    // be what Qt chose; a window never hidden has no saved place and shows where Qt puts it.
    if (!visible && isVisible() && frameFitted)
        clientPlace = geometry().topLeft();
    else if (visible && !isVisible() && clientPlace)
        setGeometry(QRect(*clientPlace, size()));
    // The saved place is set before the base class shows the window, so the window is mapped
    // there.
    QWidget::setVisible(visible);
}

void TForm::PlaceOnScreen() {
    PlaceDesignedFrame(this, DesignedPosition(design), OuterSize(design));
}

bool TForm::event(QEvent* event) {
    // The base handling runs first, so the window's state already reflects the event when the
    // program hears of the activation.
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::WindowActivate:
        program.WindowActivated(which);
        // An activation also checks the frame: it may be the first event after the window manager
        // framed the window.
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
        // While the fit returns false, it is tried again on the next move, resize or activation.
        if (!frameFitted)
            frameFitted = FitFrameToOuterSize(this, DesignedPosition(design), OuterSize(design));
        break;
    default:
        break;
    }
    return handled;
}

void TForm::keyPressEvent(QKeyEvent* event) {
    // Keys that PressFocusedButton does not take go on to QWidget as usual.
    if (!PressFocusedButton(this, event))
        QWidget::keyPressEvent(event);
}
