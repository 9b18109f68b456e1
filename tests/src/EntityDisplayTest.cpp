// An entity's presentation: its sprite following the grid, opacity, recoil and squash, life bar,
// tints and blinks, shaders, clone sprites, status icons and the throttles of its texts.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AttackData.h"
#include "Const.h"
#include "_Entity/SpriteClone.h"
#include "g2d/BlendMode.h"
#include "g2d/Tile.h"
#include "g3d/Matrix.h"
#include "libs/gfx/slib/FrameData.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "libs/gfx/slib/SlibFixture.h"
#include "libs/RandDeck.h"
#include "libs/misc/Tween.h"
#include "rt/Num.h"
#include "shader/Glitch.h"
#include "shader/Intengible.h"
#include "shader/Outline.h"
#include "src/EntityFixture.h"
#include "tool/LogUtils.h"
#include "tool/RingBuffer.h"
#include "ui/LifeBar.h"
#include "ui/StatusIcon.h"

namespace {

using _Entity::SpriteClone;
using libs::gfx::slib::HSprite;

class EntityDisplay : public entitytest::EntityOnLevel {
protected:
    using ParamAffect = Entity::ParamAffect;
    template <class S>
    static rt::Int countShaders(HSprite* s) {
        rt::Int n = 0;
        for (gsl::ShaderList* l = s->shaders; l; l = l->next)
            if (dynamic_cast<S*>(l->s)) n++;
        return n;
    }
    std::vector<std::string> iconNames() {
        std::vector<std::string> out;
        for (ui::StatusIcon* i : *e->icons) out.push_back(i->icon->groupName.toStdString());
        return out;
    }
    ParamAffect* addParam(ParameteredAffect a, double t = 600) {
        auto* p = new Entity::ParamAffect();
        p->a = a;
        p->t = t;
        e->parameteredAffects->push(p);
        return p;
    }
    static std::vector<double> values(g3d::Matrix* m) {
        return {m->_11, m->_12, m->_13, m->_14, m->_21, m->_22, m->_23, m->_24,
                m->_31, m->_32, m->_33, m->_34, m->_41, m->_42, m->_43, m->_44};
    }
};

// -- sprite and frame hooks --

TEST_F(EntityDisplay, SpriteStandsOnTheFeetAndEasesBetweenFixedSteps) {
    HSprite* s = withSprite();
    EXPECT_EQ(s->parent, level->scroller);
    EXPECT_EQ(s->pivot->centerFactorX, 0.5);
    EXPECT_EQ(s->pivot->centerFactorY, 1);
    EXPECT_EQ(e->curLayer, Const::DP_ROOM_MAIN);
    EXPECT_FALSE(s->onPageChange);  // one texture page: no page callback

    struct Case {
        bool ease;
        double accu, x, y;
    };
    // Target (5.5 x 24, 6 x 24) = (132, 144); last (120, 100).
    for (Case c : {Case{false, 1.0, 132, 144}, Case{true, 1.0, 126, 122}, Case{true, 0.5, 123, 111},
                   Case{true, 0.0, 120, 100}}) {
        e->lastSprX = 120;
        e->lastSprY = 100;
        e->easeSpritePos = c.ease;
        level->accu = c.accu;
        e->spriteUpdate();
        EXPECT_EQ(s->get_x(), c.x) << c.ease << " " << c.accu;
        EXPECT_EQ(s->get_y(), c.y) << c.ease << " " << c.accu;
    }
    e->set_dir(-1);
    e->sprScaleX = 2;
    e->spriteUpdate();
    EXPECT_EQ(s->get_scaleX(), -2);
}

TEST_F(EntityDisplay, SprAlphaIsClampedAndReported) {
    double seenOld = -9, seenNew = -9;
    e->onSprAlphaChanged = [&](double o, double n) { seenOld = o, seenNew = n; };
    struct Case {
        double in, stored;
    };
    double last = e->sprAlpha;
    for (Case c : {Case{1.5, 1}, Case{-2, 0}, Case{0.4, 0.4}}) {
        EXPECT_EQ(e->set_sprAlpha(c.in), c.stored);
        EXPECT_EQ(e->sprAlpha, c.stored);
        EXPECT_EQ(seenOld, last);
        EXPECT_EQ(seenNew, c.stored);
        last = c.stored;
    }
}

TEST_F(EntityDisplay, OpacityEasesAndHidesTheSpriteWhenFaint) {
    HSprite* s = withSprite();
    e->isOutOfGame = false;
    e->set_sprAlpha(0);
    e->spriteUpdate();
    EXPECT_DOUBLE_EQ(s->alpha, 0.84);
    EXPECT_TRUE(s->visible);
    for (int i = 0; i < 30; i++) e->spriteUpdate();
    EXPECT_LE(s->alpha, 0.03);
    EXPECT_FALSE(s->visible);  // faint although `visible`
    // Out of the game the sprite keeps its last visibility.
    e->set_sprAlpha(1);
    e->isOutOfGame = true;
    for (int i = 0; i < 30; i++) e->spriteUpdate();
    EXPECT_FALSE(s->visible);
    e->isOutOfGame = false;
    e->spriteUpdate();
    EXPECT_TRUE(s->visible);
}

TEST_F(EntityDisplay, RecoilAddsAtOnceThenDecaysWhileItsCooldownRuns) {
    HSprite* s = withSprite();
    e->recoilX = 10;
    e->spriteUpdate();
    EXPECT_EQ(s->get_x(), 132 + 10);
    EXPECT_EQ(e->recoilX, 10);  // the first frame starts the 0.1 s cooldown
    e->spriteUpdate();
    EXPECT_DOUBLE_EQ(e->recoilX, 7);
    e->spriteUpdate();
    EXPECT_DOUBLE_EQ(e->recoilX, 4.9);
}

TEST_F(EntityDisplay, SmallSquashIsClearedOnItsFirstDecay) {
    HSprite* s = withSprite();
    e->sprScaleY = 1.5;
    e->hitDistort = 0.02;
    e->spriteUpdate();
    EXPECT_DOUBLE_EQ(s->get_scaleY(), 1.5 + 0.002);
    e->spriteUpdate();
    EXPECT_EQ(e->hitDistort, 0);
    EXPECT_EQ(s->get_scaleY(), 1.5);
    e->hitDistort = 1;
    e->spriteUpdate();
    EXPECT_DOUBLE_EQ(e->hitDistort, 0.6);
}

TEST_F(EntityDisplay, StatusTimersRunDownAndEndInPreUpdate) {
    setAffect(Affect::Stun, 1.5);
    ParamAffect* shortOne = addParam(ParameteredAffect::NewFire, 0.5);
    ParamAffect* next = addParam(ParameteredAffect::NewPoison, 0.5);
    ParamAffect* longOne = addParam(ParameteredAffect::NewBleed, 10);
    e->preUpdate();
    EXPECT_DOUBLE_EQ(e->affects->get(static_cast<rt::Int>(Affect::Stun)), 0.5);
    // Both short entries go although the second one slid into the first one's place.
    ASSERT_EQ(e->parameteredAffects->length(), 1);
    EXPECT_EQ(e->parameteredAffects->get(0), longOne);
    (void)shortOne, (void)next;
    e->preUpdate();
    EXPECT_FALSE(e->hasAffect(Affect::Stun));
    // Statuses of a permanent entity never run out.
    e->permanentAffects = true;
    setAffect(Affect::Root, 0.5);
    e->preUpdate();
    EXPECT_TRUE(e->hasAffect(Affect::Root));
}

TEST_F(EntityDisplay, LifeBarShowsOnlyBetweenEmptyAndFull) {
    withSprite();
    e->initLife(10);
    e->enableBar(0xFF0000, true);
    ui::LifeBar* bar = e->lifeBar;
    e->enableBar(0x00FF00, false);  // a second call only moves it
    EXPECT_EQ(e->lifeBar, bar);
    EXPECT_FALSE(e->lifeBarAbove);
    struct Case {
        rt::Int life;
        bool hideUi, shown;
    };
    for (Case c : {Case{10, false, false}, Case{5, false, true}, Case{0, false, false}, Case{5, true, false}}) {
        if (c.hideUi) setConsoleFlag(ui::Console::HIDE_UI);
        e->life = c.life;
        e->postUpdate();
        EXPECT_EQ(bar->visible, c.shown) << c.life << " " << c.hideUi;
        EXPECT_EQ(bar->outline->visible, c.shown);
    }
    EXPECT_EQ(bar->x, rt::toInt(e->spr->get_x() - 7.5));
    EXPECT_EQ(bar->y, rt::toInt(e->spr->get_y() + 2));
    e->disableBar();
    EXPECT_EQ(e->lifeBar, nullptr);
    EXPECT_TRUE(bar->outline->get_destroyed());
}

TEST_F(EntityDisplay, StopIntengibleEndsIntangibilityAndOtherNamesDoNothing) {
    withSprite();
    e->setIntengible(true);
    e->onCooldownEnd(u"somethingElse");
    EXPECT_NE(e->intengibleShader, nullptr);
    e->onCooldownEnd(u"stopIntengible");
    EXPECT_EQ(e->intengibleShader, nullptr);
    EXPECT_EQ(countShaders<shader::Intengible>(e->spr), 0);
}

TEST_F(EntityDisplay, DisposeGfxReleasesEveryPresentationObject) {
    HSprite* s = withSprite();
    e->initLife(10);
    e->enableBar(0xFF0000, true);
    e->setDebugLabel(rt::Dyn(u"dbg"));
    setAffect(Affect::Stun, 100);
    e->refreshIcons();
    e->initRockClones();
    HSprite* rock = e->rockClones->get(0)->e;
    e->createLight(0xFFAA00);
    e->disposeGfx();
    EXPECT_EQ(e->spr, nullptr);
    EXPECT_EQ(s->parent, nullptr);
    EXPECT_EQ(rock->parent, nullptr);
    EXPECT_EQ(e->spriteClones, nullptr);
    EXPECT_EQ(e->rockClones, nullptr);
    EXPECT_EQ(e->icons, nullptr);
    EXPECT_EQ(e->label, nullptr);
    EXPECT_EQ(e->lifeBar, nullptr);
    EXPECT_EQ(e->cachedLights, nullptr);
    EXPECT_EQ(level->entityLights->length(), 0);
    // The frame hooks do nothing without a sprite.
    frames(2);
    e->beforeRender();
    e->setDepth(Const::DP_ROOM_FRONT);
}

// -- colours, shaders, clones --

TEST_F(EntityDisplay, TintMatrixMixesTheChannelsTowardTheColour) {
    withSprite();
    e->colorize(0xFF0000, 0.5);
    EXPECT_EQ(values(e->colorMatrix), (std::vector<double>{1, 0, 0, 0, 0.5, 0.5, 0, 0, 0.5, 0, 0.5, 0, 0, 0, 0, 1}));
    EXPECT_EQ(e->spr->get_colorMatrix(), e->colorMatrix);
    e->uncolorize();
    EXPECT_EQ(e->colorMatrix, nullptr);
    EXPECT_EQ(e->spr->get_colorMatrix(), nullptr);
}

TEST_F(EntityDisplay, BlinkFadesOutAndGivesBackTheTint) {
    HSprite* s = withSprite();
    // No tint: white at full strength, then no matrix again.
    e->colorBlink(0xFFFFFF);
    level->tw->update(1);
    g3d::Matrix* m = s->get_colorMatrix();
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->_41, 0);
    for (int i = 0; i < 10; i++) level->tw->update(1);
    EXPECT_EQ(s->get_colorMatrix(), nullptr);

