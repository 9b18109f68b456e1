// 10,000 alpha-blended 32 x 32 textured quads a frame at 1280 x 720, drawn two ways in the same
// run: through the engine and its GL ES driver (one sprite-batch-like vertex buffer rewritten
// each frame and drawn with one call), and through SDL2's own renderer with its GLES2 back end
// (one SDL_RenderCopy per quad, batching on). Each frame clears, draws, presents and waits for
// the GPU (Mesa's software renderer headless), so the times are whole frames. The engine's
// benchmark reports its frame time, SDL's frame time and their ratio (below 1: the engine is
// faster) and the collector bytes the engine's frame allocates.
#include <SDL.h>
#include <gc/gc.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "g2d/BlendMode.h"
#include "g3d/Buffer.h"
#include "g3d/Engine.h"
#include "g3d/impl/GlDriver.h"
#include "g3d/impl/MemoryManager.h"
#include "g3d/mat/Pass.h"
#include "g3d/mat/Texture.h"
#include "g3d/shader/Buffers.h"
#include "g3d/shader/ShaderBuffers.h"
#include "gcore/Pixels.h"
#include "gcore/Window.h"
#include "gsl/AllocParam.h"
#include "gsl/Ast.h"
#include "gsl/RuntimeShader.h"
#include "rt/Clock.h"
#include "rt/Gc.h"
#include "sdl/GL.h"
#include "sdl/Sdl.h"
#include "sdl/Window.h"

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr int QUADS = 10000;
constexpr int SIZE = 32;

// Where quad i is in a frame: spread over the screen, moving a little each frame.
void place(int i, int frame, int& x, int& y) {
    x = (i * 37 + frame * 3) % (WIDTH - SIZE);
    y = (i * 53 + frame * 2) % (HEIGHT - SIZE);
}

// A 32 x 32 RGBA picture with soft alpha, the same for both renderers.
std::uint8_t* picture() {
    static std::uint8_t px[SIZE * SIZE * 4];
    for (int y = 0; y < SIZE; y++)
        for (int x = 0; x < SIZE; x++) {
            std::uint8_t* p = px + (y * SIZE + x) * 4;
            p[0] = static_cast<std::uint8_t>(x * 8);
            p[1] = static_cast<std::uint8_t>(y * 8);
            p[2] = 160;
            p[3] = static_cast<std::uint8_t>(((x ^ y) & 8) ? 255 : 128);
        }
    return px;
}

// -- the engine --

gsl::RuntimeShaderData* half(bool vertex, rt::String code, rt::Int params, bool texture) {
    auto* d = new gsl::RuntimeShaderData();
    d->vertex = vertex;
    d->code = code;
    d->data = new gsl::ShaderData();
    d->paramsSize = params;
    if (texture) {
        d->textures = new gsl::AllocParam(u"texture", 0, 1, 0, gsl::Type::TSampler2D());
        d->texturesCount = 1;
    }
    return d;
}

struct EngineScene : rt::Object {
    g3d::Engine* engine = nullptr;
    gsl::RuntimeShader* shader = nullptr;
    g3d::shader::Buffers* buffers = nullptr;
    g3d::mat::Pass* pass = nullptr;
    g3d::Buffer* quads = nullptr;
    rt::Array<float>* vertices = nullptr;
    int frame = 0;

