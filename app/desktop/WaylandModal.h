// A dialog that blocks the program's other windows, as GNOME's compositor knows it.
#pragma once

class QWidget;

// On Wayland, tells a compositor that offers GTK's shell extension (GNOME's mutter) that `dialog`
// is modal for its parent window, each time it is shown. The core protocols know a dialog's
// parent but not that it blocks that window: mutter would give a click on the parent the
// keyboard, and keys meant for the dialog would go nowhere. Told, mutter sends such a click's
// keyboard focus on to the dialog. Does nothing elsewhere, or where the compositor lacks it.
void DeclareModalOnWayland(QWidget* dialog);

// Brings such a dialog to the front with the keyboard, through the same extension: mutter lets
// a click on a window the dialog does not belong to take the keyboard, and grants a client's
// activation request (xdg-activation) only against input to the window asking. Does nothing
// where the dialog was not declared so.
void PresentModalOnWayland(QWidget* dialog);
