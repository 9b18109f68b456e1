#include "sdl/Sdl.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "rt/Array.h"
#include "sdl/Event.h"
#include "support/Headless.h"

namespace {

SDL_Event sdlEvent(Uint32 type) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    return e;
}

SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e = sdlEvent(type);
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
}

SDL_Event text(const char* utf8) {
    SDL_Event e = sdlEvent(SDL_TEXTINPUT);
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

SDL_Event windowEvent(Uint8 sub) {
    SDL_Event e = sdlEvent(SDL_WINDOWEVENT);
    e.window.event = sub;
    return e;
}

// Codes of every event read, in order, from one processEvents call.
struct Pump {
    rt::Array<rt::Int>* codes = new rt::Array<rt::Int>();
    bool acceptQuit = true;
    bool run() {
        return sdl::Sdl::processEvents([this](sdl::Event* e) {
            codes->push(e->type);
            return acceptQuit;
        });
    }
};

}  // namespace

TEST(sdl_Sdl, TranslatesEveryEventTypeToItsCode) {
    struct Case {
        Uint32 type;
        rt::Int code;
    };
    const Case cases[] = {
        {SDL_QUIT, 0},
        {SDL_APP_TERMINATING, 400},
        {SDL_APP_LOWMEMORY, 401},
        {SDL_APP_WILLENTERFOREGROUND, 404},
        {SDL_DISPLAYEVENT, 6},
        {SDL_KEYDOWN, 7},
        {SDL_KEYUP, 8},
        {SDL_TEXTINPUT, 9},
        {SDL_MOUSEBUTTONDOWN, 3},
        {SDL_MOUSEBUTTONUP, 4},
        {SDL_MOUSEWHEEL, 5},
        {SDL_JOYAXISMOTION, 300},
        {SDL_JOYBALLMOTION, 301},
        {SDL_JOYHATMOTION, 302},
        {SDL_JOYBUTTONDOWN, 303},
        {SDL_JOYBUTTONUP, 304},
        {SDL_JOYDEVICEADDED, 305},
        {SDL_JOYDEVICEREMOVED, 306},
        {SDL_CONTROLLERAXISMOTION, 104},
        {SDL_CONTROLLERBUTTONDOWN, 102},
        {SDL_CONTROLLERBUTTONUP, 103},
        {SDL_CONTROLLERDEVICEADDED, 100},
        {SDL_CONTROLLERDEVICEREMOVED, 101},
        {SDL_FINGERDOWN, 200},
        {SDL_FINGERUP, 201},
        {SDL_FINGERMOTION, 202},
    };
    for (const Case& c : cases) {
        auto* e = new sdl::Event();
        e->type = -1;
        EXPECT_TRUE(sdl::Sdl::translate(sdlEvent(c.type), e)) << std::hex << c.type;
        EXPECT_EQ(e->type, c.code) << std::hex << c.type;
    }
    // Never reported: mouse motion, text editing, key-map changes, controller remaps.
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_TEXTEDITING, SDL_KEYMAPCHANGED, SDL_CONTROLLERDEVICEREMAPPED, SDL_SYSWMEVENT}) {
        auto* e = new sdl::Event();
        e->type = -1;
        EXPECT_FALSE(sdl::Sdl::translate(sdlEvent(type), e)) << std::hex << type;
        EXPECT_EQ(e->type, -1);
    }
}

TEST(sdl_Sdl, WindowSubEventsMapToStatesAndResizedIsDropped) {
    const Uint8 subs[] = {SDL_WINDOWEVENT_SHOWN,     SDL_WINDOWEVENT_HIDDEN,       SDL_WINDOWEVENT_EXPOSED,
                          SDL_WINDOWEVENT_MOVED,     SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_MINIMIZED,
                          SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_RESTORED,     SDL_WINDOWEVENT_ENTER,
                          SDL_WINDOWEVENT_LEAVE,     SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST,
                          SDL_WINDOWEVENT_CLOSE};
    for (rt::Int state = 0; state < 13; state++) {
        auto* e = new sdl::Event();
        ASSERT_TRUE(sdl::Sdl::translate(windowEvent(subs[state]), e));
        EXPECT_EQ(e->type, 6);
        EXPECT_EQ(e->state, state);
    }
    for (Uint8 dropped : {SDL_WINDOWEVENT_NONE, SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_TAKE_FOCUS,
                          SDL_WINDOWEVENT_HIT_TEST, SDL_WINDOWEVENT_ICCPROF_CHANGED}) {
        auto* e = new sdl::Event();
        EXPECT_FALSE(sdl::Sdl::translate(windowEvent(dropped), e)) << int(dropped);
    }
    // Any display change reads as a size change.
    auto* e = new sdl::Event();
    SDL_Event display = sdlEvent(SDL_DISPLAYEVENT);
    display.display.event = SDL_DISPLAYEVENT_ORIENTATION;
    ASSERT_TRUE(sdl::Sdl::translate(display, e));
    EXPECT_EQ(e->type, 6);
    EXPECT_EQ(e->state, 4);
}

