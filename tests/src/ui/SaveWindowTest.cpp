// The save-slot card: the current slot's lit look, the message of a slot without a summary, the
// summary of a profile (date, runs, upgrades, key items, boss cells) and its layout, a debug
// build's title, and the glow of the current card as drawn.
#include "ui/SaveWindow.h"

#include <cmath>
#include <string>

#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/Tile.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/HSprite.h"
#include "src/LangFixture.h"
#include "src/ui/SaveSlotsFixture.h"
#include "ui/Text.h"
#include "ui/UIBox.h"

namespace {

constexpr char16_t MSG_TITLE_CURRENT[] = u"02d415227eb10b2b77bf830255c0b38718f35bd3";
constexpr char16_t MSG_TITLE[] = u"d697f1209c87871d1f518797f9994267ff23220d";
constexpr char16_t MSG_EMPTY[] = u"10784acc3a10be462a30754e13dacc5e36bbad2e";

std::string str(const rt::String& s) { return s.toStdString(); }

class ui_SaveWindow : public uitest::SaveSlotsTest {
protected:
    void SetUp() override {
        SaveSlotsTest::SetUp();
        owner = ui::Process::create(Main::ME);
        owner->get_pixelScale = [] { return 2.0; };
    }
    static tool::SlotSummary* summary(rt::Int index, bool exists, bool usable = true) {
        auto* si = new tool::SlotSummary();
        si->index = index;
        si->exists = exists;
        si->usable = usable;
        return si;
    }
    // The slot's summary as the screen reads it, with the profile.
    static tool::SlotSummary* fromFile(rt::Int slot) { return (*tool::Save::listSlots(true))[slot]; }
    ui::SaveWindow* card(tool::SlotSummary* si, rt::Int wid = 300, rt::Int hei = 400) {
        return ui::SaveWindow::create(owner, wid, hei, si);
    }
    static rt::Int heightOf(ui::Text* t) { return static_cast<rt::Int>(t->get_textHeight() * t->get_scaleY()); }
    // The icon square (column, row of 24-pixel cells) a bitmap shows.
    static std::pair<int, int> cell(g2d::Object* o) {
        g2d::Tile* t = dynamic_cast<g2d::Bitmap*>(o)->tile;
        return {t->x / 24, t->y / 24};
    }

    ui::Process* owner = nullptr;
};

}  // namespace

TEST_F(ui_SaveWindow, TheCurrentSlotsCardAloneIsLitAndTitledAsCurrent) {
    struct Case {
        std::optional<rt::Int> curSlot;
        rt::Int index;
        bool lit;
        const char* title;
    } cases[] = {
        {std::nullopt, 0, false, "Slot 1"},  // no current slot: no card is lit, slot 0 included
        {2, 2, true, "Current 3"},
        {2, 3, false, "Slot 4"},
        {0, 0, true, "Current 1"},
    };
    for (const Case& c : cases) {
        Main::ME->options->curSlot = c.curSlot;
        ui::SaveWindow* w = card(summary(c.index, false));
        std::string at = std::to_string(c.index);
        EXPECT_EQ(w->isCurrent(), c.lit) << at;
        EXPECT_EQ(w->parent, nullptr) << "the screen attaches the card";
        EXPECT_DOUBLE_EQ(w->bg->alpha, c.lit ? 0.05 : 0.2) << at;
        EXPECT_EQ(w->gradientBottom != nullptr, c.lit) << at;
        EXPECT_EQ(w->gradientTop != nullptr, c.lit) << at;
        EXPECT_EQ(w->logo != nullptr, c.lit) << at;
        EXPECT_EQ(str(w->title->rawText), c.title);
        EXPECT_EQ(w->title->get_y(), 6);
        if (c.lit) {
            EXPECT_EQ(w->logo->get_x(), 300);
            EXPECT_EQ(w->logo->get_y(), 400);
            EXPECT_DOUBLE_EQ(w->logo->get_scaleX(), 2);
            EXPECT_EQ(w->gradientBottom->get_x(), 300 - 2);
            EXPECT_EQ(w->gradientBottom->get_y(), 400 - 114);
            EXPECT_NEAR(w->gradientTop->get_rotation(), M_PI, 1e-9);
            EXPECT_EQ(w->gradientTop->get_x(), 0);
            EXPECT_EQ(w->gradientTop->get_y(), 0);
        }
    }
}

