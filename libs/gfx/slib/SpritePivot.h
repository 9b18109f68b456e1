#pragma once
// The point of a sprite's untrimmed picture that sits at the sprite's position: either in pixels
// or as fractions of the picture's size (usingFactor). Undefined until set.
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::gfx::slib {

class SpritePivot : public rt::Object {
public:
    // Takes the other pivot's pair in force; an undefined pivot changes nothing. The pair not
    // copied keeps its values.
    void copyFrom(SpritePivot* other) {
        if (other->isUndefined) return;
        isUndefined = false;
        usingFactor = other->usingFactor;
        if (!other->usingFactor) {
            coordX = other->coordX;
            coordY = other->coordY;
        } else {
            centerFactorX = other->centerFactorX;
            centerFactorY = other->centerFactorY;
        }
    }
    void setCenterRatio(rt::Float rx, rt::Float ry) {
        centerFactorX = rx;
        centerFactorY = ry;
        usingFactor = true;
        isUndefined = false;
    }
    void setCoord(rt::Float x, rt::Float y) {
        coordX = x;
        coordY = y;
        usingFactor = false;
        isUndefined = false;
    }

    bool isUndefined = true;
    bool usingFactor = false;
    rt::Float coordX = 0;  // pixels of the untrimmed picture
    rt::Float coordY = 0;
    rt::Float centerFactorX = 0;  // fractions of the untrimmed size
    rt::Float centerFactorY = 0;
};

}  // namespace libs::gfx::slib
