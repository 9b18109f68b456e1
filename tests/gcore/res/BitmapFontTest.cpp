#include "gcore/res/BitmapFont.h"

#include <gtest/gtest.h>

#include "g2d/Font.h"
#include "g2d/FontChar.h"
#include "g2d/Tile.h"
#include "gcore/ImageFixtures.h"
#include "gcore/ResTestSupport.h"
#include "gcore/res/Any.h"
#include "gcore/res/Image.h"
#include "gcore/res/PackFixture.h"

using namespace vvtest;
using gcore::res::BitmapFont;

namespace {

const char* FONT = "info face=\"Tiny\" size=8\ncommon lineHeight=10 base=7 pages=1\npage id=0 file=\"tiny_8.png\"\n"
                   "char id=65 x=1 y=2 width=3 height=5 xoffset=0 yoffset=1 xadvance=4\n";

}  // namespace

TEST(gcore_res_BitmapFont, PagesExportedAsPngAreTakenAsKtxWhenTheArchiveHasOne) {
    for (bool withKtx : {true, false}) {
        PackFixture p;
        p.add("fonts/exported/tiny_8.fnt", FONT);
        p.add("fonts/exported/tiny_8.png", makePNG(16, 16));
        if (withKtx) p.add("fonts/exported/tiny_8.ktx", makeKTX({}));
        p.open();
        BitmapFont* res = p.loader->load(u"fonts/exported/tiny_8.fnt")->to<BitmapFont>();
        g2d::Font* font = res->toFont();
        EXPECT_EQ(res->toFont(), font);  // parsed once
        EXPECT_EQ(p.loader->load(u"fonts/exported/tiny_8.fnt")->to<BitmapFont>(), res);
        const char* page = withKtx ? "fonts/exported/tiny_8.ktx" : "fonts/exported/tiny_8.png";
        auto* image = p.loader->loadCache<gcore::res::Image>(rt::String::fromUtf8(page));
        EXPECT_EQ(font->tile->innerTex, image->tex) << page;
        EXPECT_EQ(font->glyphs->get(65)->t->innerTex, image->tex) << page;
        EXPECT_EQ(font->glyphs->get(65)->t->x, 1);
        EXPECT_EQ(str(font->tilePath), "tiny_8.png");
    }
}

TEST(gcore_res_BitmapFont, FindsItsPagesThroughTheLoaderThatMadeIt) {
    PackFixture p;
    p.add("fonts/tiny_8.fnt", FONT);
    p.add("fonts/tiny_8.png", makePNG(16, 16));
    gcore::res::Loader* maker = p.open();
    BitmapFont* res = maker->loadCache<BitmapFont>(u"fonts/tiny_8.fnt");
    EXPECT_EQ(res->loader, maker);
    // Another loader, over an archive without the page, is current when the font is first used.
    PackFixture other;
    other.open();
    EXPECT_EQ(gcore::Res::get_loader(), other.loader);
    g2d::Font* font = res->toFont();
    EXPECT_EQ(font->tile->innerTex, maker->loadCache<gcore::res::Image>(u"fonts/tiny_8.png")->tex);
}
