#include "ui/CustomGame.h"

#include <stdlib.h>

#include <optional>
#include <string>

#include "CustomGameData.h"
#include "g2d/Flow.h"
#include "g2d/Interactive.h"
#include "g2d/Mask.h"
#include "g2d/ScaleGrid.h"
#include "gcore/Event.h"
#include "libs/gfx/slib/HSprite.h"
#include "mobile/FS.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "src/ui/CustomGameFixture.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "tool/File.h"
#include "ui/CGWidget.h"
#include "ui/ControlLabel.h"
#include "ui/Text.h"
#include "ui/UIBox.h"

namespace {

using namespace cgtest;  // keys
using cgtest::Opener;
using ui::CGPage;
using ui::CGWidget;
using ui::CustomGame;
using ui_CustomGame = cgtest::ui_CustomGame;

}  // namespace

// -- opening and leaving --

TEST_F(ui_CustomGame, OpensOnTheMainPageOnlyWithAProfileOutsideTheEditor) {
    opener->profile = nullptr;
    try {
        CustomGame::create(opener, false);
        ADD_FAILURE() << "a screen without a profile opened";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), u"No null user in Custom Game");
    }
    CustomGame* editor = CustomGame::create(opener, true);
    EXPECT_EQ(editor->user, nullptr);
    EXPECT_EQ(editor->curPage, CGPage::CGMain);
    // Four page buttons and the start button.
    EXPECT_EQ(editor->widgets->length(), 5);
    EXPECT_EQ(editor->curWidgetId, 0);
    EXPECT_TRUE(editor->selection->visible);
    EXPECT_FALSE(editor->selectionSG->visible);
    // Leaving the editor ends the program at once: the settings are written before, as they
    // stand (there is no profile to check them by). A forced frame holds the exit back here.
    editor->cgData->startingMoney = 777;
    Boot::isInForceRender = true;
    editor->close(false);
    Boot::isInForceRender = false;
    EXPECT_EQ(opener->leaves, "");
    EXPECT_EQ(CustomGameData::load()->startingMoney, 777);
    editor->cgData->startingMoney = 778;
    editor->disposeImmediately();
    EXPECT_EQ(CustomGameData::load()->startingMoney, 778);
}

TEST_F(ui_CustomGame, CancelGoesBackToTheMainRowThenLeavesAndSavesTheSettings) {
    open();
    pressThenFrame({KEY_DOWN});
    frames(13);  // a new press waits out the step's 0.2 s
    pressThenFrame({KEY_DOWN});
    ASSERT_EQ(cg->curWidgetId, 2);
    pressThenFrame({KEY_VALIDATE});  // the third row opens the details page
    EXPECT_EQ(cg->curPage, CGPage::CGDetails);
    EXPECT_EQ(cg->curWidgetId, 0);
    frames(2);
    pressThenFrame({KEY_CANCEL});
    EXPECT_EQ(cg->curPage, CGPage::CGMain);
    EXPECT_EQ(cg->curWidgetId, 2);
    EXPECT_EQ(opener->leaves, "");
    frames(2);
    cg->cgData->colorless = true;
    pressThenFrame({KEY_CANCEL});
    EXPECT_EQ(opener->leaves, "M");
    frames(1);
    EXPECT_TRUE(cg->isDisposed());
    CustomGameData* back = CustomGameData::load();
    EXPECT_TRUE(back->colorless);
}

TEST_F(ui_CustomGame, StartRowHandsOverWithTheRunAndNamesTheCurrentPreset) {
    open();
    cg->cgData->setPreset(CGPreset::FullTact);
    cg->redraw();
    CGWidget* start = cg->widgets->last();
    // The start row shows the preset's name under its title.
    auto* block = static_cast<g2d::Flow*>(start->children->get(start->children->length() - 1));
    ASSERT_EQ(block->children->length(), 2);
    EXPECT_EQ(static_cast<ui::Text*>(block->children->get(1))->rawText,
              u"b2d817413d7767bacbafe86e3a43275acdfafb80");
    start->onValidate();
    EXPECT_EQ(opener->leaves, "R");
}