TEST_F(ui_SaveWindow, ASlotWithoutASummaryShowsOneCentredMessage) {
    User* u = profile();
    struct Case {
        const char* name;
        tool::SlotSummary* si;
        std::string text;
        rt::Int color;
    };
    auto withState = [&](bool exists, bool loadError, bool usable, std::optional<rt::Float> version, User* user) {
        tool::SlotSummary* si = summary(1, exists, usable);
        si->loadError = loadError;
        si->versionNumber = version;
        si->user = user;
        return si;
    };
    const std::string alpha =
        "This save was used in the private alpha of \"Quillspire\".\n"
        "It is incompatible with the current version of the game but will unlock when \"Quillspire\" is released.\n"
        "We sincerely apologise for the inconvenience.";
    Case cases[] = {
        {"no file", withState(false, false, true, std::nullopt, nullptr), "Empty", 0xFFFFFF},
        {"unreadable", withState(true, true, true, 33.0, u), "Broken", 0xFF0000},
        {"unreadable alpha save", withState(true, true, false, 20.0, nullptr), alpha, 0xFFFF00},
        {"newer version", withState(true, false, false, 40.0, u), "Too new", 0xFFFFFF},
        {"no profile", withState(true, false, true, 33.0, nullptr), "Too new", 0xFFFFFF},
    };
    for (const Case& c : cases) {
        ui::SaveWindow* w = card(c.si);
        ASSERT_NE(w->message, nullptr) << c.name;
        EXPECT_EQ(str(w->message->rawText), c.text) << c.name;
        EXPECT_EQ(w->message->textColor, c.color) << c.name;
        EXPECT_DOUBLE_EQ(w->message->get_y(), (400 - heightOf(w->message)) * 0.5) << c.name;
        EXPECT_EQ(w->date, nullptr) << c.name << ": nothing is read from the profile";
        EXPECT_EQ(w->bossCells, nullptr) << c.name;
    }
}

TEST_F(ui_SaveWindow, SummaryShowsDateRunsUpgradesKeyItemsAndBossCellsBottomUp) {
    rt::Clock::setWallOverride(1715954607000.0);  // 2024-05-17 14:03:27 UTC
    writeSlot(4, profile({u"Rune1", u"Rune2", u"HomKey", u"CustomKey", u"Flask1", u"Flask2", u"Flask3", u"Flask4",
                          u"Money1", u"Money2", u"Money3", u"Money4", u"Money5", u"Recycling1", u"Recycling2",
                          u"RandomCC", u"PokebombUnlock"},
                         12));
    rt::Clock::clearWallOverride();
    ui::SaveWindow* w = card(fromFile(4));
    ASSERT_EQ(w->message, nullptr);
    EXPECT_EQ(str(w->date->rawText), "Saved\n17/05/24 14:03");
    EXPECT_EQ(str(w->runs->rawText), "Runs\n12");
    EXPECT_EQ(w->runs->get_y(), w->date->get_y() + heightOf(w->date) + 20);

    // Two boss cells, the key items in the profile's order, the last icon of each series.
    ASSERT_EQ(w->bossCells->children->length(), 2);
    for (g2d::Object* b : *w->bossCells->children) {
        EXPECT_EQ(cell(b), std::make_pair(6, 0));
        EXPECT_DOUBLE_EQ(b->get_scaleX(), 2);
    }
    ASSERT_EQ(w->keyItems->children->length(), 2);
    EXPECT_EQ(cell(w->keyItems->children->get(0)), std::make_pair(1, 4));  // HomKey
    EXPECT_EQ(cell(w->keyItems->children->get(1)), std::make_pair(2, 4));  // CustomKey
    std::pair<int, int> want[] = {{3, 1}, {0, 2}, {2, 2}, {3, 2}, {0, 4}};  // Flask4 Money5 Recycling2 RandomCC Pokebomb
    ASSERT_EQ(w->upgrades->children->length(), 5);
    for (int i = 0; i < 5; i++) EXPECT_EQ(cell(w->upgrades->children->get(i)), want[i]) << i;

    // Rows stacked from the card's bottom, each centred across it.
    auto h = [](g2d::Flow* f) { return static_cast<rt::Int>(std::ceil(f->calculatedHeight)); };
    auto wd = [](g2d::Flow* f) { return static_cast<rt::Int>(std::ceil(f->calculatedWidth)); };
    EXPECT_EQ(w->bossCells->get_y(), 400 - h(w->bossCells) - 6);
    EXPECT_EQ(w->keyItems->get_y(), w->bossCells->get_y() - 8 - h(w->keyItems) - 6);
    EXPECT_EQ(w->upgrades->get_y(), w->keyItems->get_y() - 8 - 6 - h(w->upgrades));
    for (g2d::Flow* f : {w->bossCells, w->keyItems, w->upgrades}) EXPECT_EQ(f->get_x(), (300 - wd(f)) / 2);
}

