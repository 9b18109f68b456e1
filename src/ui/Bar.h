#pragma once
// The horizontal progress bar of the progression menus: a dark frame, a primary fill with
// rounded end caps, a secondary fill drawn over it (a preview of a change), a centred text, and,
// in place of the bar, a "locked" or "unlocked" symbol. Fills are fractions of the bar's inner
// width; sizes are in screen pixels.
#include "g2d/Object.h"
#include "rt/Fn.h"

namespace g2d {
class ScaleGrid;
}
namespace libs::gfx::slib {
class HSprite;
}

namespace ui {

class Text;

// The extent of a fill, as fractions 0..1 of the inner width.
struct BarExtent {
    rt::Float from = 0;
    rt::Float to = 0;
};

class Bar : public g2d::Object {
public:
    // -- life cycle --
    Bar() = default;
    // kind names the primary fill's groups: kind + "StartEnd" (caps) and kind + "Full".
    static Bar* create(const rt::String& kind = u"cell", g2d::Object* parent = nullptr) {
        return (new Bar())->construct(kind, parent);
    }

    // -- layout --
    // Lays the bar out for a fill area of width x height screen pixels.
    void setInnerSize(rt::Int width, rt::Int height);

    // -- fills, text, lock --
    // Each shows the bar again (hides the lock symbol).
    void updatePrimary(rt::Float from, rt::Float to);
    void updateSecondary(rt::Float from, rt::Float to);
    void setText(const rt::String& t);
    // Hide the bar and show the symbol at its centre; a library without the group raises
    // "Unknown frame: ".
    void showLock();
    void showUnlock();

    rt::Fn<rt::Float()> get_pixelScale;
    g2d::Object* wrapperBar = nullptr;
    g2d::ScaleGrid* bg = nullptr;
    libs::gfx::slib::HSprite* primaryLeft = nullptr;
    libs::gfx::slib::HSprite* primaryRight = nullptr;
    libs::gfx::slib::HSprite* primary = nullptr;
    libs::gfx::slib::HSprite* secondary = nullptr;
    libs::gfx::slib::HSprite* secondaryLeft = nullptr;
    libs::gfx::slib::HSprite* secondaryRight = nullptr;
    rt::Int padX = 0;  // frame padding around the fill area, screen pixels
    rt::Int padY = 0;
    rt::Int innerWid = 0;  // fill area, screen pixels
    rt::Int innerHei = 0;
    rt::Int outerWid = 0;  // inner size + 2 x padding
    rt::Int outerHei = 0;
    BarExtent primaryPos;
    BarExtent secondaryPos;
    Text* text = nullptr;
    libs::gfx::slib::HSprite* icon = nullptr;  // the lock symbol, a direct child

protected:
    Bar* construct(const rt::String& kind, g2d::Object* parent);

private:
    // Shows the fill between from and to, with a cap only where it meets an end of the bar.
    void updateFill(libs::gfx::slib::HSprite* fill, libs::gfx::slib::HSprite* left, libs::gfx::slib::HSprite* right,
                    BarExtent& pos, rt::Float from, rt::Float to);
    // Places a fill and its caps for the current extent and inner size.
    void layoutFill(libs::gfx::slib::HSprite* fill, libs::gfx::slib::HSprite* left, libs::gfx::slib::HSprite* right,
                    const BarExtent& pos);
    void centreText();
    void showSymbol(const rt::String& group);
};

}  // namespace ui