// -- pages --

TEST_F(ui_CustomGame, PageActionsWalkTheRingOfSubPagesOnly) {
    struct Case { CGPage from; CGPage next; CGPage prev; };
    for (Case c : {Case{CGPage::CGPresets, CGPage::CGItems, CGPage::CGBindings},
                   Case{CGPage::CGItems, CGPage::CGDetails, CGPage::CGPresets},
                   Case{CGPage::CGDetails, CGPage::CGBindings, CGPage::CGItems},
                   Case{CGPage::CGBindings, CGPage::CGPresets, CGPage::CGDetails}}) {
        EXPECT_EQ(CustomGame::nextPage(c.from), c.next);
        EXPECT_EQ(CustomGame::prevPage(c.from), c.prev);
    }
    open();
    pressThenFrame({KEY_NEXT});
    pressThenFrame({KEY_PREV});
    EXPECT_EQ(cg->curPage, CGPage::CGMain);
    cg->curPage = CGPage::CGPresets;
    cg->onResize();
    pressThenFrame({KEY_PREV});
    EXPECT_EQ(cg->curPage, CGPage::CGBindings);
    pressThenFrame({KEY_NEXT});
    EXPECT_EQ(cg->curPage, CGPage::CGPresets);
}

TEST_F(ui_CustomGame, HintBarShowsPageEntriesOnSubPagesAndNamesTheirTargets) {
    open();
    ASSERT_EQ(cg->ctrlLbls->length(), 7);
    EXPECT_FALSE(cg->ctrlLbls->get(1)->visible);
    EXPECT_TRUE(cg->ctrlLbls->get(4)->visible);
    EXPECT_TRUE(cg->ctrlLbls->get(6)->visible);
    cg->curPage = CGPage::CGItems;
    cg->onResize();
    EXPECT_TRUE(cg->ctrlLbls->get(1)->visible);
    EXPECT_TRUE(cg->ctrlLbls->get(3)->visible);
    EXPECT_FALSE(cg->ctrlLbls->get(4)->visible);
    // A tap on the next-page entry of the items page opens the details page.
    cg->ctrlLbls->get(2)->onRelease(nullptr);
    EXPECT_EQ(cg->curPage, CGPage::CGDetails);
    // The cancel entry goes back to the main page.
    cg->ctrlLbls->get(6)->onRelease(nullptr);
    EXPECT_EQ(cg->curPage, CGPage::CGMain);
}

// -- selection and scrolling --

TEST_F(ui_CustomGame, HeldDownStepsRepeatsAndStopsAtTheEndUntilANewPress) {
    open();
    hold(KEY_DOWN);
    frames(1);
    EXPECT_EQ(cg->curWidgetId, 1);
    frames(10);  // inside the first 0.2 s
    EXPECT_EQ(cg->curWidgetId, 1);
    frames(3);
    EXPECT_EQ(cg->curWidgetId, 2);
    frames(4);  // then every 0.06 s
    EXPECT_EQ(cg->curWidgetId, 3);
    frames(30);
    EXPECT_EQ(cg->curWidgetId, 4);  // held on the last row: no wrap
    lift(KEY_DOWN);
    frames(1);
    pressThenFrame({KEY_DOWN});
    EXPECT_EQ(cg->curWidgetId, 0);
    pressThenFrame({KEY_UP});
    EXPECT_EQ(cg->curWidgetId, 4);
}

TEST_F(ui_CustomGame, ShortListIsCentredWithoutScrollBar) {
    open();
    rt::Int listH = cg->mainFlow->get_outerHeight();
    ASSERT_LT(listH, cg->mask->height);
    EXPECT_EQ(cg->mainFlow->get_y(), static_cast<rt::Int>(cg->mask->height - listH) >> 1);
    EXPECT_FALSE(cg->boxScroller->visible);
    rt::Float y = cg->mainFlow->get_y();
    cg->inter->onPush(touch(gcore::EventKind::EPush, 600, 300));
    cg->inter->onMove(touch(gcore::EventKind::EMove, 600, 200));
    EXPECT_EQ(cg->mainFlow->get_y(), y);
    EXPECT_FALSE(cg->scrolling);
}

