// Where a window goes and how big its frame is: the designed spot and outer size, unless that
// would put part of the frame off the screen, where buttons near its edge could not be clicked.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner for `frame`: its own when the whole frame lies within `available`,
// otherwise the nearest one that puts it there. A frame larger than `available` goes to its
// top-left, so the title bar stays reachable.
QPoint FitFrameOnScreen(const QRect& frame, const QRect& available);

// Gives `window` the outer size `outerSize` and puts its frame at `designedPosition`, or the
// nearest place where the whole frame fits on that screen's available area. Until the window is
// framed the client takes the whole outer size; FitFrameToOuterSize shrinks it afterwards.
void PlaceDesignedFrame(QWidget* window, QPoint designedPosition, QSize outerSize);

// Once the window manager has framed `window`, shrinks its client so that the outer frame has
// `outerSize`, keeping the frame's corner where it is. Returns true once that is done, false
// while the window is hidden or not framed yet (call again on its next move, resize or activation).
bool FitFrameToOuterSize(QWidget* window, QSize outerSize);
