// A drawing surface: a buffer of 32-bit 0xAARRGGBB pixels with a pen color, a brush color, a
// current point, and the three primitives the plot uses. Pixels start fully transparent, so
// whatever shows the surface shows its own background where nothing was drawn. Every primitive
// clips to the buffer; coordinates may lie anywhere in the 32-bit range.
//
// The primitives take coordinates in logical pixels; the buffer holds device pixels, Scale() of
// them to a logical pixel, so a screen scaled by a fraction gets a plot as crisp as at 100 %.
// Logical coordinate v starts at device pixel round(v * Scale()), so a logical pixel spans
// floor(Scale()) or ceil(Scale()) device pixels. Shapes are walked on the device grid with the
// same integer rules, and the pen is a square of PenWidth() = floor(Scale()) device pixels (at
// least 1): every line has one width, and none spills onto a neighbouring logical pixel, so the
// gaps and contacts of the picture at scale 1 stay. At scale 1 a logical pixel is a device pixel.
#pragma once

#include "plot/PlotColors.h"

#include <cstdint>
#include <vector>

class Surface {
public:
    Surface() = default;
    Surface(std::int32_t width, std::int32_t height);

    // The buffer's size, in device pixels.
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }

    // Device pixels per logical pixel: 1 unless set, at least 1/2. Changing it clears the
    // buffer, whose pixels were drawn at the old scale.
    double Scale() const { return scale_; }
    void SetScale(double scale);
    std::int32_t PenWidth() const { return penWidth_; }

    // Changes the size (in device pixels), keeping the pixels that lie in both the old and the new
    // area; the new area starts transparent.
    void Resize(std::int32_t width, std::int32_t height);

    // Makes every pixel transparent again, keeping the size.
    void Clear();

    void SetPenColor(Color color) { pen_ = color; }
    void SetBrushColor(Color color) { brush_ = color; }

    // Outlines with the pen and fills the inside with the brush, over columns x1 to x2 - 1 and
    // rows y1 to y2 - 1. Corners given in any order are sorted first (the left and top
    // coordinates are the smaller ones); an empty rectangle draws nothing. The current point is
    // left alone.
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

    void MoveTo(std::int32_t x, std::int32_t y);

    // Draws with the pen from the current point up to, not including, (x, y), which then
    // becomes the current point.
    void LineTo(std::int32_t x, std::int32_t y);

    // The pixel at device (x, y), which must lie on the surface.
    Color Pixel(std::int32_t x, std::int32_t y) const {
        return pixels_[static_cast<std::size_t>(y) * width_ + x];
    }
    // Row after row, Width() pixels each, no padding.
    const Color* Bits() const { return pixels_.data(); }

private:
    std::int64_t ToDevice(std::int64_t v) const;
    // A pen-sized square with its top left corner at device (x, y).
    void Stamp(std::int64_t x, std::int64_t y, Color color);
    // Device columns x1 to x2 and rows y1 to y2, inclusive, clipped.
    void FillBlock(std::int64_t x1, std::int64_t x2, std::int64_t y1, std::int64_t y2, Color color);

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<Color> pixels_;
    double scale_ = 1;
    std::int32_t penWidth_ = 1;
    Color pen_ = clBlack;
    Color brush_ = clWhite;
    std::int32_t currentX_ = 0;
    std::int32_t currentY_ = 0;
};