    // A tinted entity comes back to exactly its tint.
    e->colorize(0x00FF00, 0.5);
    std::vector<double> tint = values(e->colorMatrix);
    e->colorBlink(0xFF0000, 1, 0.1);
    for (int i = 0; i < 10; i++) level->tw->update(1);
    EXPECT_EQ(s->get_colorMatrix(), e->colorMatrix);
    EXPECT_EQ(values(e->colorMatrix), tint);

    // A blink that outlives its entity stops and leaves the matrix alone.
    e->colorBlink(0xFF0000);
    level->tw->update(1);
    g3d::Matrix* during = s->get_colorMatrix();
    e->destroyed = true;
    for (int i = 0; i < 10; i++) level->tw->update(1);
    EXPECT_EQ(s->get_colorMatrix(), during);
}

TEST_F(EntityDisplay, ShadersAreAddedOnce) {
    HSprite* s = withSprite();
    e->setGlitch(true);
    e->setGlitch(true);
    EXPECT_EQ(countShaders<shader::Glitch>(s), 1);
    e->setGlitch(false);
    EXPECT_EQ(countShaders<shader::Glitch>(s), 0);
    EXPECT_EQ(e->glitchShader, nullptr);
    e->setGlitch(true);
    EXPECT_EQ(countShaders<shader::Glitch>(s), 1);

    e->enableOutline();
    e->enableOutline();
    EXPECT_EQ(countShaders<shader::Outline>(s), 1);
    e->setOutlineColor(static_cast<rt::Int>(0x80FF0000u));
    EXPECT_DOUBLE_EQ(e->outlineShader->color__->x, 1);
    EXPECT_NEAR(e->outlineShader->color__->w, 128 / 255.0, 1e-12);
    e->disableOutline();
    EXPECT_EQ(countShaders<shader::Outline>(s), 0);
}