    void setup(g3d::Engine* e) {
        engine = e;
        shader = new gsl::RuntimeShader();
        shader->id = gsl::RuntimeShader::UID++;
        shader->vertex = half(true,
                              u"#version 300 es\nprecision highp float;\nin vec2 position;\nin vec2 uv;\n"
                              u"uniform vec4 vertexParams[1];\nout vec2 vuv;\n"
                              u"void main() { vuv = uv; gl_Position = vec4(position * vertexParams[0].xy + "
                              u"vertexParams[0].zw, 0., 1.); }\n",
                              1, false);
        auto* vec2 = gsl::Type::TVec(2, gsl::VecType::VFloat);
        shader->vertex->data->vars->push(new gsl::TVar(1, u"position", vec2, gsl::VarKind::Input));
        shader->vertex->data->vars->push(new gsl::TVar(2, u"uv", vec2, gsl::VarKind::Input));
        shader->fragment = half(false,
                                u"#version 300 es\nprecision highp float;\nin vec2 vuv;\n"
                                u"uniform sampler2D fragmentTextures[1];\nlayout(location=0) out vec4 OUTPUT0;\n"
                                u"void main() { OUTPUT0 = texture(fragmentTextures[0], vuv); }\n",
                                0, true);
        auto* tex = new g3d::mat::Texture(SIZE, SIZE);
        tex->uploadPixels(new gcore::Pixels(SIZE, SIZE, rt::Bytes::ofData(picture(), SIZE * SIZE * 4), gcore::PixelFormat::RGBA));
        tex->set_filter(g3d::mat::Filter::Nearest);
        buffers = new g3d::shader::Buffers(shader);
        float map[] = {2.0f / WIDTH, -2.0f / HEIGHT, -1, 1};
        for (int i = 0; i < 4; i++) buffers->vertex->params->set(i, map[i]);
        buffers->fragment->tex->set(0, tex);
        pass = new g3d::mat::Pass(u"sprites");
        pass->set_culling(g3d::mat::Face::None);
        pass->depth(false, g3d::mat::Compare::Always);
        pass->setBlendMode(g2d::BlendMode::Alpha);
        quads = new g3d::Buffer(QUADS * 4, 4, {g3d::BufferFlag::Quads, g3d::BufferFlag::RawFormat, g3d::BufferFlag::Dynamic});
        vertices = new rt::Array<float>(QUADS * 16);
    }

    // The frame's vertices, as a sprite batch writes them: x, y, u, v per corner.
    void fill() {
        float* v = vertices->begin();
        for (int i = 0; i < QUADS; i++) {
            int x, y;
            place(i, frame, x, y);
            float x0 = static_cast<float>(x), y0 = static_cast<float>(y), x1 = x0 + SIZE, y1 = y0 + SIZE;
            float q[16] = {x0, y0, 0, 0, x1, y0, 1, 0, x0, y1, 0, 1, x1, y1, 1, 1};
            std::memcpy(v + i * 16, q, sizeof q);
        }
    }

    void render(g3d::Engine* e) {
        fill();
        quads->uploadVector(vertices, 0, QUADS * 4);
        e->selectShader(shader);
        e->selectMaterial(pass);
        for (rt::Int which = 0; which < 3; which++) e->uploadShaderBuffers(buffers, which);
        e->renderBuffer(quads, e->mem->quadIndexes, 2);
        frame++;
    }
};

// -- SDL's renderer --

struct SdlScene {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int frame = 0;

    bool setup() {
        // Asking for a driver by name turns batching off unless it is asked for too.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        window = SDL_CreateWindow("SDL renderer", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_OPENGL);
        if (!window) return false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) return false;
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengles2") != 0) return false;
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, SIZE, SIZE);
        if (!texture) return false;
        SDL_UpdateTexture(texture, nullptr, picture(), SIZE * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return true;
    }

    void draw() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < QUADS; i++) {
            SDL_Rect dst{0, 0, SIZE, SIZE};
            place(i, frame, dst.x, dst.y);
            SDL_RenderCopy(renderer, texture, nullptr, &dst);
        }
    }

    void render() {
        draw();
        SDL_RenderPresent(renderer);
        sdl::GL::finish();  // SDL's context is current after its present
        frame++;
    }
};

// Both renderers live for the whole run, each with its own context. Held in memory the
// collector scans but never frees.
struct World {
    bool ok = false;
    const char* error = "";
    g3d::Engine* engine = nullptr;
    sdl::Window* gameWindow = nullptr;
    EngineScene* scene = nullptr;
    SdlScene sdlScene;
    double sdlFrameSeconds = 0;  // measured by the SDL benchmark, or on demand

    void frameEngine() {
        SDL_GL_MakeCurrent(gameWindow->win, gameWindow->glctx);
        engine->render(scene);
        engine->driver->present();
        sdl::GL::finish();
    }
    void frameSdl() { sdlScene.render(); }

