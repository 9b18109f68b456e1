// Damage numbers and rising texts over entities: what they show, where the next one lands, how
// many live at once and how long they stay.
#include "ui/PopDamage.h"

#include <cmath>

#include "AttackData.h"
#include "en/Hero.h"
#include "g2d/Flow.h"
#include "libs/Process.h"
#include "rt/Num.h"
#include "src/EntityFixture.h"
#include "shader/ColorLerpText.h"
#include "shader/NightcallText.h"
#include "tool/InventItem.h"
#include "tool/InventItemKind.h"
#include "ui/PopText.h"
#include "ui/popd/PopDamageCtt.h"
#include "ui/popd/PopDamageNightcall.h"
#include "ui/Text.h"

namespace {

class ui_PopDamage : public entitytest::EntityOnLevel {
protected:
    void SetUp() override {
        EntityOnLevel::SetUp();
        ui::PopDamage::popDamageCount = 0;
    }
    static AttackData* hit(double dmg, DamageType type = DamageType::Physical, HitResult r = HitResult::Normal) {
        auto* a = AttackData::_create(nullptr, rt::Dyn(dmg));  // environment damage
        a->rawFinalDmg = dmg;
        a->dmgType = type;
        a->hitResult = r;
        return a;
    }
    // Frames of the whole process forest until p is disposed (at most `max`).
    static int framesUntilGone(libs::Process* p, int max = 400) {
        for (int f = 1; f <= max; f++) {
            libs::Process::updateAll(1);
            if (p->destroyed) return f;
        }
        return -1;
    }
};

TEST_F(ui_PopDamage, NumberIsScaledCappedRoundedAndMarkedForBonuses) {
    struct Case {
        double dmg, cap, bonus;
        const char* shown;
    };
    for (Case c : {Case{12.5, -1, 0, "13"}, Case{12.5, 10, 0, "10"}, Case{12.4, -1, 0, "12"},
                   Case{12.5, -1, 0.1, "13+"}, Case{8, 20, 0, "8"}}) {
        AttackData* a = hit(c.dmg);
        a->finalDmgCap = c.cap;
        a->dmgBonusMul = c.bonus;
        EXPECT_EQ(ui::PopDamage::textOf(a), rt::String::fromUtf8(c.shown)) << c.dmg << " " << c.cap;
    }
}

TEST_F(ui_PopDamage, ColourByKindGoldForCriticalRedOnTheHero) {
    en::Hero* hero = en::Hero::create(level, 3, 3);
    struct Case {
        DamageType t;
        HitResult r;
        Entity* target;
        rt::Int colour;
    };
    for (Case c : {Case{DamageType::Fire, HitResult::Critical, e, 0xFFBF00}, Case{DamageType::Fire, HitResult::Normal, e, 0xFF6B24},
                   Case{DamageType::BleedExplosion, HitResult::Normal, e, 0xDB534A},
                   Case{DamageType::ElectricityOverflow, HitResult::Normal, e, 0xB687E9},
                   Case{DamageType::Physical, HitResult::Normal, e, 0xCDD9E0},
                   Case{DamageType::Fall, HitResult::Normal, hero, 0xFF0000}})
        EXPECT_EQ(ui::PopDamage::colorOf(c.target, hit(1, c.t, c.r)), c.colour) << static_cast<int>(c.t);
    auto* crit = ui::PopDamage::create(e, hit(3, DamageType::Fire, HitResult::Critical), 0);
    EXPECT_TRUE(crit->text->big);
    EXPECT_EQ(crit->text->textColor, 0xFFBF00);
    EXPECT_TRUE(ui::PopDamage::create(e, hit(3, DamageType::BleedExplosion), 0)->text->big);
    EXPECT_FALSE(ui::PopDamage::create(e, hit(3), 0)->text->big);
}

TEST_F(ui_PopDamage, FiveQuickHitsLandOnFiveLines) {
    std::vector<double> lines;
    for (int i = 0; i < 6; i++) {
        rt::Int n = level->uiProcesses->length();
        e->popDamage(hit(4));
        auto* p = dynamic_cast<ui::PopDamage*>(level->uiProcesses->get(n));
        ASSERT_NE(p, nullptr);
        lines.push_back(p->flow->get_y());
    }
    EXPECT_EQ(lines, (std::vector<double>{0, 9, -9, 18, -18, 0}));
}

TEST_F(ui_PopDamage, AtMostSixtyFourAliveAtOnce) {
    ui::PopDamage* first = nullptr;
    for (int i = 0; i < 64; i++) {
        ui::PopDamage* p = ui::PopDamage::create(e, hit(1), 0);
        ASSERT_NE(p, nullptr) << i;
        if (!first) first = p;
    }
    EXPECT_EQ(ui::PopDamage::create(e, hit(1), 0), nullptr);
    EXPECT_EQ(ui::PopDamage::popDamageCount, 64);
    first->destroy();
    libs::Process::updateAll(1);
    EXPECT_EQ(ui::PopDamage::popDamageCount, 63);
    EXPECT_NE(ui::PopDamage::create(e, hit(1), 0), nullptr);
}

TEST_F(ui_PopDamage, HeroNumbersStayTwiceAsLongAndRepeatedHitsFadeSooner) {
    en::Hero* hero = en::Hero::create(level, 3, 3);
    int monster = framesUntilGone(ui::PopDamage::create(e, hit(1), 0));
    int onHero = framesUntilGone(ui::PopDamage::create(hero, hit(1), 0));
    // 350 + 450 ms, then 2 x (600 + 600) ms, at 60 frames a second.
    EXPECT_NEAR(monster, 48, 2);
    EXPECT_NEAR(onHero, 144, 2);
    e->cd->setS(tool::Cooldown::key(u"recentDmgPop"), 0.3);
    int again = framesUntilGone(ui::PopDamage::create(e, hit(1), 0));
    EXPECT_NEAR(again, 0.6 * 48, 2);
}

TEST_F(ui_PopDamage, StaysOnThePointOfTheHit) {
    ui::PopDamage* p = ui::PopDamage::create(e, hit(1), 0);
    e->cx += 3;
    libs::Process::updateAll(1);
    EXPECT_EQ(p->root->get_x(), p->startIGX);
    EXPECT_EQ(p->startIGX, 5.5 * 24);
    EXPECT_EQ(p->root->get_y(), 6 * 24 - e->hei);
}

TEST_F(ui_PopDamage, TextOfTenLettersFadesAfterOnePointSevenSeconds) {
    ui::PopText* t = e->popText(u"0123456789", 0xFFFFFF);
    ASSERT_NE(t, nullptr);
    for (int f = 0; f < 100; f++) libs::Process::updateAll(1);
    EXPECT_EQ(t->text->alpha, 1);
    EXPECT_FALSE(t->destroyed);
    EXPECT_NEAR(framesUntilGone(t) + 100, 132, 2);
    EXPECT_EQ(level->uiProcesses->length(), 0);
}

TEST_F(ui_PopDamage, NightcallCopiesFanOutBehindTheNumber) {
    auto* p = ui::popd::PopDamageNightcall::create(e, hit(7, DamageType::Fire, HitResult::Critical), 0, std::nullopt,
                                                   new ui::CustomFont(u"numbers", u"nightcall"));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->textLayer->length(), 5);
    // The deepest copy first, the number itself last.
    EXPECT_EQ(p->flow->children->get(0), p->textLayer->get(4));
    EXPECT_EQ(p->flow->children->get(5), p->text);
    for (rt::Int i = 0; i < 5; i++) {
        ui::Text* c = p->textLayer->get(i);
        EXPECT_EQ(c->rawText, p->text->rawText);
        EXPECT_TRUE(c->isMedieval);  // a critical hit
        EXPECT_FALSE(c->big);
        EXPECT_EQ(c->getShader<shader::NightcallText>()->depth__, i);
    }
    libs::Process::updateAll(1);  // jiggle 1.15: offsets int((i + 1) x 0.5 x sin 1.15)
    const double want[] = {0, 0, 1, 1, 2};
    for (rt::Int i = 0; i < 5; i++) {
        EXPECT_EQ(p->textLayer->get(i)->get_x(), p->text->get_x() + want[i]) << i;
        EXPECT_EQ(p->textLayer->get(i)->get_y(), p->text->get_y() + want[i]) << i;
    }
}