TEST_F(ui_CustomGame, SelectionScrollsTheRowToThreeQuartersAndBackToTheTop) {
    open();
    fillWithButtons(30);
    rt::Float maskH = cg->mask->height;
    rt::Int listH = cg->mainFlow->get_outerHeight();
    ASSERT_GT(listH, maskH);
    EXPECT_TRUE(cg->boxScroller->visible);
    EXPECT_EQ(cg->mainFlow->get_y(), 0);
    // Down the list until a row crosses 75 % of the mask: its bottom then sits there.
    rt::Int id = 0;
    CGWidget* w = nullptr;
    do {
        w = cg->widgets->get(++id);
    } while (w->get_y() + w->get_outerHeight() <= 0.75 * maskH);
    cg->select(id);
    EXPECT_NEAR(cg->mainFlow->get_y() + w->get_y() + w->get_outerHeight(), 0.75 * maskH, 1e-6);
    // The last row never scrolls the list past its end plus 5 pixels.
    cg->select(cg->widgets->length() - 1);
    EXPECT_NEAR(cg->mainFlow->get_y(), maskH - (listH + 5), 1e-6);
    cg->select(0);
    EXPECT_EQ(cg->mainFlow->get_y(), 0);
}

TEST_F(ui_CustomGame, DragScrollsOnlyPastFifteenPixelsAndItsReleaseDoesNotValidate) {
    open();
    fillWithButtons(30);
    rt::Int validated = 0;
    CGWidget* row = cg->widgets->get(1);
    row->onValidate = [&validated] { validated++; };
    cg->inter->onPush(touch(gcore::EventKind::EPush, 600, 300));
    cg->inter->onMove(touch(gcore::EventKind::EMove, 600, 285));  // 15 pixels: not a drag
    EXPECT_EQ(cg->mainFlow->get_y(), 0);
    EXPECT_FALSE(cg->scrolling);
    cg->inter->onMove(touch(gcore::EventKind::EMove, 600, 260));
    EXPECT_EQ(cg->mainFlow->get_y(), -25);
    EXPECT_TRUE(cg->scrolling);
    // The finger lifts over a row: it is selected by its push but not validated.
    row->interactive->onPush(nullptr);
    row->interactive->onRelease(nullptr);
    cg->inter->onRelease(nullptr);
    EXPECT_EQ(cg->curWidgetId, 1);
    EXPECT_EQ(validated, 0);
    frames(2);
    EXPECT_FALSE(cg->scrolling);
    // A tap without movement validates the selected row.
    row->interactive->onPush(nullptr);
    row->interactive->onRelease(nullptr);
    EXPECT_EQ(validated, 1);
}

TEST_F(ui_CustomGame, WheelMovesThirtyPixelsWithinTheListEnds) {
    open();
    fillWithButtons(30);
    rt::Float maskH = cg->mask->height;
    rt::Int listH = cg->mainFlow->get_outerHeight();
    auto wheel = [this](rt::Float d) {
        auto* e = touch(gcore::EventKind::EWheel, 0, 0);
        e->wheelDelta = d;
        cg->inter->onWheel(e);
    };
    wheel(-1);
    EXPECT_EQ(cg->mainFlow->get_y(), 5);  // at most 5 above the top
    wheel(1);
    EXPECT_EQ(cg->mainFlow->get_y(), -25);
    for (rt::Int i = 0; i < 200; i++) wheel(1);
    EXPECT_EQ(cg->mainFlow->get_y(), maskH - listH - 5);
}

// -- covering screens and presets --

