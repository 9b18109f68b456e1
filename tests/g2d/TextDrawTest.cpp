// Plain texts drawn on the GPU in the sample pixel font.
#include "g2d/Text.h"

#include "g2d/TextDrawFixture.h"

using namespace textdraw;

TEST_F(g2d_TextDraw, GlyphsLandOnWholePixelsInTheTextColour) {
    auto* hi = place(g2d::Text::create(font("fonts/exported/pixel_6.fnt"), scene), u"HI", 4, 4);
    hi->set_textColor(0xFF0000);
    // A and V are kerned by one pixel: V's left column lands on the A's spacing.
    place(g2d::Text::create(font("fonts/exported/pixel_6.fnt"), scene), u"AV", 4, 20);
    place(g2d::Text::create(font("fonts/exported/pixel_12.fnt"), scene), u"I", 40, 4);
    gcore::Pixels* p = shot();
    expectNear(at(p, 4, 4), CLEAR, "the line's top row");
    expectNear(at(p, 4, 5), RED, "H top-left");
    expectNear(at(p, 5, 5), CLEAR, "H hollow");
    expectNear(at(p, 5, 7), RED, "H bar");
    expectNear(at(p, 6, 9), RED, "H bottom-right");
    expectNear(at(p, 7, 5), CLEAR, "H's spacing");
    expectNear(at(p, 8, 5), CLEAR, "letter spacing");
    expectNear(at(p, 9, 5), RED, "I top-left, at 3 + 1 + 1");
    expectNear(at(p, 9, 6), CLEAR, "I stem only");
    expectNear(at(p, 10, 6), RED, "I stem");
    expectNear(at(p, 8, 21), WHITE, "V's left column, pulled back one pixel");
    expectNear(at(p, 9, 21), CLEAR, "V hollow");
    expectNear(at(p, 10, 21), WHITE, "V's right column");
    expectNear(at(p, 11, 21), CLEAR, "past V");
    expectNear(at(p, 40, 6), WHITE, "doubled I top-left, two pixels down");
    expectNear(at(p, 45, 7), WHITE, "doubled I top-right");
    expectNear(at(p, 40, 8), CLEAR, "doubled I, second row");
    expectNear(at(p, 42, 8), WHITE, "doubled I stem");
    expectNear(at(p, 40, 5), CLEAR, "above the doubled I");
}

TEST_F(g2d_TextDraw, WrappedCentredLinesAndADropShadow) {
    auto* t = place(g2d::Text::create(font("fonts/exported/pixel_6.fnt"), scene), u"HI HI", 2, 2);
    t->set_maxWidth(20);
    t->set_textAlign(g2d::Align::Center);  // "HI" is 9 + 1 wide: (20 - 10) / 2 = 5
    auto* s = place(g2d::Text::create(font("fonts/exported/pixel_6.fnt"), scene), u"I", 30, 30);
    s->dropShadow = g2d::Text::DropShadow{2, 2, 0x0000FF, 1};
    auto* half = place(g2d::Text::create(font("fonts/exported/pixel_6.fnt"), scene), u"I", 50, 30);
    half->dropShadow = g2d::Text::DropShadow{0, 4, 0x0000FF, 0.5};
    gcore::Pixels* p = shot();
    expectNear(at(p, 7, 3), WHITE, "first line's H, centred");
    expectNear(at(p, 6, 3), CLEAR, "left of the first line");
    expectNear(at(p, 7, 11), WHITE, "second line's H, one line lower");
    expectNear(at(p, 16, 11), CLEAR, "the dropped space left nothing");
    expectNear(at(p, 30, 31), WHITE, "text over its shadow");
    expectNear(at(p, 32, 33), BLUE, "shadow, 2 right and 2 down");
    expectNear(at(p, 31, 33), WHITE, "the text's stem drawn over the shadow");
    expectNear(at(p, 34, 33), BLUE, "shadow's right end");
    expectNear(at(p, 35, 33), CLEAR, "past the shadow");
    expectNear(at(p, 50, 39), {0, 0, 128, 128}, "half-alpha shadow under nothing");
    expectNear(at(p, 50, 31), WHITE, "its text keeps full alpha");
}

TEST_F(g2d_TextDraw, ATextWithoutFontShowsAMagentaSquare) {
    auto* t = g2d::Text::create(nullptr, scene);
    t->setPosition(40, 40);
    gcore::Pixels* p = shot();
    expectNear(at(p, 40, 40), MAGENTA, "top-left");
    expectNear(at(p, 55, 55), MAGENTA, "bottom-right");
    expectNear(at(p, 56, 56), CLEAR, "past it");
}
