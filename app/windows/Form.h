// What both program windows share: a designed outer frame (position and size, title bar and
// borders included) kept on the screen, being brought to the front, and Enter pressing the
// focused button.
#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

class TForm : public QWidget {
    Q_OBJECT

public:
    // Makes the window visible, restores it if minimized, raises it and activates it.
    void BringToFront();

protected:
    TForm(QWidget* parent, Qt::WindowFlags flags, QPoint designedPosition, QSize outerSize);

    // Puts the frame at its designed place, or the nearest one where it fits the screen. Call
    // once the stored layout is loaded, since that sets its own size.
    void PlaceOnScreen();

    // Notes the window's activation (activation::NoteActivated), and shrinks the client once the
    // window manager has framed the window, so that the outer frame keeps its designed size.
    bool event(QEvent* event) override;

    // Enter or Return not taken by the focused control presses it when it is a push button
    // (PressFocusedButton).
    void keyPressEvent(QKeyEvent* event) override;

    // Sets the window's colors from the desktop's scheme: the window's own ones on top of it,
    // and, for the time the error box disables the window, the look it has while inactive
    // instead of a greyed one. Call once the controls exist; it runs again by itself whenever
    // the desktop's scheme changes.
    void ApplyDesktopColors();

    // The colors a window sets for itself and its controls over the desktop's scheme.
    virtual void ApplyOwnColors() {}

private:
    const QPoint designedPosition;
    const QSize outerSize;
    bool frameFitted = false;
    bool colorsWatched = false;
};