TEST_F(ui_CustomGame, CoveringScreenSilencesTouchesUntilItCloses) {
    open();
    rt::Int validated = 0;
    CGWidget* row = cg->widgets->get(3);
    row->onValidate = [&validated] { validated++; };
    auto* other = Boot::ME->controller->createAccess(u"Cover", true);
    cg->blur();
    EXPECT_FALSE(cg->fControlLabel->visible);
    row->interactive->onPush(nullptr);
    row->interactive->onRelease(nullptr);
    EXPECT_EQ(cg->curWidgetId, 0);
    EXPECT_EQ(validated, 0);
    other->dispose(true);
    cg->unblur();
    EXPECT_TRUE(cg->fControlLabel->visible);
    row = cg->widgets->get(3);  // the page was rebuilt
    row->onValidate = [&validated] { validated++; };
    row->interactive->onPush(nullptr);
    row->interactive->onRelease(nullptr);
    EXPECT_EQ(cg->curWidgetId, 3);
    EXPECT_EQ(validated, 1);
}

TEST_F(ui_CustomGame, ChangeFollowsACustomPresetIntoItsFileAndDropsAnyOther) {
    open();
    struct Case { std::optional<CGPreset> preset; rt::Int after; const char* file; };
    for (Case c : {Case{CGPreset::CustomPreset3, static_cast<rt::Int>(CGPreset::CustomPreset3),
                        "customGameData_0_customPreset_3.json"},
                   Case{CGPreset::CustomPreset1, static_cast<rt::Int>(CGPreset::CustomPreset1),
                        "customGameData_0_customPreset_1.json"},
                   Case{CGPreset::FullCaC, -1, nullptr}, Case{std::nullopt, -1, nullptr}}) {
        cg->cgData->setPreset(c.preset);
        cg->cgData->startingMoney = 1234;
        cg->updatePreset();
        EXPECT_EQ(cg->cgData->preset, c.after);
        if (c.file) {
            EXPECT_TRUE(saved(c.file)) << c.file;
            EXPECT_EQ(CustomGameData::load(false, c.preset ? std::optional<rt::Int>(static_cast<rt::Int>(*c.preset) - 8)
                                                           : std::nullopt)
                          ->startingMoney,
                      1234);
        }
    }
    EXPECT_FALSE(saved("customGameData_0_customPreset_2.json"));
}

TEST_F(ui_CustomGame, ItemGroupsWrapAroundTheirList) {
    open();
    struct Case { rt::Int group; rt::Int next; rt::Int prev; };
    for (Case c : {Case{12, 4, 3}, Case{4, 5, 12}, Case{0, 1, 6}, Case{7, 4, 12}}) {
        EXPECT_EQ(cg->nextGroup(c.group), c.next) << c.group;
        EXPECT_EQ(cg->prevGroup(c.group), c.prev) << c.group;
    }
}

TEST_F(ui_CustomGame, AchievementWarningListsTheDisablingSettingsOnTheMainPage) {
    open();
    EXPECT_FALSE(cg->achievWarning->visible);
    cg->cgData->curseHitOnePercent = true;
    cg->cgData->forcedLeftWeapon = new CustomGameData::ForcedItem(u"Sword", 0);
    cg->cgData->forcedLeftSkill = new CustomGameData::ForcedItem(u"Fireball", 0);
    cg->cgData->legendariesDisabled = true;  // no line: achievements stay
    cg->cgData->enableGP(level::GameplayMod::DeathBombs);
    cg->setAchievWarning();
    EXPECT_TRUE(cg->achievWarning->visible);
    EXPECT_EQ(cg->achievWarning->rawText, u"4d434590ea5c8d5f08532622c2e957bbd2aff1de"
                                          u"\n54206b9c0bfe7b748b718dfe94ad95f73242a694"
                                          u"\n227de5ec2b7111abc1f61cc92ebdc3e40d2c8d32"
                                          u"\nb9aacc249ada6c00c965c705d58b51279d610f24"
                                          u"\n51e0b9fd6eb0dce669023c8d70ba833841a08bd1");
    // The mobile notice sits above it.
    cg->setMobileWarning();
    EXPECT_LT(cg->mobileWarning->get_y(), cg->achievWarning->get_y());
    cg->curPage = CGPage::CGDetails;
    cg->onResize();
    EXPECT_FALSE(cg->achievWarning->visible);
    EXPECT_FALSE(cg->mobileWarning->visible);
}