TEST(sdl_Sdl, TouchCarriesPositionTimesTenThousandAndBothIdHalves) {
    auto* e = new sdl::Event();
    ASSERT_TRUE(sdl::Sdl::translate(finger(SDL_FINGERDOWN, 0.5f, 0.25f, 0x123456789ABCDEF0ll), e));
    EXPECT_EQ(e->type, 200);
    EXPECT_EQ(e->mouseX, 5000);
    EXPECT_EQ(e->mouseY, 2500);
    EXPECT_FLOAT_EQ(e->fingerX, 0.5f);
    EXPECT_FLOAT_EQ(e->fingerY, 0.25f);
    EXPECT_EQ(e->fingerIdHigh, 0x12345678);
    EXPECT_EQ(static_cast<rt::UInt>(e->fingerIdLow), 0x9ABCDEF0u);
    // Truncation toward zero.
    ASSERT_TRUE(sdl::Sdl::translate(finger(SDL_FINGERMOTION, 0.99995f, 0.0f, 1), e));
    EXPECT_EQ(e->type, 202);
    EXPECT_EQ(e->mouseX, 9999);
}

TEST(sdl_Sdl, TextCarriesOneCharacterOfUpToFourBytes) {
    struct Case {
        const char* utf8;
        rt::UInt keyCode;
    };
    for (Case c : {Case{"\xC3\xA9", 0xA9C3u}, Case{"a", 0x61u}, Case{"\xE2\x82\xAC", 0xAC82E2u},
                   Case{"\xF0\x9F\x98\x80", 0x80989FF0u}, Case{"", 0u}}) {
        auto* e = new sdl::Event();
        ASSERT_TRUE(sdl::Sdl::translate(text(c.utf8), e));
        EXPECT_EQ(e->type, 9);
        EXPECT_EQ(static_cast<rt::UInt>(e->keyCode), c.keyCode) << c.utf8;
    }
}

TEST(sdl_Sdl, WheelDeltaIsNegatedWhenFlipped) {
    auto* e = new sdl::Event();
    SDL_Event wheel = sdlEvent(SDL_MOUSEWHEEL);
    wheel.wheel.x = 1;
    wheel.wheel.y = 3;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    ASSERT_TRUE(sdl::Sdl::translate(wheel, e));
    EXPECT_EQ(e->mouseX, 1);
    EXPECT_EQ(e->mouseY, 3);
    EXPECT_EQ(e->wheelDelta, -3);
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    ASSERT_TRUE(sdl::Sdl::translate(wheel, e));
    EXPECT_EQ(e->wheelDelta, 3);
}

TEST(sdl_Sdl, RecordKeepsFieldsEarlierEventsLeft) {
    auto* e = new sdl::Event();
    SDL_Event down = sdlEvent(SDL_KEYDOWN);
    down.key.keysym.sym = SDLK_a;
    down.key.keysym.scancode = SDL_SCANCODE_A;
    down.key.repeat = 2;
    ASSERT_TRUE(sdl::Sdl::translate(down, e));
    EXPECT_TRUE(e->keyRepeat);
    SDL_Event up = sdlEvent(SDL_KEYUP);
    up.key.keysym.sym = SDLK_b;
    ASSERT_TRUE(sdl::Sdl::translate(up, e));
    EXPECT_EQ(e->type, 8);
    EXPECT_EQ(e->keyCode, SDLK_b);
    EXPECT_TRUE(e->keyRepeat);  // a key-up does not touch it

    SDL_Event pad = sdlEvent(SDL_CONTROLLERAXISMOTION);
    pad.caxis.which = 3;
    pad.caxis.axis = 2;
    pad.caxis.value = -32768;
    ASSERT_TRUE(sdl::Sdl::translate(pad, e));
    EXPECT_EQ(e->controller, 3);
    EXPECT_EQ(e->button, 2);
    EXPECT_EQ(e->value, -32768);
    EXPECT_EQ(e->keyCode, SDLK_b);
}

TEST(sdl_Sdl, BackgroundFlagFollowsLifeCycleEvents) {
    auto* e = new sdl::Event();
    struct Step {
        Uint32 type;
        bool after;
    };
    sdl::Sdl::inBackground = false;
    for (Step s : {Step{SDL_APP_WILLENTERBACKGROUND, true}, Step{SDL_APP_WILLENTERFOREGROUND, true},
                   Step{SDL_APP_DIDENTERFOREGROUND, false}, Step{SDL_APP_DIDENTERBACKGROUND, true},
                   Step{SDL_APP_DIDENTERFOREGROUND, false}}) {
        ASSERT_TRUE(sdl::Sdl::translate(sdlEvent(s.type), e));
        EXPECT_EQ(sdl::Sdl::inBackground, s.after) << std::hex << s.type;
    }
}