TEST_F(EntityDisplay, OutlineFollowsTheTexturePageOfTheFrame) {
    libs::gfx::slib::SpriteLib* two = slibtest::lib(2);
    slibtest::strip(two, u"walk", 1, 10, 10, 0);
    two->sliceCustom(u"walk", 1, 1, 0, 0, 10, 10, 0, 0, 10, 10);
    e->initSprite(two, u"walk");
    ASSERT_TRUE(e->spr->onPageChange);  // several pages: the sprite reports page changes
    e->enableOutline();
    EXPECT_EQ(e->outlineShader->texture__, two->pages->get(0)->innerTex);
    e->spr->setFrame(1);
    e->onSprPageChange();
    EXPECT_EQ(e->outlineShader->texture__, two->pages->get(1)->innerTex);
}

TEST_F(EntityDisplay, HideUiDropsLabelAndBar) {
    e->setDebugLabel(rt::Dyn(u"dbg"));
    e->enableBar(0xFF0000, false);
    e->hideUI();
    EXPECT_EQ(e->label, nullptr);
    EXPECT_EQ(e->lifeBar, nullptr);
}

TEST_F(EntityDisplay, OutlineMovesToATransparentDummyWhileTheSpriteIsAdditive) {
    HSprite* s = withSprite();
    e->enableOutline();
    s->blendMode = g2d::BlendMode::Add;
    e->spriteUpdate();
    ASSERT_NE(e->outlineDummy, nullptr);
    EXPECT_EQ(countShaders<shader::Outline>(s), 0);
    EXPECT_EQ(countShaders<shader::Outline>(e->outlineDummy), 1);
    EXPECT_EQ(e->outlineDummy->alpha, 0);
    s->setFrame(1);
    EXPECT_EQ(e->outlineDummy->frame, 1);  // follows the frame
    s->blendMode = g2d::BlendMode::Alpha;
    e->spriteUpdate();
    EXPECT_EQ(e->outlineDummy, nullptr);
    EXPECT_EQ(countShaders<shader::Outline>(s), 1);
}

