#include <gtest/gtest.h>

#include <cmath>

#include "g3d/Vector.h"
#include "libs/gfx/ParticlePool.h"
#include "libs/gfx/SpriteBatchGroup.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/gfx/slib/_AnimManager/AnimInstance.h"
#include "rt/Json.h"
#include "shader/GradientHiLo.h"
#include "src/FxFixture.h"

namespace {

using fxtest::HParticle;
using libs::gfx::slib::HSprite;
using libs::gfx::slib::HSpriteBatch;

class FxAnimations : public fxtest::FxProcess {
protected:
    void SetUp() override {
        FxProcess::SetUp();
        Assets::fxWeapon = libs::gfx::slib::assets::Atlas::load(u"atlas/fxWeapon.atlas");
        Assets::initDynamicAtlasByAtlasId();
    }
    static libs::gfx::slib::_AnimManager::AnimInstance* played(HSprite* s) { return s->get_anim()->stack->last(); }
    static rt::Dyn json(const char* text) { return rt::Json::parse(std::string_view(text)); }
    static void expectColour(g3d::Vector* v, rt::Int c, const char* what) {
        EXPECT_NEAR(v->x, ((c >> 16) & 0xFF) / 255.0, 1e-6) << what;
        EXPECT_NEAR(v->y, ((c >> 8) & 0xFF) / 255.0, 1e-6) << what;
        EXPECT_NEAR(v->z, (c & 0xFF) / 255.0, 1e-6) << what;
    }
};

}  // namespace

TEST_F(FxAnimations, ParticleAnimationsGoToTheirLayerMirroredByTheFacing) {
    struct Case {
        const char* what;
        HParticle* p;
        g2d::SpriteBatch* batch;
        bool loop, stop;
        rt::Float lifeF, scaleX, scaleY, alpha;
    };
    g2d::SpriteBatch* mobAdd = (*fx->mobAddSbGroup->getObjects())[0];
    g2d::SpriteBatch* mobNormal = (*fx->mobNormalSbGroup->getObjects())[0];
    g2d::SpriteBatch* topMob = (*fx->topMobNormalSbGroup->getObjects())[0];
    const Case cases[] = {
        {"additive", fx->playAnim(u"fxSpark", 1, 2, -1, 2), fx->midAddSb, false, false, 30, -2, 2, 1},
        {"normal loop", fx->playAnim(u"fxSpark", 1, 2, 1, 1, 1, false, true), fx->bgNormalSb, true, false, 30, 1, 1, 1},
        {"monster", fx->playEnmAnim(u"fxEnemyHit", 1, 2, -1, 1, 1, true, 0.5), mobAdd, false, false, 90, -1, 1, 0.5},
        {"monster normal", fx->playEnmAnim(u"fxEnemyHit", 1, 2, 1, 3, 1, false), mobNormal, false, false, 90, 3, 3, 1},
        {"top", fx->playEnmAnimTop(u"fxEnemyHit", 1, 2, 1), topMob, false, false, 90, 1, 1, 1},
        {"top held", fx->playEnmAnimTop(u"fxEnemyHit", 1, 2, 1, 1, 1, true), topMob, false, true, 90, 1, 1, 1},
        // Both stop and loop: it loops, and still fades after 3 s.
        {"top looping", fx->playEnmAnimTop(u"fxEnemyHit", 1, 2, 1, 1, 1, true, true), topMob, true, false, 90, 1, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.p->batch, c.batch) << c.what;
        EXPECT_EQ(c.p->animLoop, c.loop) << c.what;
        EXPECT_EQ(c.p->animStop, c.stop && !c.loop) << c.what;
        EXPECT_DOUBLE_EQ(c.p->rLifeF, c.lifeF) << c.what;
        EXPECT_DOUBLE_EQ(c.p->scaleX, c.scaleX) << c.what;
        EXPECT_DOUBLE_EQ(c.p->scaleY, c.scaleY) << c.what;
        EXPECT_DOUBLE_EQ(c.p->a, c.alpha) << c.what;
        EXPECT_DOUBLE_EQ(c.p->x, 1) << c.what;
    }
    // Played at the given speed, killed at the end.
    HParticle* fast = fx->playAnim(u"fxSpark", 0, 0, 1, 1, 2.5);
    EXPECT_DOUBLE_EQ(fast->animSpd, 2.5);
    fx->tmod = 2;
    for (int i = 0; i < 4; i++) fx->update();
    EXPECT_TRUE(fast->killed) << "four frames at 2.5 frames per step";
}

