// The key panel of the HUD: two columns of four in touch mode, right column first, one row with a
// game controller, and the place where the next key will land.
#include "pl/ui/hud/KeyStock.h"

#include <gtest/gtest.h>

#include "Assets.h"
#include "Main.h"
#include "g2d/Bitmap.h"
#include "g2d/Layers.h"
#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "pl/TouchController.h"
#include "rt/Error.h"
#include "src/DataFixture.h"
#include "tool/InventItem.h"

namespace {

class KeyStockTest : public testing::Test {
protected:
    void SetUp() override {
        Assets::initStatics();
        Main::ME = nullptr;
        pl::TouchController::lastKnownControllerCount = 0;
        fixture::loadDatabase(R"([
            {"name": "item", "columns": "id:Id icon:TilePos", "lines": [
                {"id": "Key1", "icon": {"file": "icons.png", "size": 16, "x": 1, "y": 0}},
                {"id": "Key2", "icon": {"file": "icons.png", "size": 16, "x": 2, "y": 0}}]}
        ])");
        Assets::itemIcons =
            g2d::Tile::fromTexture(new g3d::mat::Texture(128, 128, {g3d::mat::TextureFlags::NoAlloc}));
    }
    void TearDown() override {
        Main::ME = nullptr;
        pl::TouchController::lastKnownControllerCount = 0;
        Assets::initStatics();
    }
    static tool::InventItem* key(const char16_t* id) {
        return tool::InventItem::create(new tool::InventItemKind(tool::InventItemKind::Kind::BagItem, rt::String::fromUnits(id)));
    }
    static rt::String names(g2d::Flow* f) {
        rt::String s = u"";
        for (g2d::Object* c : *f->children)
            if (dynamic_cast<g2d::Bitmap*>(c)) s += c->name + u" ";
        return s;
    }
};

TEST_F(KeyStockTest, TouchModeFillsTheRightColumnFirstAndPointsAtTheNextSlot) {
    auto* ks = pl::ui::hud::KeyStock::create();
    ASSERT_NE(ks->rFlow, nullptr);
    ASSERT_NE(ks->lFlow, nullptr);
    // Where the next key lands after n keys, with 24-pixel keys: the left column sits at x 0,
    // the right one after it and the 5-pixel spacing; slots are 24 + 5 apart.
    struct Case { int keys; double x, y; };
    for (Case c : {Case{0, 29 + 12, 12}, Case{3, 29 + 12, 3.5 * 24 + 15}, Case{4, 12, 12}, Case{5, 12, 1.5 * 24 + 5},
                   Case{8, 12, 12}, Case{9, 12, 1.5 * 24 + 5}}) {
        ks->clear();
        for (int i = 0; i < c.keys; i++) ks->addKey(key(i % 2 ? u"Key2" : u"Key1"));
        ks->onResize();
        g2d::col::Point* p = ks->getNextKeyGlobalPos();
        EXPECT_DOUBLE_EQ(p->x, c.x) << c.keys;
        EXPECT_DOUBLE_EQ(p->y, c.y) << c.keys;
        EXPECT_EQ(ks->rFlow->numChildren(), std::min(c.keys, 4)) << c.keys;
        EXPECT_EQ(ks->lFlow->numChildren(), std::max(c.keys - 4, 0)) << c.keys;
        // Up to eight keys the panel is two key columns and 10 pixels wide, four keys and their
        // spacing high; a ninth key makes the left column wrap as flows do.
        if (c.keys <= 8) {
            EXPECT_EQ(ks->get_outerWidth(), 2 * 24 + 10) << c.keys;
            EXPECT_EQ(ks->get_outerHeight(), 4 * 24 + 15) << c.keys;
        }
    }
    // Keys 1 to 4 on the right, 5 to 9 on the left; the pictures are drawn at the key size.
    EXPECT_EQ(names(ks->rFlow), u"Key1 Key2 Key1 Key2 ");
    EXPECT_EQ(names(ks->lFlow), u"Key1 Key2 Key1 Key2 Key1 ");
    auto* first = static_cast<g2d::Bitmap*>(ks->rFlow->getChildAt(0));
    EXPECT_EQ(first->tile->width, 24);
    EXPECT_EQ(first->tile->height, 24);
}

TEST_F(KeyStockTest, ClearingStartsAgainInTheRightColumn) {
    auto* ks = pl::ui::hud::KeyStock::create();
    for (int i = 0; i < 6; i++) ks->addKey(key(u"Key1"));
    ks->clear();
    EXPECT_EQ(ks->keys, 0);
    EXPECT_EQ(ks->lFlow->numChildren(), 0);
    ks->addKey(key(u"Key2"));
    EXPECT_EQ(names(ks->rFlow), u"Key2 ");
    EXPECT_EQ(ks->lFlow->numChildren(), 0);
}

TEST_F(KeyStockTest, WithAControllerItIsOneRowWithoutColumns) {
    pl::TouchController::lastKnownControllerCount = 1;
    auto* ks = pl::ui::hud::KeyStock::create();
    EXPECT_EQ(ks->rFlow, nullptr);
    EXPECT_EQ(ks->lFlow, nullptr);
    g2d::col::Point* p = ks->getNextKeyGlobalPos();
    EXPECT_DOUBLE_EQ(p->x, 12);  // no key yet: half the minimum width to the right
    EXPECT_DOUBLE_EQ(p->y, 12);
    for (int i = 0; i < 6; i++) ks->addKey(key(u"Key1"));
    ks->onResize();
    EXPECT_EQ(names(ks), u"Key1 Key1 Key1 Key1 Key1 Key1 ");
    EXPECT_EQ(ks->getChildAt(5)->get_x(), 5 * 25);  // one pixel between keys
    EXPECT_DOUBLE_EQ(ks->getNextKeyGlobalPos()->x, -12);
    ks->clear();
    EXPECT_EQ(ks->numChildren(), 0);
}

TEST_F(KeyStockTest, KeySizeFollowsTheHudScaleAndPositionsAreRelativeToTheMainRoot) {
    Main::ME = new Main();
    Main::ME->root = g2d::Layers::create();
    Main::ME->root->setPosition(100, 50);
    auto* ks = pl::ui::hud::KeyStock::create(Main::ME->root, 1.33);
    EXPECT_EQ(ks->KEY_SIZE, 26);
    ks->setPosition(7, 9);
    ks->onResize();
    g2d::col::Point* p = ks->getNextKeyGlobalPos();
    EXPECT_DOUBLE_EQ(p->x, 7 + 26 + 5 + 13);
    EXPECT_DOUBLE_EQ(p->y, 9 + 13);
}

TEST_F(KeyStockTest, AnItemWithoutAnIdIsRefused) {
    auto* ks = pl::ui::hud::KeyStock::create();
    auto* passive = tool::InventItem::create(new tool::InventItemKind(tool::InventItemKind::Kind::__D_Passive, rt::String()));
    EXPECT_THROW(ks->addKey(passive), rt::Error);
    EXPECT_EQ(ks->keys, 0);
}

}  // namespace