TEST_F(EntityDisplay, IntangibilityWithADurationEndsByItself) {
    withSprite();
    e->setIntengible(true, 2);
    frames(119);
    EXPECT_NE(e->intengibleShader, nullptr);
    frames(1);
    EXPECT_EQ(e->intengibleShader, nullptr);
    e->setIntengible(true);
    frames(300);
    EXPECT_NE(e->intengibleShader, nullptr);
}

TEST_F(EntityDisplay, CloneFamiliesMakeTheCloneList) {
    withSprite();
    e->updateSpriteClonesVector();
    EXPECT_EQ(e->spriteClones, nullptr);
    e->initRockClones();
    ASSERT_EQ(e->spriteClones->length(), 6);
    EXPECT_EQ(e->spriteClones->get(0), e->rockClones->get(0));
    EXPECT_EQ(e->rockClones->get(0)->e->blendMode, g2d::BlendMode::None);
    EXPECT_EQ(e->rockClones->get(1)->offX, 1);
    EXPECT_EQ(e->rockClones->get(2)->offX, -1);
    e->initRockClones();  // once only
    EXPECT_EQ(e->rockClones->length(), 6);
    e->initIceClones();
    EXPECT_EQ(e->spriteClones->length(), 10);
    EXPECT_EQ(e->spriteClones->get(0), e->iceClones->get(0));  // ice first
    EXPECT_FALSE(e->iceClones->get(0)->e->visible);           // no frost yet
}

