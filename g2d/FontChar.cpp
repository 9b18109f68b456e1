#include "g2d/FontChar.h"

#include "g2d/Kerning.h"

namespace g2d {

void FontChar::addKerning(rt::Int prevChar, rt::Int offset) {
    Kerning* k = new Kerning(prevChar, offset);
    k->next = kerning;
    kerning = k;
}

rt::Int FontChar::getKerningOffset(rt::Int prevChar) {
    for (Kerning* k = kerning; k; k = k->next)
        if (k->prevChar == prevChar) return k->offset;
    return 0;
}

}  // namespace g2d
