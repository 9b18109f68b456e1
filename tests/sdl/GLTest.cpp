#include "sdl/GL.h"

#include <gtest/gtest.h>

#include "sdl/Window.h"
#include "support/Headless.h"

namespace {

constexpr rt::Int GL_VERTEX_SHADER = 0x8B31;
constexpr rt::Int GL_TIMEOUT_EXPIRED = 0x911B;
constexpr rt::Int GL_WAIT_FAILED = 0x911D;

}  // namespace

TEST(sdl_GL, LiveObjectsAreCountedByKindFromCreationToDeletion) {
    testsupport::startHeadlessSdl();
    testsupport::resetEngine();
    auto* w = new sdl::Window(u"gl objects", 64, 64);
    ASSERT_NE(w->glctx, nullptr);
    using sdl::GL;
    struct Case {
        const char* kind;
        rt::Int GL::Live::*field;
        rt::UInt (*create)();
        void (*remove)(rt::UInt);
    };
    const Case cases[] = {
        {"buffer", &GL::Live::buffers, &GL::createBuffer, &GL::deleteBuffer},
        {"texture", &GL::Live::textures, &GL::createTexture, &GL::deleteTexture},
        {"renderbuffer", &GL::Live::renderbuffers, &GL::createRenderbuffer, &GL::deleteRenderbuffer},
        {"program", &GL::Live::programs, &GL::createProgram, &GL::deleteProgram},
        {"shader", &GL::Live::shaders, [] { return GL::createShader(GL_VERTEX_SHADER); }, &GL::deleteShader},
    };
    for (const Case& c : cases) {
        GL::Live before = GL::live;
        rt::UInt a = c.create(), b = c.create();
        EXPECT_EQ(GL::live.*c.field, before.*c.field + 2) << c.kind;
        EXPECT_EQ(GL::live.total(), before.total() + 2) << c.kind;
        c.remove(a);
        c.remove(0);  // GL ignores name 0: nothing was deleted
        EXPECT_EQ(GL::live.*c.field, before.*c.field + 1) << c.kind;
        c.remove(b);
        EXPECT_EQ(GL::live.total(), before.total()) << c.kind;
    }

    // A fence counts until it is deleted; a wait on it ends once the GPU has passed it.
    GL::Live before = GL::live;
    void* fence = GL::fenceSync();
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(GL::live.fences, before.fences + 1);
    rt::Int waited = GL::clientWaitSync(fence, 1000000000);
    EXPECT_NE(waited, GL_TIMEOUT_EXPIRED);
    EXPECT_NE(waited, GL_WAIT_FAILED);
    GL::deleteSync(fence);
    GL::deleteSync(nullptr);
    EXPECT_EQ(GL::live.fences, before.fences);
    w->destroy();
}