TEST_F(ui_SaveWindow, UpgradeSeriesShowTheirCountsIcon) {
    struct Case {
        std::initializer_list<const char16_t*> items;
        std::pair<int, int> icon;
    } cases[] = {
        {{u"Flask1", u"Flask2"}, {1, 1}},             // Flask2
        {{u"Flask3"}, {2, 1}},                        // the highest flask counts
        {{u"Money1", u"Money3"}, {5, 1}},             // two money upgrades: Money2
        {{u"Money2", u"Money3", u"Money4", u"Money5"}, {7, 1}},  // four: Money4
        {{u"Recycling2"}, {1, 2}},                    // one recycling upgrade: Recycling1
    };
    rt::Int slot = 0;
    for (const Case& c : cases) {
        writeSlot(slot, profile(c.items));
        ui::SaveWindow* w = card(fromFile(slot));
        ASSERT_EQ(w->upgrades->children->length(), 1) << slot;
        EXPECT_EQ(cell(w->upgrades->children->get(0)), c.icon) << slot;
        slot++;
    }
}

TEST_F(ui_SaveWindow, AnEmptyProfileKeepsItsRowsApartAndAMissingDateLeavesItsLineEmpty) {
    writeSlot(0, profile());
    tool::SlotSummary* si = fromFile(0);
    si->lastChange = std::nullopt;
    ui::SaveWindow* w = card(si);
    EXPECT_EQ(str(w->date->rawText), "Saved\n");
    EXPECT_EQ(w->bossCells->children->length(), 0);
    EXPECT_EQ(w->keyItems->children->length(), 0);
    EXPECT_EQ(w->upgrades->children->length(), 0);
    // The two minimum heights (24 scaled pixels) still hold the separators apart.
    EXPECT_EQ(w->bossCells->get_y(), 400 - 48 - 6);
    EXPECT_EQ(w->keyItems->get_y(), w->bossCells->get_y() - 8 - 48 - 6);
    EXPECT_EQ(w->upgrades->get_y(), w->keyItems->get_y() - 8 - 6);
}

TEST_F(ui_SaveWindow, ADebugBuildsSaveNamesItsVersionInTheTitle) {
    struct Case {
        const char16_t* buildDate;
        std::optional<rt::Float> version;
        std::string title;
    } cases[] = {
        {u"2017-99-00", 33.0, "Slot 2 - \n{Saved with debug build v.33 (0123abcd)@TE}"},
        {u"2017-99-00", std::nullopt, "Slot 2 - \n{Saved with debug build v.null (0123abcd)@TE}"},
        {u"2024-05-01", 33.0, "Slot 2"},
    };
    for (const Case& c : cases) {
        tool::SlotSummary* si = summary(1, false);
        si->header = new tool::SaveHeader();
        si->header->buildDate = rt::String::fromUnits(c.buildDate);
        si->header->version = u"0123abcdef0123abcdef0123abcdef0123abcdef";
        si->versionNumber = c.version;
        EXPECT_EQ(str(card(si)->title->rawText), c.title);
    }
}

TEST_F(ui_SaveWindow, TheCurrentCardGlowsInCyanAlongItsEdgesAndTheOthersStayDark) {
    Lang::t->readMo(fixture::catalogue({{MSG_TITLE_CURRENT, u"."}, {MSG_TITLE, u"."}, {MSG_EMPTY, u"."}}));
    owner->get_pixelScale = [] { return 1.0; };
    auto probe = [&](bool current) {
        Main::ME->options->curSlot = current ? std::optional<rt::Int>(0) : std::nullopt;
        ui::SaveWindow* w = card(summary(0, false), 64, 64);
        scene->addChild(w);
        gcore::Pixels* p = shot();
        w->remove();
        return gltest::at(p, 48, 50);
    };
    gltest::Rgba lit = probe(true);
    gltest::Rgba dark = probe(false);
    EXPECT_GT(lit.b, 15);
    EXPECT_GT(lit.b, lit.r + 10) << "the band is tinted cyan";
    EXPECT_GT(lit.g, lit.r + 10);
    EXPECT_LT(dark.b, 8);
    EXPECT_LT(dark.g, 8);
}
