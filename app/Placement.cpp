/*
 * Moves a frame's top-left corner, one axis at a time, just far enough that the frame lies inside
 * the available area.
 */
#include "app/Placement.h"

#include <algorithm>

namespace {

// Example: start 900, length 300, area from 0 with length 1000: last is 700, so 700. If length
// exceeds the area, last falls below availableStart and max returns availableStart.
int FitSpan(int start, int length, int availableStart, int availableLength) {
    const int last = availableStart + availableLength - length;
    return std::max(availableStart, std::min(start, last));
}

} // namespace

QPoint FitFrameOnScreen(const QRect& frame, const QRect& available) {
    return {FitSpan(frame.x(), frame.width(), available.x(), available.width()),
            FitSpan(frame.y(), frame.height(), available.y(), available.height())};
}
