// Item and tier icons: the kind of icon an item row gives, the tier colours their shaders take
// (and keep), the foreground, pivot and size of an icon, tier symbols, and the icons as drawn.
#include "ui/icon/Icon.h"

#include <gtest/gtest.h>

#include <string>

#include "Data.h"
#include "g2d/Tile.h"
#include "gcore/Res.h"
#include "gcore/fs/FileEntry.h"
#include "gcore/res/Any.h"
#include "gcore/res/Image.h"
#include "g3d/Vector.h"
#include "shader/GradientHiLo.h"
#include "shader/RGBReplace.h"
#include "src/ui/UiFixture.h"
#include "ui/icon/PerkIcon.h"
#include "ui/icon/ScrollUpIcon.h"
#include "ui/icon/TierIcon.h"

namespace {

using ui::icon::Icon;
using ui::icon::PerkIcon;
using ui::icon::ScrollUpIcon;
using ui::icon::TierIcon;

const char* ITEM_SHEETS = R"(
  {"name": "tier", "columns": "id:Id color:Color", "lines": [
    {"id": "Brutality", "color": 13631488}, {"id": "Tactic", "color": 255},
    {"id": "Survival", "color": 65280}, {"id": "Legendary", "color": 16776960}]},
  {"name": "item", "columns": "id:Id group:Int tier1:Ref:tier? icon:TilePos?", "lines": [
    {"id": "TacticUp", "group": 8}, {"id": "BrutalityUp", "group": 8}, {"id": "BSUp", "group": 8},
    {"id": "AllUp", "group": 10}, {"id": "TacticStuff", "group": 10}, {"id": "SurvivalUp", "group": 3},
    {"id": "PerkSurvive", "group": 12, "tier1": "Survival"}, {"id": "PerkPlain", "group": 12},
    {"id": "Sword", "group": 4, "tier1": "Brutality",
     "icon": {"file": "cardIcons.png", "size": 24, "x": 0, "y": 3}}]}
])";

// The player's colour of each tier with the three overrides off: the sheet's colours above.
constexpr int BRUTALITY = 0xD00000, TACTIC = 0x0000FF, SURVIVAL = 0x00FF00;

class ui_icon : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::string sheets = uitest::GUI_SHEET;
        sheets.erase(sheets.rfind(']'));
        sheets += std::string(",") + ITEM_SHEETS;
        fixture::loadDatabase(sheets.c_str());
        rootAt(1);
    }
    static std::string kindOf(Icon* i) {
        if (dynamic_cast<ScrollUpIcon*>(i)) return "scroll";
        if (dynamic_cast<PerkIcon*>(i)) return "perk";
        return "plain";
    }
};

// A colour vector as 0xRRGGBB.
int rgbOf(g3d::Vector* v) {
    auto c = [](double f) { return static_cast<int>(f * 255 + 0.5); };
    return c(v->x) << 16 | c(v->y) << 8 | c(v->z);
}

}  // namespace

TEST_F(ui_icon, AnItemRowGivesAScrollAPerkOrAPlainIcon) {
    struct Case {
        const char16_t* id;
        const char* kind;
    };
    for (Case c : {Case{u"TacticUp", "scroll"}, Case{u"BrutalityUp", "scroll"}, Case{u"BSUp", "plain"},
                   Case{u"AllUp", "scroll"}, Case{u"TacticStuff", "scroll"}, Case{u"SurvivalUp", "plain"},
                   Case{u"PerkSurvive", "perk"}, Case{u"PerkPlain", "perk"}, Case{u"Sword", "plain"}}) {
        std::string id = rt::String::fromUnits(c.id).toStdString();
        Icon* i = Icon::createItemIcon(rt::String::fromUnits(c.id), scene);
        EXPECT_EQ(kindOf(i), c.kind) << id;
        EXPECT_EQ(i->parent, scene) << id;
        // A plain icon is the item's own picture; the others draw it as their foreground.
        EXPECT_EQ(i->foreground != nullptr, std::string(c.kind) != "plain") << id;
    }
    EXPECT_THROW(Icon::createItemIcon(u"NoSuchItem"), rt::Error);
}