TEST_F(EntityDisplay, NecromancyClonesRingTheSpriteAndTheHaloFollowsTheHead) {
    HSprite* s = withSprite();
    setAffect(Affect::Necromanced, 600);
    e->initNecromancyClones();
    ASSERT_EQ(e->necromancyClones->length(), 14);
    struct Case {
        rt::Int i;
        double offX, offY;
    };
    for (Case c : {Case{0, 0, 0}, Case{3, 0, 0}, Case{4, 1, -1}, Case{6, -1, 1}, Case{8, 2, -2}, Case{11, -2, -2}}) {
        EXPECT_EQ(e->necromancyClones->get(c.i)->offX, c.offX) << c.i;
        EXPECT_EQ(e->necromancyClones->get(c.i)->offY, c.offY) << c.i;
    }
    SpriteClone* halo = e->necromancyClones->get(12);
    EXPECT_TRUE(halo->notActualClone && halo->followHead);
    EXPECT_EQ(halo->e->groupName, rt::String(u"fxRaisedHalo"));
    EXPECT_TRUE(halo->e->visible);
    e->spriteUpdate();
    e->beforeRender();
    s->prepareTile();
    EXPECT_EQ(halo->e->get_y(), s->get_y() - s->rawTile->height - 24);
    EXPECT_EQ(halo->e->groupName, rt::String(u"fxRaisedHalo"));  // keeps its own picture
    SpriteClone* ring = e->necromancyClones->get(4);
    EXPECT_EQ(ring->e->get_x(), s->get_x() + 1);
    EXPECT_EQ(ring->e->get_scaleX(), s->get_scaleX());
}

TEST_F(EntityDisplay, IceClonesFollowTheFacingWithTheirScaleBonus) {
    HSprite* s = withSprite();
    setAffect(Affect::Frost, 600);
    e->initIceClones();
    EXPECT_TRUE(e->iceClones->get(0)->e->visible);
    e->set_dir(-1);
    e->spriteUpdate();
    s->setFrame(1);
    e->beforeRender();
    HSprite* ice = e->iceClones->get(1)->e;
    EXPECT_DOUBLE_EQ(ice->get_scaleX(), -1.07);
    EXPECT_DOUBLE_EQ(ice->get_scaleY(), 1.07);
    EXPECT_EQ(ice->frame, 1);
    EXPECT_EQ(ice->get_x(), s->get_x() + 1);
    EXPECT_EQ(ice->get_y(), s->get_y() - 2);
}

// -- status icons --

TEST_F(EntityDisplay, IconsFollowStatusOrderThenParametersThenBuffsThenCustom) {
    setAffect(Affect::Frost, 100);
    setAffect(Affect::Stun, 100);
    setAffect(Affect::ChainDmgBuff, 100);
    addParam(ParameteredAffect::NewFire);
    addParam(ParameteredAffect::NewOil);
    addParam(ParameteredAffect::ParryDmgBuff);
    e->customStatuses->push(u"skull");
    e->refreshIcons();
    EXPECT_EQ(iconNames(), (std::vector<std::string>{"affectStun", "affectFrost", "affectFireBlue", "affectOil",
                                                     "affectDmgUp1", "skull"}));
}

TEST_F(EntityDisplay, DamageBuffsShowOneIconByCount) {
    struct Case {
        int buffs;
        const char* icon;
    };
    const Affect buffs[] = {Affect::HeavyTurretDmg, Affect::ChainDmgBuff, Affect::NoMobAroundDmgBuff,
                            Affect::HotDmgBuff, Affect::RevengeDmgBuff};
    for (Case c : {Case{1, "affectDmgUp0"}, Case{3, "affectDmgUp2"}, Case{5, "affectDmgUp3"}}) {
        for (double& a : *e->affects) a = -1;
        for (int i = 0; i < c.buffs; i++) setAffect(buffs[i], 100);
        e->refreshIcons();
        EXPECT_EQ(iconNames(), std::vector<std::string>{c.icon}) << c.buffs;
    }
}

TEST_F(EntityDisplay, UnknownCustomStatusIsSkippedNotFatal) {
    // The log's buffer without its files.
    tool::LogUtils::setMinSeverity();
    tool::LogUtils::buffer = new tool::RingBuffer<rt::String>(64);
    e->customStatuses->push(u"noSuchPicture");
    e->customStatuses->push(u"skull");
    e->refreshIcons();
    EXPECT_EQ(iconNames(), std::vector<std::string>{"skull"});
    std::string log;
    for (const rt::String& line : *tool::LogUtils::buffer->vector)
        if (!line.isNull()) log += line.toStdString();
    EXPECT_NE(log.find("Unknown status icon noSuchPicture"), std::string::npos) << log;
    tool::LogUtils::buffer = nullptr;
    tool::LogUtils::minSeverity = std::nullopt;
}

