/*
 * Tries Wayland activation, then X11 owner activation, else Qt's own activateWindow.
 */
#include "app/desktop/WindowActivation.h"

#include "app/desktop/WaylandActivation.h"
#include "app/desktop/X11Activation.h"

#include <QWidget>

void ActivateWindow(QWidget* window) {
    if (!ActivateOnWayland(window) && !ActivateOwnerOnX11(window))
        window->activateWindow();
}
