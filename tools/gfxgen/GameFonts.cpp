#include "gfxgen/GameFonts.h"

#include "gfxgen/PixelFont.h"

namespace gfxgen {

namespace {

struct GameFont {
    const char16_t* prefix;  // resource path without ".fnt"
    rt::Int size;            // nominal, pixels
    bool text;               // BMFont text layout, else BFNT
};

// Both layouts appear, so the game's fonts go through both readers.
constexpr GameFont FONTS[] = {
    {u"fonts/nova_flat_book_8", 8, true},
    {u"fonts/nova_flat_book_12", 12, true},
    {u"fonts/nova_flat_book_16", 16, true},
    {u"fonts/victor_pixel_8", 8, true},
    {u"fonts/exported/latin_12", 12, false},
    {u"fonts/exported/latin_18", 18, false},
    {u"fonts/exported/latin_27", 27, false},
    {u"fonts/exported/latin_medieval_18", 18, false},
    {u"fonts/exported/latin_medieval_27", 27, false},
    {u"fonts/exported/latin_medieval_48", 48, false},
    // The shared font the language menu writes every language's own name in.
    {u"fonts/exported/langs_12", 12, false},
    {u"fonts/exported/langs_18", 18, false},
    {u"fonts/exported/langs_27", 27, false},
    // The numbers of the two styled damage pop-ups.
    {u"fonts/exported/nightcall_20", 20, false},
    {u"fonts/exported/nightcall_30", 30, false},
    {u"fonts/exported/nightcall_45", 45, false},
    {u"fonts/exported/ctt_25", 25, false},
    {u"fonts/exported/ctt_38", 38, false},
    {u"fonts/exported/ctt_48", 48, false},
};

}  // namespace

void GameFonts::make(rt::Map<rt::String, rt::Bytes*>* files, PixelFont* font) {
    // The sample glyphs are 6 pixels high at scale 1.
    for (const GameFont& f : FONTS) {
        rt::Int scale = (f.size + 3) / 6;
        font->write(files, rt::String::fromUnits(f.prefix), scale < 1 ? 1 : scale, f.text, f.size);
    }
}

}  // namespace gfxgen
