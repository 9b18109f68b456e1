#include "pl/FontUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "FontConf.h"
#include "Main.h"
#include "gcore/res/BitmapFont.h"
#include "rt/Map.h"

namespace {

// A set whose fonts are told apart by name; the medieval fonts are there only when asked.
struct NamedSet {
    FontConf* conf = new FontConf();
    rt::Map<gcore::res::BitmapFont*, rt::String>* names = new rt::Map<gcore::res::BitmapFont*, rt::String>();

    NamedSet(bool medieval8, bool medieval27, bool medieval48, bool legacy) {
        conf->font8 = named(u"font8");
        conf->font12 = named(u"font12");
        conf->font18 = named(u"font18");
        conf->font27 = named(u"font27");
        if (medieval8) conf->medievalFont8 = named(u"medievalFont8");
        if (medieval27) conf->medievalFont27 = named(u"medievalFont27");
        if (medieval48) conf->medievalFont48 = named(u"medievalFont48");
        conf->useLegacyFont = legacy;
    }
    gcore::res::BitmapFont* named(const rt::String& name) {
        auto* f = new gcore::res::BitmapFont(nullptr);
        names->set(f, name);
        return f;
    }
    std::string pick(bool big, bool medieval, bool langs) {
        pl::MobileFont* r = pl::FontUtils::getMobileFontFromConfig(conf, big, medieval, langs);
        return (r->font ? names->get(r->font).toStdString() : std::string("none")) + " " +
               rt::String::ofFloat(r->scale).toStdString();
    }
};

class FontUtilsTest : public testing::Test {
protected:
    void TearDown() override { Main::ME = nullptr; }
    void scale(rt::Float s) {
        Main::ME = new Main();
        Main::ME->pixelScale = s;
    }
};

}  // namespace

TEST_F(FontUtilsTest, EachPixelScaleHasItsFontAndScale) {
    NamedSet all(true, true, true, false), plain(false, false, false, false), no48(true, true, false, false);
    struct Case {
        rt::Float s;
        NamedSet* set;
        bool big, medieval;
        const char* expected;
    };
    for (Case c : {
             // A big title has its own large font.
             Case{1, &all, true, true, "medievalFont48 1"},
             Case{3.5, &all, true, true, "medievalFont48 1"},
             Case{4, &all, true, true, "medievalFont48 2"},
             Case{6, &all, true, true, "medievalFont48 2"},
             // Scale 1: the smallest fonts.
             Case{1, &all, false, true, "medievalFont8 1"},
             Case{1, &plain, false, true, "font8 1"},
             Case{1, &all, true, false, "font8 1"},
             Case{1, &all, false, false, "font8 1"},
             // Below 2, scale 1 aside (a reduced render scale).
             Case{0.5, &all, false, false, "font18 0.85"},
             Case{1.5, &no48, true, true, "medievalFont27 0.85"},
             Case{1.5, &plain, false, true, "font27 0.85"},
             Case{1.5, &all, true, false, "font27 0.85"},
             Case{2, &all, false, false, "font18 1"},
             Case{2.9, &all, false, true, "medievalFont27 1"},
             // 3 to 4: the 27-pixel font scaled, or the large title font shrunk.
             Case{3, &all, false, false, "font27 1"},
             Case{3, &all, true, false, "font27 1.2"},
             Case{3.5, &all, false, true, "medievalFont48 0.7"},
             Case{3.5, &no48, false, true, "font27 1.2"},
             Case{3.5, &no48, true, true, "font27 1.2"},
             // 4 to 6.
             Case{4, &all, false, false, "font27 1.2"},
             Case{5.9, &all, true, false, "font27 1.4"},
             Case{4, &all, false, true, "medievalFont48 0.9"},
             Case{4, &no48, false, true, "font27 1.4"},
             // 6 and above: the medium fonts doubled.
             Case{6, &all, false, false, "font18 2"},
             Case{8, &no48, true, true, "medievalFont27 2"},
             Case{8, &plain, true, false, "font27 2"},
         }) {
        scale(c.s);
        EXPECT_EQ(c.set->pick(c.big, c.medieval, false), c.expected)
            << "scale " << c.s << " big " << c.big << " medieval " << c.medieval;
    }
}

TEST_F(FontUtilsTest, TheLegacyLookScalesItsSmallFontsExceptForLanguageNames) {
    NamedSet legacy(true, true, true, true);
    struct Case {
        rt::Float s;
        bool big, medieval;
        const char* expected;
    };
    for (Case c : {
             Case{1, false, false, "font8 1"},   Case{1, true, false, "font8 1"},
             Case{1.5, false, false, "font12 0.75"}, Case{1.5, false, true, "font12 1"},
             Case{2, false, false, "font12 1.25"}, Case{2, true, false, "font12 1.8"},
             Case{3, false, false, "font12 1.75"}, Case{3, false, true, "font12 2.4"},
             Case{4, false, false, "font8 3"},   Case{4, true, false, "font8 4"},
             Case{6, false, false, "font8 5"},   Case{7, false, true, "font8 6"},
             // The big title keeps its own font, legacy or not.
             Case{3.5, true, true, "medievalFont48 1"},
         }) {
        scale(c.s);
        EXPECT_EQ(legacy.pick(c.big, c.medieval, false), c.expected)
            << "scale " << c.s << " big " << c.big << " medieval " << c.medieval;
    }
    // A text in the "langs" charset is drawn as without the legacy look.
    scale(2);
    EXPECT_EQ(legacy.pick(false, false, true), "font18 1");
    EXPECT_EQ(legacy.pick(false, false, false), "font12 1.25");
}

TEST_F(FontUtilsTest, WithoutARootProcessThePixelScaleIsOneAndTheDefaultsAreABigLangsText) {
    NamedSet legacy(true, true, true, true);
    Main::ME = nullptr;
    pl::MobileFont* r = pl::FontUtils::getMobileFontFromConfig(legacy.conf);
    EXPECT_EQ(legacy.names->get(r->font).toStdString(), "font8");
    EXPECT_EQ(r->scale, 1);
    scale(2);
    // big, not medieval, langs: the 27-pixel font despite the legacy look.
    EXPECT_EQ(legacy.names->get(pl::FontUtils::getMobileFontFromConfig(legacy.conf)->font).toStdString(), "font27");
}
