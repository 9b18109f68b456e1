// The console bar drawn on the GPU over a red scene, in the sample pixel font (line height 8).
#include "g2d/Console.h"

#include "g2d/Bitmap.h"
#include "g2d/TextDrawFixture.h"
#include "g2d/TextInput.h"
#include "g2d/Tile.h"

using namespace textdraw;

namespace {

class g2d_ConsoleDraw : public g2d_TextDraw {};

}  // namespace

TEST_F(g2d_ConsoleDraw, AnOpenConsoleIsAHalfDarkBarAlongTheBottom) {
    g2d::Bitmap::create(g2d::Tile::fromColor(0xFF0000, 64, 64), scene);
    auto* c = g2d::Console::create(font("fonts/exported/pixel_6.fnt"), scene);
    gcore::Pixels* p = shot();
    expectNear(at(p, 30, 60), RED, "closed: nothing drawn");
    c->tf->set_text(u"HI");
    c->show();
    p = shot();
    constexpr Rgba DARK_RED = {128, 0, 0, 255};
    expectNear(at(p, 30, 53), RED, "above the bar (64 - 8 - 2)");
    expectNear(at(p, 30, 54), DARK_RED, "the bar's top row");
    expectNear(at(p, 0, 63), DARK_RED, "bottom-left corner");
    expectNear(at(p, 63, 63), DARK_RED, "bottom-right corner: as wide as the scene");
    expectNear(at(p, 2, 56), WHITE, "H of the input line at (2, 1) on the bar");
    expectNear(at(p, 3, 56), DARK_RED, "H hollow");
    expectNear(at(p, 12, 57), WHITE, "caret after HI");
    expectNear(at(p, 12, 56), DARK_RED, "above the caret");
    c->hide();
    p = shot();
    expectNear(at(p, 30, 60), RED, "closed again");
    expectNear(at(p, 2, 56), RED, "no input line either");
}
