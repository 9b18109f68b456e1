// The 2D scene graph, headless, end to end: an application builds a scene of bitmaps, a sprite
// batch, a mask and a clickable area; the frame loop draws it for 60 frames; a mouse click is
// pushed into SDL's queue as a person's click would arrive, travels through the window, the
// scene-event router and the hit test to the area, whose handler recolours a bitmap; the last
// frame's pixels are read back and checked. The process status tells the result: 0 when every
// check held.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "g2d/Bitmap.h"
#include "g2d/Interactive.h"
#include "g2d/Mask.h"
#include "g2d/Scene.h"
#include "g2d/SpriteBatch.h"
#include "g2d/BatchElement.h"
#include "g2d/Tile.h"
#include "g3d/Engine.h"
#include "g3d/Vector.h"
#include "g3d/impl/Driver.h"
#include "gcore/App.h"
#include "gcore/MainEvent.h"
#include "gcore/MainLoop.h"
#include "gcore/System.h"
#include "gcore/Timer.h"
#include "gcore/Window.h"
#include "nativeui/UI.h"
#include "rt/Bytes.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Gc.h"

namespace {

constexpr rt::Int FRAMES = 60;
constexpr rt::Int CLICK_FRAME = 20;
constexpr rt::Float FRAME_STEP = 1.0 / 60.0;

[[noreturn]] void fail(const char* what) { throw rt::Error(rt::String(u"scene demo: ") + rt::String::fromUtf8(what)); }

class SceneApp : public gcore::App {
public:
    void init() override {
        gcore::System::lockFPS(60);
        engine->backgroundColor = static_cast<rt::Int>(0xFF000000);
        s2d->setFixedSize(engine->width / 4, engine->height / 4);  // 4 window pixels a scene unit
        red = g2d::Bitmap::create(g2d::Tile::fromColor(0xFFFFFF, 20, 20), s2d);
        red->color->set(1, 0, 0, 1);  // a white tile tinted red
        red->setPosition(10, 10);
        auto* mask = g2d::Mask::create(30, 30, s2d);
        mask->setPosition(60, 10);
        auto* batch = g2d::SpriteBatch::create(g2d::Tile::fromColor(0x00FF00, 1, 1), mask);
        for (int i = 0; i < 5; i++) {
            auto* e = batch->alloc(g2d::Tile::fromColor(0x00FF00, 10, 10));
            e->x = i * 12;  // the last ones fall outside the mask
        }
        auto* area = g2d::Interactive::create(20, 20, s2d);
        area->setPosition(10, 10);
        SceneApp* self = this;
        area->onClick = [self](gcore::Event*) {
            self->clicks++;
            self->red->color->set(0, 0, 1, 1);  // the click shows as blue
        };
    }

    void update(rt::Float dt) override {
        updates++;
        if (updates == CLICK_FRAME) {
            // Scene (15, 15) is window pixel (60, 60).
            for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                SDL_Event ev{};
                ev.type = type;
                ev.button.button = SDL_BUTTON_LEFT;
                ev.button.x = 60;
                ev.button.y = 60;
                ev.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
                SDL_PushEvent(&ev);
            }
        }
        if (updates == FRAMES) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }

    // The scene pixel (x, y) of the last frame, as 0xRRGGBB (the buffer's rows go top down).
    rt::Int at(rt::Bytes* px, rt::Int x, rt::Int y) {
        rt::Int wx = x * 4 + 1, wy = y * 4 + 1;
        const std::uint8_t* p = px->data() + (wy * engine->width + wx) * 4;
        return p[0] << 16 | p[1] << 8 | p[2];
    }

    void mainLoop() override {
        gcore::App::mainLoop();
        if (updates != FRAMES) return;
        rt::Bytes* px = engine->driver->captureRenderBuffer(engine->width, engine->height);
        if (clicks != 1) fail("the click did not reach the area once");
        if (at(px, 12, 12) != 0x0000FF) fail("the clicked bitmap is not blue");
        if (at(px, 31, 12) != 0) fail("the bitmap is larger than its tile");
        if (at(px, 62, 12) != 0x00FF00) fail("the first batch element is missing");
        if (at(px, 86, 12) != 0x00FF00) fail("the third batch element is not clipped at the mask's edge");
        if (at(px, 91, 12) != 0) fail("the mask does not clip the batch");
        std::printf("scene demo: %d frames, 1 click, %dx%d scene units checked\n", FRAMES, s2d->width, s2d->height);
        std::fflush(stdout);
    }

    g2d::Bitmap* red = nullptr;
    rt::Int updates = 0;
    rt::Int clicks = 0;
};

}  // namespace

int main() {
    rt::init();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    gcore::System::classInit();
    nativeui::UI::initRoot();
    rt::Clock::setManual(1.0);
    gcore::MainLoop::add([] { rt::Clock::advance(FRAME_STEP); }, std::numeric_limits<rt::Int>::max())->isBlocking =
        false;
    new SceneApp();
    gcore::MainLoop::runEventLoop();
    std::fprintf(stderr, "scene demo: the main loop returned\n");
    return 3;
}