TEST_F(FxAnimations, AnimationsFromAtlasesLoadedOnDemand) {
    HSpriteBatch* batch = fx->createExternalBatch();
    HParticle* loop = fx->playDynamicAtlasAnim(batch, DynamicLoadAtlas::LevelFire, u"fxFire", 3, 4, -1, true, 45, 2);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->batch, batch);
    EXPECT_TRUE(loop->animLoop);
    EXPECT_DOUBLE_EQ(loop->rLifeF, 45);
    EXPECT_DOUBLE_EQ(loop->scaleX, -2);
    EXPECT_DOUBLE_EQ(fx->playDynamicAtlasAnim(batch, DynamicLoadAtlas::LevelFire, u"fxFire", 0, 0, 1, true, -5)->rLifeF, 0);
    EXPECT_DOUBLE_EQ(fx->playDynamicAtlasAnim(batch, DynamicLoadAtlas::LevelFire, u"fxFire", 0, 0, 1, false, 5)->rLifeF, 30)
        << "without loop the loop life is ignored";
    HParticle* rirad = fx->playRiradAnim(batch, u"fxRiradOrb", 0, 0, 1);
    ASSERT_NE(rirad, nullptr);
    EXPECT_FALSE(rirad->animLoop);
    HParticle* mama = fx->playMamaAnim(batch, u"fxMamaTickSpit", 0, 0, 1, 1, 2);
    ASSERT_NE(mama, nullptr);
    EXPECT_DOUBLE_EQ(mama->rLifeF, 90);
    EXPECT_DOUBLE_EQ(mama->animSpd, 2);
    // An atlas registry that knows nothing: no particle at all.
    rt::Int before = fx->pool->nalloc;
    Assets::dynamicAtlasByAtlasId = nullptr;
    EXPECT_EQ(fx->playMamaAnim(batch, u"fxMamaTickSpit", 0, 0, 1), nullptr);
    EXPECT_EQ(fx->playRiradAnim(batch, u"fxRiradOrb", 0, 0, 1), nullptr);
    EXPECT_EQ(fx->pool->nalloc, before);
}

TEST_F(FxAnimations, AMonstersAttackFlash) {
    HParticle* p = fx->playMobAttackAnim(48, 72, 1.2, 0.8, -1, u"fxEnemyHit");
    EXPECT_DOUBLE_EQ(p->x, 48);
    EXPECT_DOUBLE_EQ(p->y, 72);
    EXPECT_DOUBLE_EQ(p->r, 1);
    EXPECT_DOUBLE_EQ(p->g, 0);
    EXPECT_DOUBLE_EQ(p->b, 0);
    EXPECT_DOUBLE_EQ(p->scaleX, -1);
    EXPECT_DOUBLE_EQ(p->scaleY, 1);
    EXPECT_EQ(p->batch, (*fx->mobNormalSbGroup->getObjects())[0]);
    EXPECT_DOUBLE_EQ(p->rLifeF, 30);
    HParticle* q = fx->playMobAttackAnim(0, 0, 2, 2, 1, u"fxEnemyHit", 0x336699, 0.5);
    EXPECT_NEAR(q->g, 0x66 / 255.0, 1e-12);
    EXPECT_DOUBLE_EQ(q->scaleX, 1);
}