// -- presets --

TEST_F(ui_CustomGame, OnlyTierPresetsLockTheOwnedDroppableItemsOfOtherTiers) {
    auto* profile = static_cast<cgtest::Profile*>(opener->profile);
    profile->owned = rt::Array<rt::String>::of({u"Sword", u"Bow", u"Fireball", u"Relic"});
    open();
    struct Case { const char16_t* tier; std::initializer_list<const char16_t*> locked; };
    for (Case c : {Case{u"Tactic", {u"Sword"}}, Case{u"Brutality", {u"Bow", u"Fireball"}},
                   Case{u"Survival", {u"Sword", u"Fireball"}}}) {
        cg->cgData->colorless = true;
        cg->presetOnlyTier(rt::String::fromUnits(c.tier));
        auto* want = new rt::Array<rt::String>();
        for (const char16_t* id : c.locked) want->push(rt::String::fromUnits(id));
        EXPECT_EQ(rt::join(cg->cgData->itemsLocked, u","), rt::join(want, u",")) << rt::String::fromUnits(c.tier).toStdString();
        EXPECT_FALSE(cg->cgData->colorless);  // otherwise the defaults
        EXPECT_EQ(rt::join(CustomGameData::load()->itemsLocked, u","), rt::join(want, u","));
    }
    profile->owned = new rt::Array<rt::String>();
    cg->presetOnlyTier(u"Tactic");
    EXPECT_TRUE(cg->cgData->itemsLocked->isEmpty());
}

TEST_F(ui_CustomGame, SpeedRunLocksThePokebombOnlyWhenOwned) {
    auto* profile = static_cast<cgtest::Profile*>(opener->profile);
    profile->owned = new rt::Array<rt::String>();
    open();
    cg->presetSpeedRun();
    EXPECT_TRUE(cg->cgData->itemsLocked->isEmpty());
    EXPECT_EQ(cg->cgData->numMaxPotions, 4);
    EXPECT_EQ(cg->cgData->timerPermanent, 2);
    profile->owned->push(u"PokebombUnlock");
    cg->presetSpeedRun();
    EXPECT_EQ(rt::join(cg->cgData->itemsLocked, u","), u"PokebombUnlock");
}

TEST_F(ui_CustomGame, GlassNinjaAndMegafectionNameOnlyTheSettingsThatTurnAchievementsOff) {
    open();
    cg->presetGlassNinja();
    cg->setAchievWarning();
    EXPECT_EQ(cg->achievWarning->rawText, u"4d434590ea5c8d5f08532622c2e957bbd2aff1de"
                                          u"\n54206b9c0bfe7b748b718dfe94ad95f73242a694"
                                          u"\n227de5ec2b7111abc1f61cc92ebdc3e40d2c8d32"
                                          u"\nb9aacc249ada6c00c965c705d58b51279d610f24"
                                          u"\na0d73f2846e293f94974b4b570e5dee8274ce01f");
    // The pokebomb is kept, every other owned droppable item is locked, the forced ones too.
    EXPECT_FALSE(cg->cgData->itemIsLocked(u"PokebombUnlock"));
    EXPECT_TRUE(cg->cgData->itemIsLocked(u"Sword"));
    EXPECT_TRUE(cg->cgData->itemIsLocked(u"Hook"));
    EXPECT_FALSE(cg->cgData->itemIsLocked(u"Relic"));
    cg->presetMegafection();
    cg->setAchievWarning();
    EXPECT_TRUE(cg->achievWarning->rawText.endsWith(u"\n51e0b9fd6eb0dce669023c8d70ba833841a08bd1"));
    EXPECT_TRUE(cg->cgData->gpIsEnabled(level::GameplayMod::ExplodingDoors));
    EXPECT_EQ(cg->cgData->prctOfInfectedFood, 0);
}

