#include "vidgen/LaunchVideo.h"

#include <gtest/gtest.h>

#include "gfxgen/Canvas.h"
#include "gfxgen/PixelFont.h"
#include "gfxgen/TitleAtlas.h"
#include "rt/File.h"

namespace {

gfxgen::PixelFont* font() {
    return gfxgen::PixelFont::parse(rt::File::getText(rt::String::fromUtf8(VV_SOURCE_DIR "/content/gfx/pixel_font.txt")));
}

}  // namespace

TEST(tools_vidgen_LaunchVideo, EachShapeGetsItsOwnWidth) {
    struct Case {
        const char16_t* encoding;
        rt::Int width;
    };
    for (Case c : {Case{u"4x3", 240}, Case{u"4.3x3", 258}, Case{u"4.6x3", 276}, Case{u"16x10_1440", 288},
                   Case{u"16x10_2880", 288}, Case{u"16x9_5120", 320}, Case{u"19.5x9", 390}})
        EXPECT_EQ(vidgen::LaunchVideo::widthOf(rt::String::fromUnits(c.encoding)), c.width)
            << rt::String::fromUnits(c.encoding).toStdString();
}

// The logo rises into place, then stays while its line grows; on the narrowest shape it still
// fits, with the name whole inside its frame.
TEST(tools_vidgen_LaunchVideo, TheLogoRisesThenStays) {
    rt::Array<gfxgen::Canvas*>* p = vidgen::LaunchVideo::pictures(font(), 240);
    ASSERT_EQ(p->length(), vidgen::LaunchVideo::FRAMES);
    const rt::Int gold = gfxgen::TitleAtlas::LOGO_GOLD;
    auto topOfLogo = [gold](gfxgen::Canvas* c) {
        for (rt::Int y = 0; y < c->height; y++)
            if (c->get(c->width / 2, y) == gold) return y;
        return rt::Int{-1};
    };
    rt::Int first = topOfLogo((*p)[0]), rest = topOfLogo((*p)[vidgen::LaunchVideo::FRAMES - 1]);
    EXPECT_GT(first, rest) << "lower at the start";
    EXPECT_EQ(topOfLogo((*p)[vidgen::LaunchVideo::FRAMES / 2]), rest);
    gfxgen::Canvas* last = p->get(vidgen::LaunchVideo::FRAMES - 1);
    EXPECT_EQ(last->get(10, rest), gold) << "the frame's left end";
    EXPECT_EQ(last->get(229, rest), gold) << "the frame's right end";
    EXPECT_NE(last->get(5, rest), gold) << "a margin outside it";
}