TEST_F(FxAnimations, AWeaponAnimationTakesItsLookFromTheWeaponsRow) {
    HSprite* owner = HSprite::create(Assets::fxWeapon, u"fxSlash", 0, main);
    HSprite* s = fx->playWeaponAnim(owner, json(R"({"fxId": "fxSlash", "animSpd": -2,
        "fxProps": {"fxOffset": [3, 4], "fxScale": [2, 0.5], "fxInnerColor": 16711680}})"),
                                    rt::String(), std::nullopt, std::nullopt, 1.5);
    EXPECT_EQ(s->parent, owner);
    EXPECT_EQ(s->groupName, u"fxSlash");
    EXPECT_DOUBLE_EQ(s->get_x(), 3);
    EXPECT_DOUBLE_EQ(s->get_y(), 4);
    EXPECT_DOUBLE_EQ(s->get_scaleX(), 2);
    EXPECT_DOUBLE_EQ(s->get_scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(s->pivot->centerFactorX, 0.5);
    EXPECT_DOUBLE_EQ(s->pivot->centerFactorY, 0.5);
    EXPECT_DOUBLE_EQ(played(s)->speed, 1.5) << "|animSpd| x 0.5 x the multiplier";
    EXPECT_FALSE(played(s)->reverse);
    EXPECT_TRUE(played(s)->killAfterPlay);
    auto* g = s->getShader<shader::GradientHiLo>();
    ASSERT_NE(g, nullptr);
    expectColour(g->hiColor__, 0xFF0000, "inner");
    expectColour(g->loColor__, 0xFF0000, "no outer anywhere: the inner colour");
    // Arguments win over the row; a row without props gives no offset, scale or tint.
    HSprite* t = fx->playWeaponAnim(nullptr, json(R"({"fxId": "fxSlash",
        "fxProps": {"fxInnerColor": 1, "fxOuterColor": 2}})"), u"fxArrowTrail", 0x00FF00);
    EXPECT_EQ(t->parent, nullptr) << "no owner sprite: detached";
    EXPECT_EQ(t->groupName, u"fxArrowTrail");
    EXPECT_DOUBLE_EQ(played(t)->speed, 0.5);
    auto* tg = t->getShader<shader::GradientHiLo>();
    ASSERT_NE(tg, nullptr);
    expectColour(tg->hiColor__, 0x00FF00, "inner argument");
    expectColour(tg->loColor__, 2, "outer of the row");
    HSprite* plain = fx->playWeaponAnim(owner, json(R"({"fxId": "fxSlash"})"));
    EXPECT_DOUBLE_EQ(plain->get_x(), 0);
    EXPECT_DOUBLE_EQ(plain->get_scaleX(), 1);
    EXPECT_EQ(plain->getShader<shader::GradientHiLo>(), nullptr);
}

TEST_F(FxAnimations, WeaponEffectsAndTimeKeeperAttacks) {
    HSprite* owner = HSprite::create(Assets::fxWeapon, u"fxSlash", 0, main);
    auto* offset = new rt::Array<rt::Int>({7});
    HSprite* back = fx->playWeaponFx(owner, u"fxSlash", -2, offset);
    EXPECT_TRUE(played(back)->reverse);
    EXPECT_DOUBLE_EQ(played(back)->speed, 1);
    EXPECT_DOUBLE_EQ(back->get_x(), 7);
    EXPECT_DOUBLE_EQ(back->get_y(), 0);
    EXPECT_EQ(back->getShader<shader::GradientHiLo>(), nullptr);
    HSprite* tinted = fx->playWeaponFx(owner, u"fxSlash", 1, nullptr, 0x0000FF, 0x000010);
    EXPECT_FALSE(played(tinted)->reverse);
    EXPECT_DOUBLE_EQ(played(tinted)->speed, 0.5);
    expectColour(tinted->getShader<shader::GradientHiLo>()->loColor__, 0x10, "outer");
    HSprite* tk = fx->playTimeKeeperAttack(owner, u"fxEnemyHit", 3);
    EXPECT_EQ(tk->lib, Assets::fxEnemy);
    EXPECT_EQ(played(tk)->plays, 3);
    EXPECT_DOUBLE_EQ(played(tk)->speed, 0.5);
    EXPECT_TRUE(played(tk)->killAfterPlay);
}
