#include "gcore/BitmapData.h"

#include "gcore/Pixels.h"
#include "rt/Error.h"

namespace gcore {

BitmapData::BitmapData(rt::Int width, rt::Int height) {
    if (width == -101 && height == -102) return;
    data = new BitmapInnerDataImpl();
    data->pixels = rt::Bytes::alloc(Pixels::checkedSize(width, height, 4));
    data->width = width;
    data->height = height;
}

Pixels* BitmapData::getPixels() {
    if (!data) rt::throwNull(u"Empty bitmap");
    rt::Int size = data->width * data->height * 4;
    rt::Bytes* copy = rt::Bytes::alloc(size);
    copy->blit(0, data->pixels, 0, size);
    return new Pixels(data->width, data->height, copy, PixelFormat::BGRA);
}

}  // namespace gcore
