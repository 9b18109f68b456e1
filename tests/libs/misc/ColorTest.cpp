#include "libs/misc/Color.h"

#include <gtest/gtest.h>

using libs::misc::Color;
using libs::misc::Rgb;

namespace {

Rgb rgb(rt::Int c) { return Rgb{(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF}; }

}  // namespace

TEST(libs_misc_Color, InterpolateRoundsHalvesUp) {
    struct Case {
        rt::Int a, b;
        rt::Float t;
        rt::Int expected;
    };
    for (Case c : {Case{0x000000, 0xFFFFFF, 0.5, 0x808080}, Case{0x102030, 0x102030, 0.3, 0x102030},
                   Case{0xFF0000, 0x0000FF, 0.25, 0xBF0040}, Case{0x000000, 0xFFFFFF, 0, 0},
                   Case{0x000000, 0xFFFFFF, 1, 0xFFFFFF}}) {
        EXPECT_EQ(Color::interpolateInt(c.a, c.b, c.t), c.expected) << std::hex << c.a << " " << c.b;
    }
    // Red is the whole upper part: an alpha byte is carried through the blend, unmasked.
    EXPECT_EQ(Color::interpolateInt(0x01000000, 0x01000000, 0.5), 0x01000000);
}

TEST(libs_misc_Color, Hue) {
    struct Case {
        rt::Int c;
        rt::Float delta;
        rt::Int expected;
    };
    for (Case c : {Case{0x808080, 0.3, 0x808080}, Case{0xFF0000, 0.5, 0x00FFFF}, Case{0xFF0000, -0.5, 0xFF0000},
                   Case{0xFF0000, 1.0 / 3, 0x00FF00}, Case{0x00FF00, 2, 0xFF0000}, Case{0x0000FF, 0, 0x0000FF},
                   Case{0xFF00FF, -0.5, 0x00FF00}}) {  // magenta's hue wraps to 5/6 first
        EXPECT_EQ(Color::hue(rgb(c.c), c.delta), rgb(c.expected)) << std::hex << c.c << " by " << c.delta;
    }
}

TEST(libs_misc_Color, Brightness) {
    struct Case {
        rt::Int c;
        rt::Float delta;
        rt::Int expected;
    };
    for (Case c : {Case{0xFF0000, 0.5, 0xFF8080}, Case{0x808080, -1, 0x000000}, Case{0x800000, 0.25, 0xC00000},
                   Case{0x000000, 0.5, 0x808080}, Case{0xFF0000, 2, 0xFFFFFF}, Case{0x808080, 0, 0x808080},
                   Case{0xFF0000, -0.5, 0x800000}}) {
        EXPECT_EQ(Color::brightnessInt(c.c, c.delta), c.expected) << std::hex << c.c << " by " << c.delta;
        EXPECT_EQ(Color::brightness(rgb(c.c), c.delta), rgb(c.expected));
    }
}

TEST(libs_misc_Color, CapSaturationAndValue) {
    struct Case {
        rt::Int c;
        rt::Float maxS, maxV;
        rt::Int expected;
    };
    for (Case c : {Case{0xFF0000, 1, 0.5, 0x800000}, Case{0xFF0000, 0, 1, 0xFFFFFF}, Case{0xFF0000, 0.5, 1, 0xFF8080},
                   Case{0x336699, 1, 1, 0x336699}, Case{0xFFFFFF, 1, 0.5, 0x808080}}) {
        EXPECT_EQ(Color::capInt(c.c, c.maxS, c.maxV), c.expected) << std::hex << c.c;
    }
}

TEST(libs_misc_Color, WhiteIsFullChannels) {
    EXPECT_EQ(Color::WHITE, (Rgb{255, 255, 255}));
}
