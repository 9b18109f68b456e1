// The KTX textures the reader produces upload as they are on the headless GL ES driver (Mesa):
// ETC2 is accepted, PVRTC is not, which is why the sample pack and fixtures use ETC2. SDL and GL
// are reached through dlopen so that the engine's tests need no window library at link time.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include "gcore/ImageFixtures.h"
#include "gcore/fmt/ktx/Data.h"
#include "gcore/fmt/ktx/Reader.h"
#include "gcore/fmt/ktx/Tools.h"
#include "rt/BytesInput.h"

namespace {

// The few SDL entry points the test needs, looked up at run time.
struct Sdl {
    void* lib = nullptr;
    int (*Init)(Uint32) = nullptr;
    void (*Quit)() = nullptr;
    int (*GL_SetAttribute)(SDL_GLattr, int) = nullptr;
    SDL_Window* (*CreateWindow)(const char*, int, int, int, int, Uint32) = nullptr;
    void (*DestroyWindow)(SDL_Window*) = nullptr;
    SDL_GLContext (*GL_CreateContext)(SDL_Window*) = nullptr;
    void (*GL_DeleteContext)(SDL_GLContext) = nullptr;
    void* (*GL_GetProcAddress)(const char*) = nullptr;
    const char* (*GetError)() = nullptr;

    bool open() {
        lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW);
        if (!lib) return false;
        auto sym = [&](auto& f, const char* name) { f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(lib, name)); };
        sym(Init, "SDL_Init"), sym(Quit, "SDL_Quit"), sym(GL_SetAttribute, "SDL_GL_SetAttribute");
        sym(CreateWindow, "SDL_CreateWindow"), sym(DestroyWindow, "SDL_DestroyWindow");
        sym(GL_CreateContext, "SDL_GL_CreateContext"), sym(GL_DeleteContext, "SDL_GL_DeleteContext");
        sym(GL_GetProcAddress, "SDL_GL_GetProcAddress"), sym(GetError, "SDL_GetError");
        return Init && GL_CreateContext && GL_GetProcAddress;
    }
};

using GenTextures = void (*)(GLsizei, GLuint*);
using BindTexture = void (*)(GLenum, GLuint);
using CompressedTexImage2D = void (*)(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei, const void*);
using GetError = GLenum (*)();

// Uploads every level of a KTX file; the GL error after the uploads.
GLenum upload(Sdl& sdl, rt::Bytes* ktx, GLenum internalFormat) {
    auto gen = reinterpret_cast<GenTextures>(sdl.GL_GetProcAddress("glGenTextures"));
    auto bind = reinterpret_cast<BindTexture>(sdl.GL_GetProcAddress("glBindTexture"));
    auto compressed = reinterpret_cast<CompressedTexImage2D>(sdl.GL_GetProcAddress("glCompressedTexImage2D"));
    auto error = reinterpret_cast<GetError>(sdl.GL_GetProcAddress("glGetError"));
    while (error() != GL_NO_ERROR) {
    }
    auto* data = (new gcore::fmt::ktx::Reader(new rt::BytesInput(ktx)))->read();
    GLuint tex = 0;
    gen(1, &tex);
    bind(GL_TEXTURE_2D, tex);
    for (rt::Int level = 0; level < data->numberOfMipmapLevels; level++) {
        auto* m = gcore::fmt::ktx::Tools::getMipData(data, level);
        GLsizei size = static_cast<GLsizei>(vvtest::etc2Size(m->width, m->height));
        compressed(GL_TEXTURE_2D, level, internalFormat, m->width, m->height, 0, size, m->face->data());
    }
    return error();
}

}  // namespace

TEST(gcore_fmt_ktx_Reader, Etc2TexturesUploadOnTheHeadlessDriverAndPvrtcIsRefused) {
    Sdl sdl;
    if (!sdl.open()) GTEST_SKIP() << "no SDL2 library";
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(sdl.Init(SDL_INIT_VIDEO), 0) << sdl.GetError();
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* win = sdl.CreateWindow("ktx", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(win, nullptr) << sdl.GetError();
    SDL_GLContext ctx = sdl.GL_CreateContext(win);
    ASSERT_NE(ctx, nullptr) << sdl.GetError();

    vvtest::KtxSpec etc2;
    etc2.levels = 4;  // 8x8 down to 1x1
    EXPECT_EQ(upload(sdl, vvtest::makeKTX(etc2), 0x9274), static_cast<GLenum>(GL_NO_ERROR));
    vvtest::KtxSpec pvrtc;
    pvrtc.glInternalFormat = 0x8C02;
    EXPECT_NE(upload(sdl, vvtest::makeKTX(pvrtc), 0x8C02), static_cast<GLenum>(GL_NO_ERROR));

    sdl.GL_DeleteContext(ctx);
    sdl.DestroyWindow(win);
    sdl.Quit();
}
