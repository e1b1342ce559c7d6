// Where the main window goes: its designed spot, unless that would put part of its frame off
// the screen, where the buttons at the bottom could no longer be clicked.
#pragma once

#include <QPoint>
#include <QRect>

// The top-left corner for `frame`: its own when the whole frame lies within `available`,
// otherwise the nearest one that puts it there. A frame larger than `available` goes to its
// top-left, so the title bar stays reachable.
QPoint FitFrameOnScreen(const QRect& frame, const QRect& available);
