#pragma once
// A live 800 x 600 scene with the event router, the key state and a manual clock, fed with native
// events through the engine window as the platform would feed them, one frame at a time.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "g2d/Font.h"
#include "g2d/FontChar.h"
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g3d/RecordingDriver.h"
#include "gcore/Key.h"
#include "gcore/SceneEvents.h"
#include "gcore/Timer.h"
#include "gcore/Window.h"
#include "rt/Clock.h"
#include "sdl/Event.h"

namespace textinput {

// Native key symbols.
constexpr rt::Int BACKSPACE = 8;
constexpr rt::Int ENTER = 13;
constexpr rt::Int ESCAPE = 27;
constexpr rt::Int DELETE = 127;
constexpr rt::Int RIGHT = (1 << 30) | 79;
constexpr rt::Int LEFT = (1 << 30) | 80;
constexpr rt::Int DOWN = (1 << 30) | 81;
constexpr rt::Int UP = (1 << 30) | 82;
constexpr rt::Int HOME = (1 << 30) | 74;
constexpr rt::Int END = (1 << 30) | 77;
constexpr rt::Int KP_ENTER = (1 << 30) | 88;
constexpr rt::Int LCTRL = (1 << 30) | 224;
constexpr rt::Int LSHIFT = (1 << 30) | 225;

// Printable ASCII advances 10 and draws an 8 x 10 box; the space advances 5. Nothing else.
inline g2d::Font* font10() {
    auto* f = new g2d::Font(u"fonts/test_10.fnt", 10);
    f->lineHeight = 12;
    f->baseLine = 9;
    for (int c = 33; c < 127; c++) f->glyphs->set(c, new g2d::FontChar(new g2d::Tile(nullptr, 0, 0, 8, 10, 0, 1), 10));
    f->glyphs->set(32, new g2d::FontChar(new g2d::Tile(nullptr, 0, 0, 0, 0), 5));
    return f;
}

class LiveScene : public testing::Test, public g3d::test::EngineFixture {
protected:
    void SetUp() override {
        gcore::Window::initChars();
        gcore::Timer::frameCount = 0;
        gcore::Key::initialize();
        rt::Clock::setManual(1000);
        scene = new g2d::Scene();
        events = new gcore::SceneEvents(gcore::Window::inst);
        events->addScene(scene);
        scene->onAdd();
    }
    void TearDown() override {
        gcore::Key::dispose();
        rt::Clock::setReal();
        gcore::Window::inst = nullptr;
    }

    static void native(rt::Int type, rt::Int code, rt::Int x = 0, rt::Int y = 0) {
        auto* e = new sdl::Event();
        e->type = type;
        if (type == 3 || type == 4)
            e->button = code;
        else
            e->keyCode = code;
        e->mouseX = x;
        e->mouseY = y;
        gcore::Window::inst->onEvent(e);
    }
    // One frame: the sync pass (hit tests read its transforms), then delivery of what the pump
    // queued.
    void frame() {
        gcore::Timer::frameCount++;
        scene->ctx->start();
        scene->sync(scene->ctx);
        events->checkEvents();
    }
    void down(rt::Int sym) { native(7, sym); }
    void up(rt::Int sym) { native(8, sym); }
    // A key pressed and let go within one frame.
    void press(rt::Int sym) {
        down(sym);
        up(sym);
        frame();
    }
    void pressWith(rt::Int modifier, rt::Int sym) {
        down(modifier);
        press(sym);
        up(modifier);
        frame();
    }
    // Each character as the platform sends typing: a key down, its text, a key up.
    void type(const std::string& s) {
        for (unsigned char c : s) {
            rt::Int sym = c >= 'A' && c <= 'Z' ? c + 32 : c;
            down(sym);
            native(9, c);
            up(sym);
        }
        frame();
    }
    // Text of one code point given as its UTF-8 bytes packed little-endian.
    void typeBytes(rt::Int bytes) {
        native(9, bytes);
        frame();
    }
    void push(rt::Int x, rt::Int y) {
        native(3, 1, x, y);
        frame();
    }
    void release(rt::Int x, rt::Int y) {
        native(4, 1, x, y);
        frame();
    }
    void move(rt::Int x, rt::Int y) {
        native(1, 0, x, y);
        frame();
    }

    g2d::Scene* scene = nullptr;
    gcore::SceneEvents* events = nullptr;
};

}  // namespace textinput