TEST_F(EntityDisplay, IconsRowIsCentredOnTheHeadWithAShrinkingGap) {
    struct Case {
        int count;
        double gap;
    };
    for (Case c : {Case{1, 12}, Case{3, 8}, Case{6, 2}, Case{7, 2}}) {
        e->customStatuses = new rt::Array<rt::String>();
        for (int i = 0; i < c.count; i++) e->customStatuses->push(u"skull");
        e->refreshIcons();
        // At game time 0 the bob adds (2, 0).
        double left = e->get_headX() - (c.count - 1) * c.gap * 0.5 + 2;
        for (int i = 0; i < c.count; i++) {
            EXPECT_DOUBLE_EQ(e->icons->get(i)->icon->x, left + i * c.gap) << c.count << " " << i;
            EXPECT_DOUBLE_EQ(e->icons->get(i)->icon->y, e->get_headY() - 25);
        }
    }
    e->visible = false;
    e->postUpdateIcons();
    EXPECT_FALSE(e->icons->get(0)->icon->visible);
}

TEST_F(EntityDisplay, ScoreBonusIconBlinksNearItsEnd) {
    addParam(ParameteredAffect::ScoreBonus, 100);
    e->refreshIcons();
    EXPECT_TRUE(e->icons->get(0)->needToBlink());
}

// -- texts --

TEST_F(EntityDisplay, DamageNumbersStaggerOverFiveLines) {
    auto* a = AttackData::_create(nullptr, rt::Dyn(5));
    a->rawFinalDmg = 5;
    std::vector<rt::Int> seen;
    for (int i = 0; i < 6; i++) {
        seen.push_back(e->dmgIdx);
        e->popDamage(a);
    }
    EXPECT_EQ(seen, (std::vector<rt::Int>{0, 1, 2, 3, 4, 0}));
    EXPECT_TRUE(e->cd->has(tool::Cooldown::key(u"recentDmgPop")));
    EXPECT_TRUE(e->cd->has(tool::Cooldown::key(u"dmgPop")));
    EXPECT_THROW(e->popDamage(nullptr), rt::Error);
}

TEST_F(EntityDisplay, ErrorTextAtMostOnceEveryThreeSeconds) {
    EXPECT_TRUE(e->popError(u"No"));
    EXPECT_FALSE(e->popError(u"No"));
    EXPECT_EQ(e->textIdx, 1);
    frames(180);
    EXPECT_TRUE(e->popError(u"No"));
    e->life = 0;
    frames(180);
    EXPECT_FALSE(e->popError(u"No"));
}

TEST_F(EntityDisplay, SpeechStaysLongerForLongerLines) {
    e->say(u"12345678901234567890");
    EXPECT_NEAR(e->cd->getF(tool::Cooldown::key(u"keepSaying")), 2.8 * 60, 1e-6);
    EXPECT_TRUE(e->cd->has(tool::Cooldown::key(u"noRepeatSay")));
    ASSERT_NE(e->speechSfxDeck, nullptr);
    EXPECT_EQ(e->speechSfxDeck->size, 8);
}

TEST_F(EntityDisplay, TextFormNamesClassIdTiersLifeAndCell) {
    e->initLife(7);
    e->life = 3;
    EXPECT_EQ(e->toString(), u"Entity#" + rt::String::ofInt(e->__uid) +
                                 u" (B:1,F:1,S:1,Life=3/7)@5,5, r=null, colLayer=1073741824");
}

TEST_F(EntityDisplay, DebugLabelIsMadeChangedAndRemoved) {
    e->setDebugLabel(rt::Dyn(42), 0xFF0000);
    ASSERT_NE(e->label, nullptr);
    EXPECT_EQ(e->label->rawText, rt::String(u"42"));
    EXPECT_EQ(e->label->textColor, 0xFF0000);
    ui::Text* first = e->label;
    e->setDebugLabel(rt::Dyn(u"x"));
    EXPECT_EQ(e->label, first);
    EXPECT_EQ(e->label->rawText, rt::String(u"x"));
    EXPECT_EQ(e->label->textColor, 0xFFFFFF);
    e->setDebugLabel(rt::Dyn());
    EXPECT_EQ(e->label, nullptr);
}

}  // namespace
