#include "gcore/Charset.h"

#include "g2d/FontChar.h"

namespace gcore {

namespace {

Charset* defaultSet = nullptr;

bool isIdeograph(rt::Int code) { return code >= 0x4E00 && code <= 0x9FFF; }
bool isKana(rt::Int code) { return code >= 0x3040 && code <= 0x30FF; }

}  // namespace

Charset::Charset() {
    auto range = [this](rt::Int from, rt::Int to, rt::Int replacement) {
        for (rt::Int c = from; c <= to; c++) map->set(c, replacement);
    };
    for (rt::Int c = 0xFF01; c <= 0xFF5E; c++) map->set(c, c - 0xFEE0);  // full-width forms
    range(0x00C0, 0x00C6, 'A');
    range(0x00E0, 0x00E6, 'a');
    range(0x00C8, 0x00CB, 'E');
    range(0x00E8, 0x00EB, 'e');
    range(0x00CC, 0x00CF, 'I');
    range(0x00EC, 0x00EF, 'i');
    range(0x00D2, 0x00D6, 'O');
    range(0x00F2, 0x00F6, 'o');
    range(0x00D9, 0x00DC, 'U');
    range(0x00F9, 0x00FC, 'u');
    map->set(0x00C7, 'C');
    map->set(0x00E7, 'c');
    map->set(0x00D0, 'D');
    map->set(0x00DE, 'd');
    map->set(0x00D1, 'N');
    map->set(0x00F1, 'n');
    map->set(0x00DD, 'Y');
    map->set(0x00FD, 'y');
    map->set(0x00FF, 'y');
    map->set(0x20AC, 'E');  // euro sign
    map->set(0x3000, ' ');  // ideographic space
    map->set(0x00A0, ' ');  // no-break space
    for (rt::Int c : {0x00AB, 0x00BB, 0x201C, 0x201D}) map->set(c, '"');
    for (rt::Int c : {0x2018, 0x2019, 0x00B4}) map->set(c, '\'');
    map->set(0x2039, '<');
    map->set(0x203A, '>');
    map->set(0x2013, '-');  // en dash
}

Charset* Charset::getDefault() {
    if (!defaultSet) defaultSet = new Charset();
    return defaultSet;
}

g2d::FontChar* Charset::resolveChar(rt::Int code, rt::Map<rt::Int, g2d::FontChar*>* glyphs) {
    // A chain can visit each entry of the table at most once unless it loops; a looping table
    // (one a caller extended badly) ends as "no glyph" instead of hanging the layout.
    for (rt::Int steps = map->size() + 1; steps > 0; steps--) {
        if (g2d::FontChar* c = glyphs->get(code)) return c;
        if (!map->exists(code)) return nullptr;
        code = map->get(code);
    }
    return nullptr;
}

bool Charset::isCJK(rt::Int code) { return isIdeograph(code) || isKana(code); }

bool Charset::isSpace(rt::Int code) { return code == ' ' || code == 0x3000; }

bool Charset::isBreakChar(rt::Int prev, rt::Int code) { return isIdeograph(code) || isSpace(code) || isKana(code); }

}  // namespace gcore
