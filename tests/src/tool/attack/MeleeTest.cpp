#include "tool/attack/Melee.h"

#include <gtest/gtest.h>

#include "en/Mob.h"
#include "src/tool/HelpersFixture.h"
#include "tool/Cooldown.h"
#include "tool/Team.h"

namespace {

rt::DynRecord* meleeRow(double radius, double power) {
    auto* row = new rt::DynRecord();
    row->set(u"id", rt::Dyn(rt::String(u"hit")));
    row->set(u"radius", rt::Dyn(radius));
    row->set(u"power", rt::Dyn(power));
    row->set(u"charge", rt::Dyn(5.0 / 60));
    row->set(u"coolDown", rt::Dyn(1));
    return row;
}

}  // namespace

TEST(tool_attack_Melee, RadiusOneIsOneCircleTouchingTheFront) {
    fixture::HelperLevel h;
    en::Mob* m = h.mob(5, 5);
    tool::attack::Melee* a = tool::attack::Melee::create(u"hit", m);
    a->initWithInfo(meleeRow(1, 3));
    ASSERT_EQ(a->areas->length(), 1);
    tool::Area* c = a->getArea(0);
    EXPECT_TRUE(c->isCircle);
    EXPECT_EQ(c->widPx, 48);
    EXPECT_EQ(c->getAnchorX(), (m->cx + m->xr) * 24 + 24);
    EXPECT_EQ(a->fxAnim.toStdString(), "trackerAtkFx/fxTrackerAtk");
}

TEST(tool_attack_Melee, TheBlowHitsTheOpponentInFront) {
    fixture::HelperLevel h;
    h.level->initTeams();
    en::Mob* m = h.mob(5, 5);
    m->_infos = new rt::DynRecord();
    Entity* hero = h.entity(6, 5);
    hero->initLife(100);
    for (auto [e, team] : {std::pair<Entity*, tool::Team*>{m, h.level->teamMob}, {hero, h.level->teamHero}}) {
        e->_team = team;
        e->_targetable = true;
        team->addMember(e);
    }
    m->aTarget = hero;
    m->cd->setS(tool::Cooldown::key(u"onGroundRecent"), 100);
    tool::attack::Melee* a = tool::attack::Melee::create(u"hit", m);
    a->useMobSkillInfos(meleeRow(1, 7));
    a->initWithInfo(meleeRow(1, 7));
    for (int i = 0; i < 6; i++) a->update();
    EXPECT_EQ(hero->life, 93);
    EXPECT_EQ(a->coolDownF, 60 - 1);  // the cooldown counts the execution frame too
}
