#include <gtest/gtest.h>

#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/String.h"

TEST(rt_core, Smoke) {
    rt::String s = u"héllo";
    EXPECT_EQ(s.length(), 5);
    auto* a = rt::Array<rt::String>::of({u"a", u"b"});
    a->push(s);
    EXPECT_EQ(rt::join(a, u","), rt::String(u"a,b,héllo"));
    auto* m = new rt::Map<rt::String, rt::Int>();
    m->set(u"x", 1);
    EXPECT_EQ(m->get(u"x"), 1);
    rt::Fn<rt::Int(rt::Int)> f = [m](rt::Int v) { return v + m->get(u"x"); };
    EXPECT_EQ(f(2), 3);
}
