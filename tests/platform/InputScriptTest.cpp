#include "platform/InputScript.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "gcore/Window.h"
#include "rt/Error.h"

using platform::InputScript;

namespace {

// A game of three actions, bound to Return, the down arrow and nothing.
struct FakeGame {
    FakeGame() {
        InputScript::actionNamed = [](const rt::String& n) -> rt::Int {
            if (n == rt::String(u"VALIDATE")) return 14;
            if (n == rt::String(u"DOWN")) return 12;
            if (n == rt::String(u"MAP")) return 9;
            return -1;
        };
        InputScript::keyOfAction = [](rt::Int a) -> rt::Int { return a == 14 ? 13 : a == 12 ? 40 : -1; };
        InputScript::actionName = [](rt::Int a) { return rt::String::ofInt(a); };
    }
};

std::string errorOf(const char16_t* text) {
    try {
        InputScript::parse(rt::String::fromUnits(text));
    } catch (const rt::Error& e) {
        return e.message().toStdString();
    }
    return "";
}

}  // namespace

TEST(platform_InputScript, ReadsEventsSkippingCommentsAndBlankLines) {
    FakeGame game;
    InputScript* s = InputScript::parse(u"# title screen\n\n10 DOWN +\n12\tDOWN   -\r\n12 VALIDATE +\n");
    ASSERT_EQ(s->events->length(), 3);
    EXPECT_EQ((*s->events)[0]->frame, 10);
    EXPECT_EQ((*s->events)[0]->action, 12);
    EXPECT_TRUE((*s->events)[0]->down);
    EXPECT_EQ((*s->events)[1]->frame, 12);
    EXPECT_FALSE((*s->events)[1]->down);
    EXPECT_EQ((*s->events)[2]->action, 14);
}

TEST(platform_InputScript, RefusesMistakesNamingTheLine) {
    FakeGame game;
    struct Case { const char16_t* text; const char* message; };
    for (Case c : {Case{u"10 DOWN", "line 1: expected"},
                   Case{u"1 DOWN +\nten DOWN +", "line 2: the frame must be a whole number from 1, not ten"},
                   Case{u"0 DOWN +", "line 1: the frame must be a whole number from 1, not 0"},
                   Case{u"5 DOWN +\n4 DOWN -", "line 2: frame 4 comes before the frame above it"},
                   Case{u"5 FLY +", "line 1: unknown action FLY"},
                   Case{u"5 DOWN x", "line 1: the last word must be + (press) or - (release), not x"}})
        EXPECT_NE(errorOf(c.text).find(c.message), std::string::npos) << errorOf(c.text);
    EXPECT_THROW(InputScript::load(u"/nonexistent/script.txt"), rt::Error);
}

TEST(platform_InputScript, NativeSymbolsReadBackAsTheirKeyCodes) {
    gcore::Window::initChars();
    for (rt::Int code : {13, 40, 37, 65, 112, 27, 32})
        EXPECT_EQ(gcore::Window::keyCodeOf(InputScript::nativeSymbolOf(code)), code) << code;
}

TEST(platform_InputScript, FeedsEachFrameItsKeyEventsOnce) {
    FakeGame game;
    gcore::Window::initChars();
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    InputScript* s = InputScript::parse(u"2 DOWN +\n3 DOWN -\n3 VALIDATE +\n");
    auto drain = [] {
        std::vector<SDL_Event> got;
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYUP) == 1) got.push_back(e);
        return got;
    };
    s->feed(1);
    EXPECT_TRUE(drain().empty());
    s->feed(2);
    auto two = drain();
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0].type, SDL_KEYDOWN);
    EXPECT_EQ(gcore::Window::keyCodeOf(two[0].key.keysym.sym), 40);
    s->feed(3);
    auto three = drain();
    ASSERT_EQ(three.size(), 2u);
    EXPECT_EQ(three[0].type, SDL_KEYUP);
    EXPECT_EQ(three[1].type, SDL_KEYDOWN);
    EXPECT_EQ(gcore::Window::keyCodeOf(three[1].key.keysym.sym), 13);
    s->feed(3);  // already fed
    EXPECT_TRUE(drain().empty());
    // An action with no key stops the run with a clear error.
    InputScript* unbound = InputScript::parse(u"1 MAP +");
    EXPECT_THROW(unbound->feed(1), rt::Error);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
