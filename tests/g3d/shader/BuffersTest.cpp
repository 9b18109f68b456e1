#include "g3d/shader/Buffers.h"

#include <gtest/gtest.h>

#include "gsl/RuntimeShader.h"

namespace {

gsl::RuntimeShaderData* half(rt::Int globals, rt::Int params, rt::Int textures, rt::Int buffers) {
    auto* d = new gsl::RuntimeShaderData();
    d->globalsSize = globals;
    d->paramsSize = params;
    d->texturesCount = textures;
    d->bufferCount = buffers;
    return d;
}

}  // namespace

TEST(g3d_shader_Buffers, SizedForBothHalvesOfAProgram) {
    auto* s = new gsl::RuntimeShader();
    s->vertex = half(2, 3, 0, 0);
    s->fragment = half(0, 1, 2, 1);
    auto* b = new g3d::shader::Buffers(s);
    EXPECT_EQ(b->vertex->globals->length(), 8);
    EXPECT_EQ(b->vertex->params->length(), 12);
    EXPECT_EQ(b->vertex->tex->length(), 0);
    EXPECT_EQ(b->vertex->buffers, nullptr);
    EXPECT_EQ(b->fragment->params->length(), 4);
    EXPECT_EQ(b->fragment->tex->length(), 2);
    EXPECT_EQ(b->fragment->tex->get(1), nullptr);
    ASSERT_NE(b->fragment->buffers, nullptr);
    EXPECT_EQ(b->fragment->buffers->length(), 1);
}

TEST(g3d_shader_ShaderBuffers, GrowNeverShrinks) {
    auto* b = new g3d::shader::ShaderBuffers(half(1, 4, 1, 0));
    (*b->params)[3] = 7;
    b->grow(half(0, 1, 0, 0));
    EXPECT_EQ(b->globals->length(), 4);
    EXPECT_EQ(b->params->length(), 16);
    EXPECT_EQ((*b->params)[3], 7);
    EXPECT_EQ(b->buffers, nullptr);
    b->grow(half(3, 5, 2, 2));
    EXPECT_EQ(b->globals->length(), 12);
    EXPECT_EQ(b->params->length(), 20);
    EXPECT_EQ(b->tex->length(), 2);
    ASSERT_NE(b->buffers, nullptr);
    EXPECT_EQ(b->buffers->length(), 2);
    b->grow(half(0, 0, 0, 3));
    EXPECT_EQ(b->buffers->length(), 3);
}
