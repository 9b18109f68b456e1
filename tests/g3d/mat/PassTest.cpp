#include "g3d/mat/Pass.h"

#include <gtest/gtest.h>

#include "g2d/BlendMode.h"
#include "gsl/Globals.h"
#include "gsl/Shader.h"
#include "gsl/ShaderList.h"

namespace {

using g2d::BlendMode;
using g3d::mat::Pass;

gsl::Shader* shader(rt::Int priority) {
    auto* s = new gsl::Shader();
    s->setPriority(priority);
    return s;
}

// The shaders of a list by priority, e.g. "-1 0 5".
rt::String priorities(gsl::ShaderList* l) {
    rt::String out = u"";
    for (gsl::ShaderList* n = l; n; n = n->next) {
        if (n != l) out += u" ";
        out += rt::String::ofInt(n->s->priority);
    }
    return out;
}

}  // namespace

TEST(g3d_mat_Pass, StateBitsFollowEverySetter) {
    auto* p = new Pass(u"default");
    EXPECT_EQ(p->bits, 0x40435);
    EXPECT_EQ(p->colorMask, 15);
    EXPECT_EQ(p->passId, gsl::Globals::allocID(u"default"));

    struct Case {
        BlendMode mode;
        rt::Int bits;
    };
    for (Case c : {Case{BlendMode::Alpha, 0x1898B5}, Case{BlendMode::None, 0x40435},
                   Case{BlendMode::Add, 0x80B5}, Case{BlendMode::AlphaAdd, 0x181835},
                   Case{BlendMode::Sub, 0x48080B5}, Case{BlendMode::Max, 0x9044475},
                   Case{BlendMode::Min, 0x6C44475}, Case{BlendMode::Multiply, 0x54575}}) {
        p->setBlendMode(c.mode);
        EXPECT_EQ(p->bits, c.bits) << static_cast<int>(c.mode);
    }
    p->setBlendMode(BlendMode::Sub);
    EXPECT_EQ(p->bits & 0xFC00000, 0x4800000);  // both operations ReverseSub
    EXPECT_EQ(p->blendOp, g3d::mat::Operation::ReverseSub);
    EXPECT_EQ(p->blendAlphaDst, g3d::mat::Blend::One);

    // Each setter changes its own bits only.
    rt::Int before = p->bits;
    p->set_culling(g3d::mat::Face::Both);
    p->depth(false, g3d::mat::Compare::GreaterEqual);
    EXPECT_EQ(p->bits, (before & ~0x3F) | 3 | 0 << 2 | 5 << 3);
    p->set_blendSrc(g3d::mat::Blend::SrcAlphaSaturate);
    EXPECT_EQ(p->bits >> 6 & 15, 14);
    EXPECT_EQ(p->bits >> 14 & 15, 2);  // the alpha source is untouched
}

TEST(g3d_mat_Pass, ShadersKeepPriorityOrder) {
    auto* p = new Pass(u"list");
    gsl::Shader* a = p->addShader(shader(5));
    p->addShader(shader(-1));
    gsl::Shader* zero = p->addShader(shader(0));
    gsl::Shader* late = p->addShader(shader(0));  // before the earlier one of equal priority
    EXPECT_EQ(priorities(p->shaders), u"-1 0 0 5");
    EXPECT_EQ(p->shaders->next->s, late);
    EXPECT_EQ(p->shaders->next->next->s, zero);
    EXPECT_TRUE(p->removeShader(a));
    EXPECT_FALSE(p->removeShader(a));
    EXPECT_TRUE(p->removeShader(p->shaders->s));
    EXPECT_EQ(priorities(p->shaders), u"0 0");
}

TEST(g3d_mat_Pass, AChildSharesItsParentsCurrentShaders) {
    auto* parent = new Pass(u"parent");
    parent->addShader(shader(1));
    auto* child = new Pass(u"child", nullptr, parent);
    EXPECT_EQ(priorities(child->getShadersRec()), u"1");  // no shaders of its own

    child->addShader(shader(-5));
    EXPECT_EQ(priorities(child->getShadersRec()), u"-5 1");

    parent->addShader(shader(0));  // the parent's list has a new head
    EXPECT_EQ(priorities(child->getShadersRec()), u"-5 0 1");
    EXPECT_EQ(priorities(parent->shaders), u"0 1");

    auto* grandChild = new Pass(u"grandChild", nullptr, child);
    grandChild->addShader(shader(-9));
    parent->addShader(shader(-1));
    EXPECT_EQ(priorities(grandChild->getShadersRec()), u"-9 -5 -1 0 1");
}
