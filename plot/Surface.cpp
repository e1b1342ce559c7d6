#include "plot/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

Surface::Surface(std::int32_t width, std::int32_t height) {
    Resize(width, height);
}

void Surface::Resize(std::int32_t width, std::int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    std::vector<Color> resized(static_cast<std::size_t>(width) * height, 0);
    const std::int32_t keptWidth = std::min(width, width_);
    const std::int32_t keptHeight = std::min(height, height_);
    for (std::int32_t y = 0; y < keptHeight; ++y) {
        const auto from = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        std::copy(from, from + keptWidth, resized.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
}

void Surface::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), Color{0});
}

void Surface::SetScale(double scale) {
    scale = std::max(scale, 0.5);
    if (scale == scale_)
        return;
    scale_ = scale;
    penWidth_ = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::floor(scale)));
    std::fill(pixels_.begin(), pixels_.end(), Color{0});
}

std::int64_t Surface::ToDevice(std::int64_t v) const {
    // Exact at scale 1; a double holds every product of a 32-bit coordinate and a scale exactly
    // enough for the rounding to be right.
    return scale_ == 1 ? v : std::llround(static_cast<double>(v) * scale_);
}

void Surface::FillBlock(std::int64_t x1, std::int64_t x2, std::int64_t y1, std::int64_t y2,
                        Color color) {
    x1 = std::max<std::int64_t>(x1, 0);
    x2 = std::min<std::int64_t>(x2, width_ - 1);
    y1 = std::max<std::int64_t>(y1, 0);
    y2 = std::min<std::int64_t>(y2, height_ - 1);
    for (std::int64_t y = y1; x1 <= x2 && y <= y2; ++y) {
        const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        std::fill(row + x1, row + x2 + 1, color);
    }
}

void Surface::Stamp(std::int64_t x, std::int64_t y, Color color) {
    if (penWidth_ == 1) {
        if (x >= 0 && x < width_ && y >= 0 && y < height_)
            pixels_[static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)] = color;
        return;
    }
    FillBlock(x, x + penWidth_ - 1, y, y + penWidth_ - 1, color);
}

void Surface::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // 64-bit, so x2 - 1 and the like cannot overflow.
    const std::int64_t left = std::min(x1, x2), right = std::int64_t{std::max(x1, x2)} - 1;
    const std::int64_t top = std::min(y1, y2), bottom = std::int64_t{std::max(y1, y2)} - 1;
    if (left > right || top > bottom)
        return;
    // The outline is one pen wide on every side: the first and last logical columns and rows,
    // each as wide as the pen.
    const std::int64_t pen = penWidth_;
    const std::int64_t l = ToDevice(left), r = ToDevice(right);
    const std::int64_t t = ToDevice(top), b = ToDevice(bottom);
    FillBlock(l + pen, r - 1, t + pen, b - 1, brush_);
    FillBlock(l, r + pen - 1, t, t + pen - 1, pen_);
    FillBlock(l, r + pen - 1, b, b + pen - 1, pen_);
    FillBlock(l, l + pen - 1, t, b + pen - 1, pen_);
    FillBlock(r, r + pen - 1, t, b + pen - 1, pen_);
}

void Surface::MoveTo(std::int32_t x, std::int32_t y) {
    currentX_ = x;
    currentY_ = y;
}

// An integer line on the device grid along its major axis (the one with the larger extent; x on
// equal extents): one pen square per major step, the minor coordinate being the exact one
// rounded to the nearest integer. Halves round towards the smaller minor coordinate whatever the
// direction, so a segment covers the same pixels drawn either way, apart from the end it leaves
// out. Only the steps whose pen square reaches the surface along the major axis are walked, so a
// far-off segment costs nothing.
void Surface::LineTo(std::int32_t x, std::int32_t y) {
    const std::int64_t x0 = ToDevice(currentX_), y0 = ToDevice(currentY_);
    const std::int64_t x1 = ToDevice(x), y1 = ToDevice(y);
    currentX_ = x;
    currentY_ = y;
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t majorDelta = xMajor ? dx : dy, minorDelta = xMajor ? dy : dx;
    const std::int64_t length = std::abs(majorDelta); // pixels drawn: the end is left out
    if (length == 0)
        return;
    const std::int64_t major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    const std::int64_t majorSize = xMajor ? width_ : height_;
    const int majorSign = majorDelta > 0 ? 1 : -1, minorSign = minorDelta < 0 ? -1 : 1;

    // Major coordinates from lowest to highest - 1 put some of the pen on the surface.
    const std::int64_t lowest = 1 - penWidth_, highest = majorSize;
    const std::int64_t firstStep = majorSign > 0 ? std::max<std::int64_t>(0, lowest - major0)
                                                 : std::max<std::int64_t>(0, major0 - highest + 1);
    // The end pixel is left out as a whole: the walk stops before the pen reaches into the
    // device pixels of the logical end pixel (at scale 1, after `length` steps).
    const std::int64_t endMajor = xMajor ? x : y;
    const std::int64_t steps = std::clamp<std::int64_t>(
        majorSign > 0 ? length - penWidth_ + 1 : major0 - ToDevice(endMajor + 1) + 1, 0, length);
    const std::int64_t endStep =
        majorSign > 0 ? std::min(steps, highest - major0) : std::min(steps, major0 - lowest + 1);
    if (firstStep >= endStep)
        return;

    // At step k the minor offset is floor((k * rise + bias) / run), with rise and run the doubled
    // extents; the bias makes exact halves go down when the minor coordinate grows and up when it
    // shrinks, that is always towards the smaller coordinate.
    const std::int64_t run = 2 * length, rise = 2 * std::abs(minorDelta);
    const std::int64_t bias = minorSign > 0 ? length - 1 : length;
    std::int64_t offset = 0, remainder = bias;
    if (firstStep > 0) { // clipped at the start; the product may need more than 64 bits
        const __int128 start = static_cast<__int128>(firstStep) * rise + bias;
        offset = static_cast<std::int64_t>(start / run);
        remainder = static_cast<std::int64_t>(start % run);
    }
    for (std::int64_t k = firstStep; k < endStep; ++k) {
        const std::int64_t major = major0 + majorSign * k, minor = minor0 + minorSign * offset;
        if (xMajor)
            Stamp(major, minor, pen_);
        else
            Stamp(minor, major, pen_);
        remainder += rise;
        if (remainder >= run) {
            remainder -= run;
            ++offset;
        }
    }
}
