#include "gcore/BitmapData.h"

namespace gcore {

BitmapData::BitmapData(rt::Int width, rt::Int height) {
    if (width == -101 && height == -102) return;
    data = new BitmapInnerDataImpl();
    data->pixels = rt::Bytes::alloc(width * height * 4);
    data->width = width;
    data->height = height;
}

}  // namespace gcore
