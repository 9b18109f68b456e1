#include "gfxgen/Canvas.h"

#include "gcore/Pixels.h"

namespace gfxgen {

Canvas::Canvas(rt::Int width, rt::Int height) : width(width), height(height) {
    pixels = gcore::Pixels::alloc(width, height, gcore::PixelFormat::BGRA);
}

void Canvas::set(rt::Int x, rt::Int y, rt::Int colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels->setPixel(x, y, colour);
}

rt::Int Canvas::get(rt::Int x, rt::Int y) { return pixels->getPixel(x, y); }

void Canvas::fill(rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int colour) {
    for (rt::Int j = y; j < y + h; j++)
        for (rt::Int i = x; i < x + w; i++) set(i, j, colour);
}

void Canvas::frame(rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int colour) {
    fill(x, y, w, 1, colour);
    fill(x, y + h - 1, w, 1, colour);
    fill(x, y, 1, h, colour);
    fill(x + w - 1, y, 1, h, colour);
}

void Canvas::ellipse(rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int colour) {
    if (w <= 0 || h <= 0) return;
    // Integer arithmetic in doubled units keeps the shape exact on every machine.
    for (rt::Int j = 0; j < h; j++)
        for (rt::Int i = 0; i < w; i++) {
            rt::Int px = 2 * i + 1 - w, py = 2 * j + 1 - h;  // centre offsets, doubled
            if (px * px * h * h + py * py * w * w <= w * w * h * h) set(x + i, y + j, colour);
        }
}

rt::Bytes* Canvas::toPNG() { return pixels->toPNG(9); }

}  // namespace gfxgen
