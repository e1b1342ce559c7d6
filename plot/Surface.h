// A drawing surface: a buffer of 32-bit 0xAARRGGBB pixels with a pen color, a brush color, a
// current point, and the three primitives the plot uses. Pixels start fully transparent, so
// whatever shows the surface shows its own background where nothing was drawn. Every primitive
// clips to the buffer; coordinates may lie anywhere in the 32-bit range.
#pragma once

#include "plot/PlotColors.h"

#include <cstdint>
#include <vector>

class Surface {
public:
    Surface() = default;
    Surface(std::int32_t width, std::int32_t height);

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }

    // Changes the size, keeping the pixels that lie in both the old and the new area; the new
    // area starts transparent.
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

    // The pixel at (x, y), which must lie on the surface.
    Color Pixel(std::int32_t x, std::int32_t y) const {
        return pixels_[static_cast<std::size_t>(y) * width_ + x];
    }
    // Row after row, Width() pixels each, no padding.
    const Color* Bits() const { return pixels_.data(); }

private:
    void Plot(std::int64_t x, std::int64_t y, Color color);
    void FillSpan(std::int64_t x1, std::int64_t x2, std::int64_t y, Color color);

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<Color> pixels_;
    Color pen_ = clBlack;
    Color brush_ = clWhite;
    std::int32_t currentX_ = 0;
    std::int32_t currentY_ = 0;
};
