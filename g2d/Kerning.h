#pragma once
// One kerning pair of a glyph: when the glyph follows prevChar, the pen moves by offset pixels
// before it is drawn. Entries form a list headed by the glyph (g2d::FontChar).
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {

class Kerning : public rt::Object {
public:
    Kerning(rt::Int prevChar, rt::Int offset) : prevChar(prevChar), offset(offset) {}

    rt::Int prevChar = 0;  // code of the preceding character
    rt::Int offset = 0;    // pixels
    Kerning* next = nullptr;
};

}  // namespace g2d
