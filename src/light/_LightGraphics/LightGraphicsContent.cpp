#include "light/_LightGraphics/LightGraphicsContent.h"

namespace light::_LightGraphics {

void LightGraphicsContent::reset() {
    pos = 0;
    ipos = 0;
    flushNeeded = true;
}

rt::Int LightGraphicsContent::addVertex(rt::Float x, rt::Float y, rt::Float u, rt::Float v, rt::Float r, rt::Float g,
                                        rt::Float b, rt::Float a) {
    rt::Int n = pos / 8;
    const float values[8] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(u),
                             static_cast<float>(v), static_cast<float>(r), static_cast<float>(g),
                             static_cast<float>(b), static_cast<float>(a)};
    for (float f : values) {
        if (pos < tmp->length())
            (*tmp)[pos] = f;
        else
            tmp->push(f);
        pos++;
    }
    return n;
}

void LightGraphicsContent::addIndex(rt::Int i) {
    auto v = static_cast<std::uint16_t>(i);
    if (ipos < index->length())
        (*index)[ipos] = v;
    else
        index->push(v);
    ipos++;
}

}  // namespace light::_LightGraphics