TEST_F(ui_icon, ScrollAndPerkColoursAreThePlayersAtCreationAndStay) {
    auto* scroll = ScrollUpIcon::create(g2d::Tile::fromColor(0xFF0000, 4, 4));
    auto* rgb = scroll->foreground->getShader<shader::RGBReplace>();
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgbOf(rgb->colorR__), BRUTALITY);
    EXPECT_EQ(rgbOf(rgb->colorG__), SURVIVAL);
    EXPECT_EQ(rgbOf(rgb->colorB__), TACTIC);
    EXPECT_EQ(scroll->getShader<shader::RGBReplace>(), nullptr) << "the background keeps its own colours";

    auto* perk = dynamic_cast<PerkIcon*>(Icon::createItemIcon(u"PerkSurvive"));
    ASSERT_NE(perk, nullptr);
    auto* grad = perk->getShader<shader::GradientHiLo>();
    ASSERT_NE(grad, nullptr);
    EXPECT_EQ(rgbOf(grad->loColor__), 0);
    EXPECT_EQ(rgbOf(grad->hiColor__), SURVIVAL);
    EXPECT_DOUBLE_EQ(grad->scale__, 1);
    auto* plainPerk = dynamic_cast<PerkIcon*>(Icon::createItemIcon(u"PerkPlain"));
    EXPECT_EQ(rgbOf(plainPerk->getShader<shader::GradientHiLo>()->hiColor__), 0xDFDAB8) << "no tier: neutral";

    // An override turned on reaches icons made afterwards only.
    Main::ME->options->doOverrideSurvivalColor = true;
    Main::ME->options->overrideSurvivalColor = 0x123456;
    auto* later = ScrollUpIcon::create(g2d::Tile::fromColor(0xFF0000, 4, 4));
    EXPECT_EQ(rgbOf(later->foreground->getShader<shader::RGBReplace>()->colorG__), 0x123456);
    EXPECT_EQ(rgbOf(rgb->colorG__), SURVIVAL);
    auto* laterPerk = dynamic_cast<PerkIcon*>(Icon::createItemIcon(u"PerkSurvive"));
    EXPECT_EQ(rgbOf(laterPerk->getShader<shader::GradientHiLo>()->hiColor__), 0x123456);
    EXPECT_EQ(rgbOf(grad->hiColor__), SURVIVAL);

    // Without an item picture the scroll's foreground is left unpainted.
    auto* bare = ScrollUpIcon::create(nullptr);
    ASSERT_NE(bare->foreground, nullptr);
    EXPECT_EQ(bare->foreground->shaders, nullptr);
}

TEST_F(ui_icon, ForegroundPivotAndSizeApplyToBothPictures) {
    Icon* i = Icon::create(g2d::Tile::fromColor(0xFFFFFF, 8, 6));
    i->setCenterRatio();  // no foreground yet: the icon alone
    EXPECT_EQ(i->tile->dx, -4);
    EXPECT_EQ(i->tile->dy, -3);

    i->addForeground(g2d::Tile::fromColor(0xFFFFFF, 5, 3));
    g2d::Bitmap* first = i->foreground;
    i->addForeground(g2d::Tile::fromColor(0xFFFFFF, 5, 3));
    EXPECT_EQ(first->parent, nullptr) << "the old foreground is detached";
    EXPECT_EQ(i->foreground->parent, i);

    i->setCenterRatio();
    EXPECT_EQ(i->foreground->tile->dx, -2) << "truncated";
    EXPECT_EQ(i->foreground->tile->dy, -1);
    i->setCenterRatio(1, 0);
    EXPECT_EQ(i->tile->dx, -8);
    EXPECT_EQ(i->tile->dy, 0);
    EXPECT_EQ(i->foreground->tile->dx, -5);

    i->scaleToSize(20, 10);
    EXPECT_EQ(i->tile->width, 20);
    EXPECT_EQ(i->foreground->tile->height, 10);

    g2d::Bitmap* fg = i->foreground;
    i->removeForegound();
    EXPECT_EQ(i->foreground, nullptr);
    EXPECT_EQ(fg->parent, nullptr);
    i->removeForegound();  // nothing left to remove
    i->setCenterRatio();
    EXPECT_EQ(i->tile->dx, -10) << "the stretched size";
}

