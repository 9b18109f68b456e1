#pragma once
// The small floating hint above or below an object of the level that the hero can use: a column
// of button hints, a control icon, a picture and short texts. It follows the object on screen,
// fades in (after an optional delay) and out when hidden. Entities make one and reuse it; a
// permanent tip shows at once, never fades and stays under the interface-hiding debug flag.
#include <optional>

#include "Direction.h"
#include "ui/Process.h"

class Entity;
namespace g2d {
class Bitmap;
class Flow;
}  // namespace g2d
namespace pr {
class Level;
}

namespace ui {

class ControlIcon;
class ControlLabel;
class Text;

class LightTip : public Process {
public:
    static constexpr rt::Int ACTIVATE = 6;  // the activate action

    // -- life cycle --
    // A child process of the entity's level, its root in the level's interface layer. Null when
    // the level shows no interface (it has no root yet).
    static LightTip* create(Entity* e, Direction pos);

    // -- showing --
    // Starts the fade in from nothing (a permanent tip shows fully at once).
    void show();
    // Fades out; the delay is dropped.
    void hide();
    // No fade in before `seconds`; 0 or less removes the delay.
    void setDelayS(rt::Float seconds);

    // -- content --
    // Empties the column for reuse.
    void clear();
    g2d::Object* addControl(rt::Int act);
    void addControlLabel(rt::Array<rt::Int>* acts, const rt::String& label, bool longPress = false);
    // The activate hint; its label stays white whatever `color` says.
    void addActivate(const rt::String& label, bool longPress = false, rt::Int color = 0xFFFFFF);
    Text* addText(const rt::String& text, rt::Int color = 0xFFFFFF);

    // -- overridden --
    void onResize() override;
    // Ends the tip once its entity is destroyed.
    void update() override;
    // Follows the entity's interface anchor; fades.
    void postUpdate() override;
    void onDispose() override;

    static rt::Array<LightTip*>* ALL;

    g2d::Flow* f = nullptr;  // the column; its opacity carries the fade
    g2d::Bitmap* bmp = nullptr;
    ControlIcon* control = nullptr;
    rt::Array<ControlLabel*>* controlLabels = new rt::Array<ControlLabel*>();
    rt::Array<Text*>* texts = new rt::Array<Text*>();
    std::optional<rt::Int> uWidText;  // wrapping width of the texts, unscaled units
    Entity* e = nullptr;
    pr::Level* level = nullptr;
    std::optional<Direction> pos;
    rt::Float offY = 0;       // shrinks toward 0 while fading in
    rt::Float distance = 0;   // extra distance from the anchor, screen pixels
    bool visible = true;
    bool isPermanent = false;

protected:
    LightTip* construct(Entity* e, Direction pos);

private:
    // The HUD's highlight of the activate button, on touch screens only; comes with the HUD.
    static void highlightInteraction(bool on);
};

}  // namespace ui
