#pragma once
// The touch interface's sample pictures ("mobile/*.png"): buttons, the virtual pad, the pad
// button pictures of control hints and a few single images, each a plain shape of its own size
// and colour.
#include "rt/Bytes.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace gfxgen {

class MobileImages {
public:
    static void make(rt::Map<rt::String, rt::Bytes*>* files);
};

}  // namespace gfxgen