TEST_F(ui_icon, TierIconsShowTheirTierSymbolTinted) {
    Assets::ui->sliceCustom(u"Legendary", 0, 0, 0, 0, 4, 4, 0, 0, 4, 4);
    struct Case {
        const char16_t* tier;
        const char* tile;
        int color;  // -1: untinted
    };
    for (Case c : {Case{u"Brutality", "iconBrutality", BRUTALITY}, Case{u"Survival", "iconSurvive", SURVIVAL},
                   Case{u"Tactic", "iconTactic", TACTIC}, Case{u"Legendary", "Legendary", 0xFFFF00},
                   Case{nullptr, "iconNeutral", -1}}) {
        rt::String tier = c.tier ? rt::String::fromUnits(c.tier) : rt::String();
        TierIcon* t = TierIcon::create(tier);
        EXPECT_EQ(t->tileName.toStdString(), c.tile) << c.tile;
        ASSERT_NE(t->tile, nullptr);
        auto* grad = t->getShader<shader::GradientHiLo>();
        if (c.color < 0) {
            EXPECT_EQ(grad, nullptr) << c.tile;
        } else {
            ASSERT_NE(grad, nullptr) << c.tile;
            EXPECT_EQ(rgbOf(grad->hiColor__), c.color) << c.tile;
            EXPECT_EQ(rgbOf(grad->loColor__), 0) << c.tile;
        }
    }
}

TEST_F(ui_icon, DrawsInTheTierColours) {
    // Scroll: a red item picture repainted in the brutality colour over the scroll background.
    auto* scroll = ScrollUpIcon::create(g2d::Tile::fromColor(0xFF0000, 4, 4), scene);
    scroll->setPosition(2, 2);
    // Perk: the white background tinted with the survival colour under a blue 2 x 2 picture.
    auto* perk = dynamic_cast<PerkIcon*>(Icon::createItemIcon(u"PerkSurvive", scene));
    ASSERT_NE(perk, nullptr);
    perk->addForeground(g2d::Tile::fromColor(0x0000FF, 2, 2));
    perk->setPosition(20, 2);
    // Tier symbol: white, tinted with the tactic colour.
    TierIcon* tactic = TierIcon::create(u"Tactic", scene);
    tactic->setPosition(40, 2);
    gcore::Pixels* p = shot();
    gltest::expectNear(gltest::at(p, 3, 3), {0xD0, 0, 0, 255}, "scroll picture in brutality colour");
    gltest::expectNear(gltest::at(p, 8, 8), {0x8A, 0x9A, 0xBA, 255}, "scroll background");
    gltest::expectNear(gltest::at(p, 26, 8), {0, 0xFF, 0, 255}, "perk background in survival colour");
    gltest::expectNear(gltest::at(p, 20, 2), {0, 0, 0xFF, 255}, "perk picture untinted");
    gltest::expectNear(gltest::at(p, 42, 4), {0, 0, 0xFF, 255}, "tactic symbol");
}

TEST_F(ui_icon, TheSamplePacksItemsGiveTheirIcons) {
    // The game's own database and card icons, read from the sample pack.
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    files->set(u"data.cdb", const_cast<rt::Bytes*>(gcore::Res::load(u"data.cdb")->entry->getBytes()));
    fixture::useFiles(files);
    Data::loadFrom(u"data.cdb", true);
    Assets::itemIcons = gcore::Res::load(u"cardIcons.png")->toImage()->toTile();
    struct Case {
        const char16_t* id;
        const char* kind;
    };
    for (Case c : {Case{u"BrutalityUp", "scroll"}, Case{u"AllUp", "scroll"}, Case{u"PerkHardenedSkin", "perk"},
                   Case{u"StarterSword", "plain"}}) {
        std::string id = rt::String::fromUnits(c.id).toStdString();
        Icon* i = Icon::createItemIcon(rt::String::fromUnits(c.id));
        EXPECT_EQ(kindOf(i), c.kind) << id;
        g2d::Tile* picture = std::string(c.kind) == "plain" ? i->tile : i->foreground->tile;
        ASSERT_NE(picture, nullptr) << id;
        EXPECT_EQ(picture->width, 24) << id;
    }
}
