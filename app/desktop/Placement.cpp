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

void PlaceDesignedFrame(QWidget* window, QPoint designedPosition, QSize outerSize) {
    window->resize(outerSize);
    QScreen* screen = QGuiApplication::screenAt(designedPosition);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available =
        screen ? screen->availableGeometry() : QRect(designedPosition, outerSize);
    window->move(FitFrameOnScreen(QRect(designedPosition, outerSize), available));
}

bool FitFrameToOuterSize(QWidget* window, QSize outerSize) {
    if (!window->isVisible())
        return false;
    const QSize frame = window->frameGeometry().size();
    const QSize client = window->geometry().size();
    if (frame == client)
        return false; // not framed (yet)
    const QPoint corner = window->frameGeometry().topLeft();
    window->resize(outerSize - (frame - client));
    window->move(corner);
    return true;
}