TEST_F(ui_CustomGame, CustomPresetLoadsItsFileOrStartsItFresh) {
    open();
    cg->cgData->startingMoney = 3000;
    cg->cgData->save(4);
    cg->cgData->startingMoney = 100;
    cg->presetCustom(4);
    EXPECT_EQ(cg->cgData->startingMoney, 3000);
    EXPECT_EQ(CustomGameData::load()->startingMoney, 3000);  // the main file follows
    ASSERT_FALSE(saved("customGameData_0_customPreset_5.json"));
    cg->presetCustom(5);
    EXPECT_EQ(cg->cgData->startingMoney, -1);
    EXPECT_TRUE(saved("customGameData_0_customPreset_5.json"));
}

// -- pages --

TEST_F(ui_CustomGame, PresetsPageAppliesAPresetThenAToggleElsewhereDropsIt) {
    open();
    cg->curPage = CGPage::CGPresets;
    cg->curWidgetId = 0;
    cg->onResize();
    // The reset row, nine built-in presets and five of the player's.
    ASSERT_EQ(cg->widgets->length(), 15);
    EXPECT_FALSE(cg->widgets->get(5)->hasAlt);
    EXPECT_TRUE(cg->widgets->get(10)->hasAlt);
    cg->select(5);  // FullCaC
    cg->ctrlLbls->get(3)->onRelease(nullptr);  // the hint bar's validate entry
    EXPECT_EQ(cg->cgData->getPreset(), CGPreset::FullCaC);
    EXPECT_EQ(cg->cgData->forcedLeftWeapon->id, u"StartSword");
    EXPECT_EQ(cg->curWidgetId, 5);
    EXPECT_EQ(cg->widgets->length(), 15);
    // The controls page's toggle changes a setting: the preset no longer describes them.
    cg->curPage = CGPage::CGBindings;
    cg->curWidgetId = 0;
    cg->onResize();
    ASSERT_EQ(cg->widgets->length(), 1);
    CGWidget* toggle = cg->widgets->get(0);
    EXPECT_NE(toggle->achiev, nullptr);
    toggle->onValidate();
    EXPECT_TRUE(cg->cgData->useCustomBindings);
    EXPECT_EQ(cg->cgData->preset, -1);
}

TEST_F(ui_CustomGame, EditorPresetsPageLeavesOutThePresetsThatNeedEarnedItems) {
    opener->profile = nullptr;
    open(true);
    cg->curPage = CGPage::CGPresets;
    cg->onResize();
    EXPECT_EQ(cg->widgets->length(), 12);
}

// -- look --

TEST_F(ui_CustomGame, FlashLightensTheWholeScreenThenFadesAway) {
    open();
    auto grey = [this](int x, int y) {
        auto p = gltest::at(shot(), x, y);
        return static_cast<int>(p.r) + static_cast<int>(p.g) + static_cast<int>(p.b);
    };
    int before = grey(32, 32), corner = grey(2, 60);
    cg->flash();
    // A tenth of white over what was there.
    EXPECT_GT(grey(32, 32), before + 30);
    EXPECT_GT(grey(2, 60), corner + 30);
    frames(40);  // the fade lasts 0.5 s
    EXPECT_NEAR(grey(32, 32), before, 3);
}

// -- the rules page --

namespace {

// The row of the page whose parts show the text (a label's message id).
CGWidget* rowShowing(CustomGame* cg, const rt::String& want, rt::Int nth = 0) {
    rt::Fn<bool(g2d::Object*)> has = [&has, &want](g2d::Object* o) -> bool {
        if (auto* t = dynamic_cast<ui::Text*>(o)) {
            if (t->rawText == want) return true;
        }
        if (!o->children) return false;
        for (g2d::Object* c : *o->children) {
            if (has(c)) return true;
        }
        return false;
    };
    for (CGWidget* w : *cg->widgets) {
        if (has(w) && nth-- == 0) return w;
    }
    return nullptr;
}

// The number a row shows in its value box or beside its bar: its last big text.
rt::String valueShown(CGWidget* w) {
    rt::String last;
    rt::Fn<void(g2d::Object*)> walk = [&walk, &last](g2d::Object* o) {
        if (auto* t = dynamic_cast<ui::Text*>(o)) {
            if (t->big) last = t->rawText;
        }
        if (!o->children) return;
        for (g2d::Object* c : *o->children) walk(c);
    };
    walk(w);
    return last;
}

}  // namespace

