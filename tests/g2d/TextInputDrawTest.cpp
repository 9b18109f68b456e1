// Text fields drawn on the GPU in the sample pixel font: selection, caret, blinking, clipping and
// scrolling. "H" advances 5 with the letter spacing, "I" too.
#include "g2d/TextInput.h"

#include "g2d/Mask.h"
#include "g2d/TextDrawFixture.h"

using namespace textdraw;

namespace {

constexpr Rgba SELECTION = {0x33, 0x99, 0xFF, 255};

class g2d_TextInputDraw : public g2d_TextDraw {
protected:
    g2d::TextInput* field(const char16_t* s, rt::Float x, rt::Float y) {
        auto* f = place(g2d::TextInput::create(font("fonts/exported/pixel_6.fnt"), scene), s, x, y);
        f->focus();  // the caret at the end
        return f;
    }
};

}  // namespace

TEST_F(g2d_TextInputDraw, TheSelectionLiesUnderTheTextAndTheCaretBlinks) {
    auto* f = field(u"HI", 4, 4);
    ASSERT_EQ(f->calcTextWidth(u"H"), 5);
    ASSERT_EQ(f->calcTextWidth(u"HI"), 10);
    f->selectionRange = g2d::TextInput::Selection{0, 1};
    gcore::Pixels* p = shot();
    expectNear(at(p, 4, 5), WHITE, "H over the selection");
    expectNear(at(p, 5, 5), SELECTION, "H hollow: the selection shows");
    expectNear(at(p, 8, 4), SELECTION, "the selection covers the whole line, spacing included");
    expectNear(at(p, 8, 11), SELECTION, "down to the line height");
    expectNear(at(p, 8, 12), CLEAR, "below the line");
    expectNear(at(p, 9, 6), CLEAR, "I is not selected");
    expectNear(at(p, 14, 6), WHITE, "caret after the text, two pixels down");
    expectNear(at(p, 14, 11), WHITE, "caret as high as the font size");
    expectNear(at(p, 14, 5), CLEAR, "above the caret");
    expectNear(at(p, 14, 12), CLEAR, "below the caret");
    expectNear(at(p, 15, 8), CLEAR, "the caret is one pixel wide");
    // Half a second shown, half a second hidden.
    f->cursorBlink = 0.6;
    p = shot();
    expectNear(at(p, 14, 8), CLEAR, "hidden in the second half");
    f->cursorBlink = 1.0;
    p = shot();
    expectNear(at(p, 14, 8), WHITE, "shown again");
    // A selection that reaches the end covers the caret's column too.
    f->selectionRange = g2d::TextInput::Selection{1, 1};
    f->selectionSize = 0;
    f->cursorBlink = 0.6;
    p = shot();
    expectNear(at(p, 13, 8), SELECTION, "last column of the I's advance");
    expectNear(at(p, 14, 8), SELECTION, "the caret's column");
    expectNear(at(p, 15, 8), CLEAR, "past it");
    expectNear(at(p, 8, 8), CLEAR, "H is no longer selected");
}

TEST_F(g2d_TextInputDraw, AFixedWidthClipsAndScrollsToTheCaret) {
    // Render zones are window pixels: a scene the window's size keeps them one to one with the
    // target's pixels.
    scene->setFixedSize(800, 600);
    // 12 H: 60 wide in a field 40 wide, the caret at the end: the text scrolls by 60 - 40 + 1.
    auto* end = field(u"HHHHHHHHHHHH", 4, 20);
    end->inputWidth = 40;
    // The same text with the caret at the start: no scroll, cut at the field's width.
    auto* start = field(u"HHHHHHHHHHHH", 4, 40);
    start->inputWidth = 20;
    start->cursorIndex = 0;
    gcore::Pixels* p = shot();
    EXPECT_EQ(end->scrollX, 21);
    EXPECT_EQ(end->cursorX, 60);
    expectNear(at(p, 43, 23), WHITE, "caret at 39 in the field");
    expectNear(at(p, 40, 21), WHITE, "the last H's right column");
    expectNear(at(p, 8, 21), WHITE, "an H scrolled to 4 in the field");
    expectNear(at(p, 3, 21), CLEAR, "the H before it is cut at the field's left edge");
    EXPECT_EQ(start->scrollX, 0);
    expectNear(at(p, 4, 43), WHITE, "caret at the start");
    expectNear(at(p, 21, 41), WHITE, "the fourth H's right column");
    expectNear(at(p, 24, 41), CLEAR, "the fifth H is cut at the field's right edge");
    // The clip ends with the field: what is drawn after it is whole.
    auto* after = place(g2d::Text::create(font("fonts/exported/pixel_6.fnt"), scene), u"H", 50, 20);
    after->set_textColor(0xFF0000);
    p = shot();
    expectNear(at(p, 50, 21), RED, "a text drawn after the field");
    // The caret moving back left of the scroll brings the scroll back with it.
    end->cursorIndex = 2;
    p = shot();
    EXPECT_EQ(end->scrollX, 10);
    expectNear(at(p, 4, 21), WHITE, "the third H at the field's start");
}

TEST_F(g2d_TextInputDraw, InsideAMaskTheClipKeepsTheMasksRectangle) {
    scene->setFixedSize(800, 600);
    auto* mask = g2d::Mask::create(27, 64, scene);
    // The field is wider than the mask: the mask still cuts it.
    auto* f = field(u"HHHHHHHHHHHH", 4, 4);
    mask->addChild(f);
    f->inputWidth = 40;
    f->cursorIndex = 0;
    // Drawn after the field, inside the same mask.
    auto* after = place(g2d::Text::create(font("fonts/exported/pixel_6.fnt"), mask), u"HHHHHHHHHHHH", 4, 20);
    after->set_textColor(0xFF0000);
    gcore::Pixels* p = shot();
    expectNear(at(p, 24, 5), WHITE, "the field inside the mask");
    expectNear(at(p, 29, 5), CLEAR, "the field past the mask's edge");
    expectNear(at(p, 24, 21), RED, "the text after the field inside the mask");
    expectNear(at(p, 29, 21), CLEAR, "the text after the field is still cut by the mask");
    expectNear(at(p, 34, 21), CLEAR, "further right");
}
