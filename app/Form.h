// What both program windows share: a designed outer frame (position and size, title bar and
// borders included) kept on the screen, and being brought to the front.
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

    // Shrinks the client once the window manager has framed the window, so that the outer
    // frame keeps its designed size.
    bool event(QEvent* event) override;

private:
    const QPoint designedPosition;
    const QSize outerSize;
    bool frameFitted = false;
};