TEST_F(ui_PopDamage, CttNumberFlashesWhiteAndIsThrownInAnArc) {
    auto* p = ui::popd::PopDamageCtt::create(e, hit(7), 0, true, new ui::CustomFont(u"numbers", u"ctt"));
    ASSERT_NE(p, nullptr);
    EXPECT_GE(p->dy, 2.9);
    EXPECT_LT(p->dy, 3.5);
    EXPECT_GE(std::abs(p->dx), 1.1);
    auto* flash = p->text->getShader<shader::ColorLerpText>();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->baseColor__->x, 1);  // from red (the flag)
    EXPECT_EQ(flash->baseColor__->y, 0);
    double y0 = p->flow->get_y(), dy = p->dy;
    libs::Process::updateAll(1);
    EXPECT_EQ(p->flow->get_y(), y0 - rt::toInt(dy - 0.18));  // rises by its slowed speed
    EXPECT_EQ(p->flow->get_scaleY(), 1);                     // no vertical pop
    for (int f = 0; f < 30; f++) {
        level->tw->update(1);
        libs::Process::updateAll(1);
    }
    EXPECT_EQ(flash->lerpPos__, 1);  // white after 0.4 s
}

TEST_F(ui_PopDamage, DiverseDeckItemsShowTheCttStyle) {
    AttackData* a = hit(5);
    a->sourceItem = new tool::InventItem();
    a->sourceItem->kind = new tool::InventItemKind(tool::InventItemKind::Kind::Talisman, u"DiverseDeckCatalyst");
    a->addTag(AttackTag::AlwaysCritical);
    e->popDamage(a);
    auto* p = dynamic_cast<ui::popd::PopDamageCtt*>(level->uiProcesses->last());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->text->getShader<shader::ColorLerpText>()->baseColor__->x, 1);  // flashes from red
    e->popDamage(hit(5));
    EXPECT_EQ(dynamic_cast<ui::popd::PopDamageCtt*>(level->uiProcesses->last()), nullptr);
}

TEST_F(ui_PopDamage, LevelWithoutInterfaceShowsNothing) {
    pr::Level* bare = pr::Level::create();
    Entity* x = Entity::create(bare, 1, 1);
    EXPECT_EQ(ui::PopDamage::create(x, hit(1), 0), nullptr);
    EXPECT_EQ(ui::PopText::create(x, u"hi", 0xFFFFFF, 0), nullptr);
    bare->disposeImmediately();
}

}  // namespace
