#include <gtest/gtest.h>

#include "g2d/Drawable.h"
#include "shader/GlowKey.h"
#include "tool/AnimationTrack.h"
#include "tool/DrawableExtender.h"

TEST(tool_AnimationTrack, AnchorsOfAFrameAndPastTheEnd) {
    auto* track = new rt::Array<rt::Int>({10, 11, 12, 20, 21, 22, 30, 31});
    struct Case {
        rt::Int frame, x, y;
    };
    for (Case c : {Case{0, 10, 11}, Case{1, 20, 21}, Case{2, 30, 31}, Case{3, 0, 0}, Case{-1, 0, 0}}) {
        EXPECT_EQ(tool::AnimationTrack::x(track, c.frame), c.x) << c.frame;
        EXPECT_EQ(tool::AnimationTrack::y(track, c.frame), c.y) << c.frame;
    }
}

TEST(tool_DrawableExtender, AGlowShaderIsAddedOnce) {
    auto* d = g2d::Drawable::create();
    shader::GlowKey* first = tool::DrawableExtender::getOrCreateShader_shader_GlowKey(d);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tool::DrawableExtender::getOrCreateShader_shader_GlowKey(d), first);
    rt::Int glows = 0;
    for (gsl::ShaderList* l = d->shaders; l; l = l->next) glows += dynamic_cast<shader::GlowKey*>(l->s) ? 1 : 0;
    EXPECT_EQ(glows, 1);
    // A drawable that already has one keeps it.
    auto* other = g2d::Drawable::create();
    auto* own = new shader::GlowKey();
    other->addShader(own);
    EXPECT_EQ(tool::DrawableExtender::getOrCreateShader_shader_GlowKey(other), own);
}