TEST(sdl_Sdl, PumpSkipsUnreadEventsAndStopsAtAnAcceptedQuit) {
    testsupport::startHeadlessSdl();
    // An empty queue: true, no call.
    Pump empty;
    EXPECT_TRUE(empty.run());
    EXPECT_EQ(empty.codes->length(), 0);

    for (SDL_Event e : {sdlEvent(SDL_MOUSEMOTION), windowEvent(SDL_WINDOWEVENT_RESIZED),
                        windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), sdlEvent(SDL_QUIT), sdlEvent(SDL_KEYDOWN)}) {
        SDL_Event copy = e;
        ASSERT_EQ(SDL_PushEvent(&copy), 1);
    }
    Pump first;
    EXPECT_FALSE(first.run());
    ASSERT_EQ(first.codes->length(), 2);
    EXPECT_EQ((*first.codes)[0], 6);  // only SIZE_CHANGED of the resize pair
    EXPECT_EQ((*first.codes)[1], 0);
    // The key-down behind the quit waits for the next pump.
    Pump second;
    EXPECT_TRUE(second.run());
    ASSERT_EQ(second.codes->length(), 1);
    EXPECT_EQ((*second.codes)[0], 7);

    // A handler that refuses the quit keeps the pump going.
    for (Uint32 type : {SDL_QUIT, SDL_KEYUP}) {
        SDL_Event e = sdlEvent(type);
        SDL_PushEvent(&e);
    }
    Pump refusing;
    refusing.acceptQuit = false;
    EXPECT_TRUE(refusing.run());
    EXPECT_EQ(refusing.codes->length(), 2);
}

TEST(sdl_Sdl, SecondInitSetsNothingAgain) {
    testsupport::startHeadlessSdl();
    SDL_SetHint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "0");
    SDL_SetHint("SDL_TOUCH_MOUSE_EVENTS", "1");
    sdl::Sdl::init();
    EXPECT_STREQ(SDL_GetHint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS"), "0");
    EXPECT_STREQ(SDL_GetHint("SDL_TOUCH_MOUSE_EVENTS"), "1");
    EXPECT_TRUE(sdl::Sdl::initDone);
    EXPECT_FALSE(sdl::Sdl::isWin32);
    EXPECT_NE(sdl::Sdl::event, nullptr);
}

TEST(sdl_Sdl, HighDpiFlagOnlyForNewerDevices) {
    struct Case {
        rt::String model;
        rt::Int flag;
    };
    for (const Case& c : {Case{u"iPhone 6", 0}, Case{u"Simulator", 0}, Case{u"iPad Mini 3", 0}, Case{u"iPod Touch", 0},
                          Case{u"iPhone 6S", 0x2000}, Case{u"iPhone Unknown", 0x2000}, Case{u"Unknown", 0x2000},
                          Case{u"iphone 6", 0x2000}})
        EXPECT_EQ(sdl::Sdl::highDpiFlagFor(c.model), c.flag) << c.model.toStdString();
}

TEST(sdl_Sdl, KeyboardLayoutFromTheQWYPositions) {
    struct Case {
        char q, w, y;
        const char16_t* layout;
    };
    for (Case c : {Case{'q', 'w', 'y', u"qwerty"}, Case{'a', 'z', 'y', u"azerty"}, Case{'q', 'w', 'z', u"qwertz"},
                   Case{'q', 'z', 'y', u"qzerty"}, Case{'a', 'w', 'y', u"unknown"}})
        EXPECT_EQ(sdl::Sdl::keyboardLayoutOf(c.q, c.w, c.y), rt::String::fromUnits(c.layout));
    // Only the low 8 bits of a symbol count.
    EXPECT_EQ(sdl::Sdl::keyboardLayoutOf(0x100 | 'q', 0x4000 | 'w', 'y'), rt::String(u"qwerty"));
    testsupport::startHeadlessSdl();
    EXPECT_EQ(sdl::Sdl::detectKeyboardLayout(), rt::String(u"unknown")) << "no keyboard to ask headless";
}

TEST(sdl_Sdl, ContextErrorNamesTheCardAndTheRequiredVersion) {
    EXPECT_EQ(sdl::Sdl::glContextErrorMessage(),
              rt::String(u"The application was unable to create an OpenGL context\nfor your Unknown video card.\n"
                         u"OpenGL 3.2+ is required, please update your driver."));
    auto* names = rt::Array<rt::String>::of({u" Mesa ", u"RDP Adapter", u"Mesa", u"Card B"});
    rt::Array<rt::String>* kept = sdl::Sdl::filterDevices(names);
    ASSERT_EQ(kept->length(), 2);
    EXPECT_EQ((*kept)[0], rt::String(u"Mesa"));
    EXPECT_EQ((*kept)[1], rt::String(u"Card B"));
    EXPECT_TRUE(sdl::Sdl::getDevices()->isEmpty());
}
