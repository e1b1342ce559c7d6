#include "app/desktop/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

int FitSpan(int start, int length, int availableStart, int availableLength) {
    const int last = availableStart + availableLength - length;
    return std::max(availableStart, std::min(start, last));
}

} // namespace

QPoint FitFrameOnScreen(const QRect& frame, const QRect& available) {
    return {FitSpan(frame.x(), frame.width(), available.x(), available.width()),
            FitSpan(frame.y(), frame.height(), available.y(), available.height())};
}

namespace {

QPoint DesignedCorner(QPoint designedPosition, QSize outerSize) {
    QScreen* screen = QGuiApplication::screenAt(designedPosition);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available =
        screen ? screen->availableGeometry() : QRect(designedPosition, outerSize);
    return FitFrameOnScreen(QRect(designedPosition, outerSize), available);
}

} // namespace

void PlaceDesignedFrame(QWidget* window, QPoint designedPosition, QSize outerSize) {
    window->resize(outerSize);
    window->move(DesignedCorner(designedPosition, outerSize));
}

bool FitFrameToOuterSize(QWidget* window, QPoint designedPosition, QSize outerSize) {
    if (!window->isVisible())
        return false;
    const QSize frame = window->frameGeometry().size();
    const QSize client = window->geometry().size();
    if (frame == client)
        return false; // not framed (yet)
    // A frame smaller than its window is none the window manager has finished: mutter 48, whose
    // frames a process of their own draws, is read now and then with a frame of the borders'
    // size alone. The next move or resize tells the frame.
    if (frame.width() < client.width() || frame.height() < client.height())
        return false;
    window->resize(outerSize - (frame - client));
    // Placed before the window manager had told its frame's size, the client may stand where
    // the frame was meant to (kwin, now and then): the frame goes to its designed place.
    window->move(DesignedCorner(designedPosition, outerSize));
    return true;
}
