#include "gfxgen/SampleGfx.h"

#include <gtest/gtest.h>

#include "gfxgen/PixelFont.h"
#include "rt/Error.h"
#include "rt/File.h"

namespace {

rt::String fontSource() { return rt::File::getText(rt::String::fromUtf8(VV_SOURCE_DIR "/content/gfx/pixel_font.txt")); }

std::string errorOf(const char16_t* source) {
    try {
        gfxgen::PixelFont::parse(rt::String::fromUnits(source));
    } catch (const rt::Error& e) {
        return e.message().toStdString();
    }
    return "(no error)";
}

}  // namespace

// The pack is rebuilt only when a file's bytes change: drawing twice must give the same bytes.
TEST(tools_gfxgen_SampleGfx, DrawsTheSameBytesEveryTime) {
    rt::Map<rt::String, rt::Bytes*>* a = gfxgen::SampleGfx::files(fontSource());
    rt::Map<rt::String, rt::Bytes*>* b = gfxgen::SampleGfx::files(fontSource());
    ASSERT_EQ(a->size(), 165);
    EXPECT_EQ(a->size(), b->size());
    for (const auto& f : *a) {
        ASSERT_TRUE(b->exists(f.key)) << f.key.toStdString();
        EXPECT_TRUE(b->get(f.key)->equals(f.value)) << f.key.toStdString();
    }
}

TEST(tools_gfxgen_PixelFont, MalformedGlyphSourcesNameTheLine) {
    struct Case {
        const char16_t* source;
        const char* error;
    };
    for (Case c : {
             Case{u"# a comment\nU+0041\n.#.\n#.#\n###\n#.#\n", "pixel font: the last glyph has not five rows"},
             Case{u"U+0041\n.#.\n#.#\nU+0042\n", "pixel font line 4: the glyph before has not five rows"},
             Case{u"U+0041\n.#.\n#x#\n", "pixel font line 3: rows hold only '#' and '.'"},
             Case{u"U+0041\n.#.\n#.\n", "pixel font line 3: rows of one glyph differ in width"},
             Case{u"U+0041\n......\n", "pixel font line 2: a glyph is 1 to 5 pixels wide"},
             Case{u"U+0020\n", "pixel font line 1: bad code U+0020"},
             Case{u"\n.#.\n", "pixel font line 2: a row outside a glyph"},
         })
        EXPECT_EQ(errorOf(c.source), c.error) << rt::String::fromUnits(c.source).toStdString();
    // A row of one '#' inside a glyph is a row, not a comment.
    gfxgen::PixelFont* f = gfxgen::PixelFont::parse(u"# comment\nU+0021\n#\n#\n#\n.\n#\n");
    ASSERT_EQ(f->glyphs->length(), 1);
    EXPECT_EQ((*f->glyphs)[0]->width, 1);
}
