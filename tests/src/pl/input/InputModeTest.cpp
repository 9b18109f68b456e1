#include "pl/input/InputMode.h"

#include <gtest/gtest.h>

using pl::input::InputMode;
using pl::input::ModeFlags;

TEST(pl_input_InputMode, AStoredWordStandsForTheSwipeAndFloatingPadSwitches) {
    EXPECT_EQ(InputMode::_new(std::nullopt), 20);
    EXPECT_EQ(InputMode::_new(0), 20);
    EXPECT_EQ(InputMode::_new(-3), 20);
    EXPECT_EQ(InputMode::_new(6), 6);
    struct Case {
        rt::Int word;
        bool swipe, floating;
    };
    const Case cases[] = {
        {20, false, true},      // the default: floating pad in both modes
        {2 | 4, true, true},    // normal mode: its own bits
        {2 | 16, true, false},  // the automatic mode's bits do not count without AUTO
        {1 | 2 | 4, false, false},
        {1 | 8, true, false},   // AUTO: the automatic mode's bits count
        {1 | 16, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputMode::swipeDodge(c.word), c.swipe) << c.word;
        EXPECT_EQ(InputMode::floatingPad(c.word), c.floating) << c.word;
    }
    rt::Int w = InputMode::set(0, ModeFlags::AUTO_SWIPE);
    EXPECT_EQ(w, 8);
    EXPECT_TRUE(InputMode::has(w, ModeFlags::AUTO_SWIPE));
    EXPECT_EQ(InputMode::unset(w, ModeFlags::AUTO_SWIPE), 0);
}
