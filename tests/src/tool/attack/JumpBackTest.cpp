#include "tool/attack/JumpBack.h"

#include <gtest/gtest.h>

#include "en/Mob.h"
#include "src/tool/HelpersFixture.h"
#include "tool/mv/MobWalk.h"

TEST(tool_attack_JumpBack, HopsAwayFromWhereItFaces) {
    fixture::HelperLevel h;
    h.platform(0, 5, 20);
    en::Mob* m = h.mob(10, 5);
    m->init();
    auto* walk = dynamic_cast<tool::mv::MobWalk*>(m->move);
    ASSERT_NE(walk, nullptr);
    auto* row = new rt::DynRecord();
    row->set(u"radius", rt::Dyn(2));
    auto* props = new rt::DynRecord();
    props->set(u"distance", rt::Dyn(3));
    props->set(u"speed", rt::Dyn(1));
    row->set(u"props", rt::Dyn(props));
    tool::attack::JumpBack* a = tool::attack::JumpBack::create(u"jumpBack", m);
    a->initWithInfo(row);
    EXPECT_EQ(a->getArea(0)->getAnchorX(), (m->cx + m->xr) * 24);
    EXPECT_EQ(a->getArea(0)->widPx, 96);
    a->execute();
    ASSERT_NE(walk->curJump, nullptr);
    EXPECT_EQ(walk->curJump->tx, (10 + 0.5 - 3) * 24);
}
