// What both program windows share: a designed outer frame (position and size, title bar and
// borders included) kept on the screen, being brought to the front, and Enter pressing the
// focused button.
#pragma once

#include "program/Program.h"
#include "resources/WindowDesign.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

class QScrollArea;
#include <optional>

class TForm : public QWidget {
    Q_OBJECT

public:
    // Which of the program's windows this is.
    ProgramWindow Which() const { return which; }

    // Makes the window visible, restores it if minimized, raises it and activates it.
    void BringToFront();

    // Shown again, the window keeps the place it had: some window managers (mutter) give a
    // withdrawn window back at its frame's corner, which Qt would take for the client's.
    void setVisible(bool visible) override;

protected:
    TForm(Program& program, QWidget* parent, Qt::WindowFlags flags, ProgramWindow programWindow,
          const design::Window& design);

    // The program behind the window: its handlers call it.
    Program& program;
    // The window as designed: its frame, and its controls' fonts and colors.
    const design::Window& design;

    // Puts the frame at its designed place, or the nearest one where it fits the screen. Call
    // once the stored layout is loaded, since that sets its own size.
    void PlaceOnScreen();

    // Tells the program of the window's activation, and shrinks the client once the window
    // manager has framed the window, so that the outer frame keeps its designed size.
    bool event(QEvent* event) override;

    // Enter or Return not taken by the focused control presses it when it is a push button
    // (PressFocusedButton).
    void keyPressEvent(QKeyEvent* event) override;

    // The designed fonts and scroll bars (ApplyDesignedFonts, ApplyDesignedScrolling). Call once
    // the stored layout is loaded.
    void ApplyDesign(QScrollArea* scrollBox);

    // Sets the window's colors from the desktop's scheme: the window's own ones on top of it,
    // and, for the time the error box disables the window, the look it has while inactive
    // instead of a greyed one. Call once the controls exist; it runs again by itself whenever
    // the desktop's scheme changes.
    void ApplyDesktopColors();

    // The colors a window sets for itself and its controls over the desktop's scheme: the
    // designed ones (ApplyDesignedColors); a window adds its background.
    virtual void ApplyOwnColors();

private:
    const ProgramWindow which;
    bool frameFitted = false;
    std::optional<QPoint> clientPlace; // where the client stood when last hidden
    bool colorsWatched = false;
};
