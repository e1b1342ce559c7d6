// The program's one error box: the error icon, one OK button, the text shown as it stands, modal
// for the whole program, and Ctrl+C copies its text as desktop error boxes do.
#pragma once

#include <QMessageBox>

class ErrorBox : public QMessageBox {
public:
    // A box with a `parent` stays enabled while the parent is disabled.
    ErrorBox(QWidget* parent, const QString& caption, const QString& text);

    // The box being shown, if any.
    static ErrorBox* Shown();

    // Some window managers offer to minimize a dialog whatever it asks, and a minimized box would
    // leave the disabled program with nothing to click. Activating any program window while the
    // box is shown calls this: the box comes back in front, restored if minimized.
    static void BringShownToFront();

    // Minimizing the main window hides the whole program, the box too; restoring it brings the
    // box back (BringShownToFront).
    static void MinimizeShown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
