#include "gcore/PixelsARGB.h"

#include "gcore/Pixels.h"

namespace gcore {

Pixels* PixelsARGB::fromPixels(Pixels* pixels) {
    pixels->convert(PixelFormat::ARGB);
    pixels->setFlip(false);
    return pixels;
}

}  // namespace gcore