    // Both draw their first frame; the pictures must agree, or the times compare different work.
    bool samePicture() {
        SDL_GL_MakeCurrent(gameWindow->win, gameWindow->glctx);
        engine->render(scene);
        rt::Bytes* ours = engine->driver->captureRenderBuffer(WIDTH, HEIGHT);
        sdlScene.draw();
        auto* theirs = static_cast<std::uint8_t*>(rt::gcAllocAtomic(WIDTH * HEIGHT * 4));
        bool read = SDL_RenderReadPixels(sdlScene.renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, theirs, WIDTH * 4) == 0;
        SDL_RenderPresent(sdlScene.renderer);
        sdlScene.frame++;
        if (!read) return false;
        int differing = 0;
        for (int i = 0; i < WIDTH * HEIGHT; i++)
            for (int c = 0; c < 3; c++)
                if (std::abs(ours->get(i * 4 + c) - theirs[i * 4 + c]) > 2) {
                    differing++;
                    break;
                }
        return differing <= WIDTH * HEIGHT / 1000;
    }
};

World* world() {
    static World* w = nullptr;
    if (w) return w;
    w = new (rt::gcAllocRoot(sizeof(World))) World();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    sdl::Sdl::init();
    // The game's window first: it takes a context of its own only when none is current.
    gcore::Window::inst = new gcore::Window(u"engine", WIDTH, HEIGHT);
    w->gameWindow = gcore::Window::inst->window;
    if (!w->gameWindow || !w->gameWindow->glctx) {
        w->error = "no GL ES context for the engine";
        return w;
    }
    w->gameWindow->set_vsync(false);
    sdl::Window::setFrameRateLimit(0);
    w->engine = new g3d::Engine();
    w->engine->onCreate(false);
    w->engine->backgroundColor = static_cast<rt::Int>(0xFF000000);
    w->scene = new EngineScene();
    w->scene->setup(w->engine);
    if (!w->sdlScene.setup()) {
        w->error = "SDL's GLES2 renderer is not available";
        return w;
    }
    if (!w->samePicture()) {
        w->error = "the engine and SDL's renderer drew different pictures";
        return w;
    }
    w->ok = true;
    return w;
}

double timeFrames(World* w, void (World::*frame)(), int n) {
    double start = rt::Clock::stamp();
    for (int i = 0; i < n; i++) (w->*frame)();
    return (rt::Clock::stamp() - start) / n;
}

void BM_SdlRenderCopy10000Quads(benchmark::State& state) {
    World* w = world();
    if (!w->ok) {
        state.SkipWithError(w->error);
        return;
    }
    w->frameSdl();  // warm: shaders, batches
    double start = rt::Clock::stamp();
    for (auto _ : state) w->frameSdl();
    w->sdlFrameSeconds = (rt::Clock::stamp() - start) / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = w->sdlFrameSeconds * 1000;
}
BENCHMARK(BM_SdlRenderCopy10000Quads)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Engine10000Quads(benchmark::State& state) {
    World* w = world();
    if (!w->ok) {
        state.SkipWithError(w->error);
        return;
    }
    w->frameEngine();  // warm: program link, buffer placement
    std::size_t bytes = GC_get_total_bytes();
    double start = rt::Clock::stamp();
    for (auto _ : state) w->frameEngine();
    double engineFrame = (rt::Clock::stamp() - start) / static_cast<double>(state.iterations());
    // The frame path allocates nothing from the collector (expected 0).
    state.counters["gc_bytes_per_frame"] =
        static_cast<double>(GC_get_total_bytes() - bytes) / static_cast<double>(state.iterations());
    // SDL's time from its own benchmark of this run; measured here when it was filtered out.
    if (w->sdlFrameSeconds <= 0) {
        w->frameSdl();
        w->sdlFrameSeconds = timeFrames(w, &World::frameSdl, 5);
    }
    state.counters["frame_ms"] = engineFrame * 1000;
    state.counters["sdl_frame_ms"] = w->sdlFrameSeconds * 1000;
    state.counters["ratio_engine_to_sdl"] = engineFrame / w->sdlFrameSeconds;
    state.counters["draw_calls"] = w->engine->drawCalls;
}
BENCHMARK(BM_Engine10000Quads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
