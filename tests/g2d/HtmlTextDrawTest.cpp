// Markup texts drawn on the GPU in the sample pixel font.
#include "g2d/HtmlText.h"

#include "g2d/TextDrawFixture.h"

using namespace textdraw;

// The same fixture under the markup text's name.
using g2d_HtmlTextDraw = g2d_TextDraw;

TEST_F(g2d_HtmlTextDraw, MarkupColoursOpacityImagesAndFaces) {
    g2d::Font* small = font("fonts/exported/pixel_6.fnt");
    g2d::Font* big = font("fonts/exported/pixel_12.fnt");
    auto* runs = place(g2d::HtmlText::create(small, scene), u"H<font color=\"#00f\">I</font>H", 2, 2);
    place(g2d::HtmlText::create(small, scene), u"<font opacity=\"0.5\">I</font>", 20, 2);
    place(g2d::HtmlText::create(small, scene), u"I<img src=\"none\"/>", 2, 20);
    auto* faces = g2d::HtmlText::create(small, scene);
    faces->loadFont = [big](const rt::String&) { return big; };
    place(faces, u"I<font face=\"big\">I</font>", 30, 20);
    gcore::Pixels* p = shot();
    expectNear(at(p, 2, 3), WHITE, "first H");
    expectNear(at(p, 7, 3), BLUE, "I in blue");
    expectNear(at(p, 12, 3), WHITE, "second H, white again");
    expectNear(at(p, 20, 3), {128, 128, 128, 128}, "half-opaque I");
    EXPECT_EQ(runs->color->x, 1.0);
    // The 8 x 8 square after "I" (3 + 1 + 1) stands on the baseline, 6 below the line's top.
    expectNear(at(p, 7, 20 + 6 - 8), MAGENTA, "square's top");
    expectNear(at(p, 14, 20 + 5), MAGENTA, "square's bottom-right");
    expectNear(at(p, 7, 20 + 6), CLEAR, "below the square: the baseline");
    expectNear(at(p, 15, 20 + 5), CLEAR, "right of the square");
    // The doubled I shares the small one's baseline: its last row ends where the small one's does.
    expectNear(at(p, 30, 25), WHITE, "small I's bottom row");
    expectNear(at(p, 35, 25), WHITE, "big I's bottom row");
    expectNear(at(p, 35, 26), CLEAR, "below the shared baseline");
    expectNear(at(p, 35, 16), WHITE, "big I's top row");
    expectNear(at(p, 35, 15), CLEAR, "above the big I");
}

TEST_F(g2d_HtmlTextDraw, MarkupShadowsPaintEveryRunInTheShadowColour) {
    auto* t = place(g2d::HtmlText::create(font("fonts/exported/pixel_6.fnt"), scene),
                    u"<font color=\"#f00\">I</font>I", 10, 10);
    t->dropShadow = g2d::Text::DropShadow{0, 6, 0x0000FF, 1};
    gcore::Pixels* p = shot();
    expectNear(at(p, 10, 11), RED, "red I");
    expectNear(at(p, 15, 11), WHITE, "white I");
    expectNear(at(p, 10, 17), BLUE, "red I's shadow");
    expectNear(at(p, 15, 17), BLUE, "white I's shadow");
    expectNear(at(p, 11, 18), BLUE, "shadow stem");
    expectNear(at(p, 10, 18), CLEAR, "shadow keeps the glyph's shape");
    t->dropShadow = std::nullopt;
    p = shot();
    expectNear(at(p, 10, 17), CLEAR, "no shadow any more");
    EXPECT_EQ(t->dropMatrix, nullptr);
    EXPECT_EQ(t->shaders, nullptr);
}
