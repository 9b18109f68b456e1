#pragma once
// A platform bitmap: an image in CPU memory that can be drawn into and uploaded to a texture.
#include "gcore/BitmapInnerDataImpl.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace gcore {

class BitmapData : public rt::Object {
public:
    // -- life cycle --
    // A zero-filled bitmap; the size (-101, -102) allocates nothing (the caller sets data).
    BitmapData(rt::Int width, rt::Int height);

    // -- size --
    rt::Int get_width() const { return data ? data->width : 0; }
    rt::Int get_height() const { return data ? data->height : 0; }

    BitmapInnerDataImpl* data = nullptr;
};

}  // namespace gcore