TEST_F(ui_CustomGame, RulesPageShowsAFreshRecordDisabledWithItsDefaults) {
    open();
    cg->curPage = CGPage::CGDetails;
    cg->onResize();
    CGWidget* curses = rowShowing(cg, u"74d67ffe7301a3a1230d1b24ca2d062b1257c3c2");
    ASSERT_NE(curses, nullptr);
    EXPECT_FALSE(curses->isEnable);
    EXPECT_EQ(valueShown(curses), u"010");
    EXPECT_NE(curses->achiev, nullptr);
    CGWidget* flasks = rowShowing(cg, u"6e16474ddf539b8dc8fac9ecf40e2cee421a191c");
    ASSERT_NE(flasks, nullptr);
    EXPECT_FALSE(flasks->isEnable);
    EXPECT_TRUE(flasks->isSlider);
    // A disabled row keeps its field at -1 until the player enables it.
    EXPECT_EQ(cg->cgData->numMaxPotions, -1);
    flasks->onValidate();
    EXPECT_EQ(cg->cgData->numMaxPotions, 4);  // the best owned choice
    EXPECT_EQ(cg->cgData->startingMoney, -1);

    cg->cgData->cursedChestNumCurse = 1;
    cg->redraw();
    EXPECT_EQ(valueShown(rowShowing(cg, u"74d67ffe7301a3a1230d1b24ca2d062b1257c3c2")), u"001");
    // No mode that custom games leave out has a row.
    EXPECT_EQ(rowShowing(cg, Lang::getGPModeDesc(level::GameplayMod::ChickenLightning)),
              nullptr);
    EXPECT_NE(rowShowing(cg, Lang::getGPModeDesc(level::GameplayMod::RandomEquipment)),
              nullptr);
}

TEST_F(ui_CustomGame, InfectedFoodShareIsShownInPercentAndStoredAsAFraction) {
    open();
    cg->cgData->prctOfInfectedFood = 0.35;
    cg->curPage = CGPage::CGDetails;
    cg->onResize();
    CGWidget* food = rowShowing(cg, u"1d96241817f3085825bbd3b27b201b189cb6cc03");
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(valueShown(food), u"35");
    cg->select(cg->widgets->indexOf(food));
    pressThenFrame({cgtest::KEY_RIGHT});
    EXPECT_DOUBLE_EQ(cg->cgData->prctOfInfectedFood, 0.4);
    food->onValidate();
    EXPECT_DOUBLE_EQ(cg->cgData->prctOfInfectedFood, -1);
    // The infection row shows the opposite of its field.
    CGWidget* off = rowShowing(cg, u"60d87e2c9bc11023060900f14a94687cffcd843f");
    EXPECT_FALSE(off->isEnable);
    off->onValidate();
    EXPECT_FALSE(cg->cgData->hasInfection);
}

TEST_F(ui_CustomGame, BossCellBlocksBeyondThoseEarnedAreLockedRows) {
    auto* profile = static_cast<cgtest::Profile*>(opener->profile);
    profile->bossCells = 1;
    profile->owned = rt::Array<rt::String>::of({u"Sword"});
    open();
    cg->curPage = CGPage::CGDetails;
    cg->onResize();
    EXPECT_NE(rowShowing(cg, u"7921f8609560e1470edc0ee1d5245c3ee438bb2a"), nullptr);  // first block
    EXPECT_EQ(rowShowing(cg, u"c605c47465e7c2f3ed753a1c83617606c6b2d5ee"), nullptr);  // second block
    // Seven locked rows for the two blocks out of reach, one more for the shop rule.
    rt::Int locked = 0;
    while (rowShowing(cg, u"???", locked)) locked++;
    EXPECT_EQ(locked, 8);
    EXPECT_EQ(rowShowing(cg, u"0f1a6fb459af9d64abc669badeb6e33d3bb3bf82"), nullptr);
}
