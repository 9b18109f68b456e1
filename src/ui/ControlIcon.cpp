#include "ui/ControlIcon.h"

#include <cmath>

#include "Assets.h"
#include "Boot.h"
#include "Main.h"
#include "src/Options.h"  // the player's settings, not this folder's menu
#include "g2d/Bitmap.h"
#include "g2d/Graphics.h"
#include "g2d/Text.h"
#include "g2d/Tile.h"
#include "g2d/TileGroup.h"
#include "g2d/_TileGroup/TileLayerContent.h"
#include "gcore/res/Image.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/misc/Color.h"
#include "pl/MobileRes.h"
#include "rt/Error.h"
#include "tool/BindingProfiles.h"
#include "tool/Controller.h"
#include "ui/Text.h"

namespace ui {

namespace {

// The interface library, loaded at start-up.
libs::gfx::slib::SpriteLib* uiLib() {
    if (!Assets::ui) throw rt::Error(u"The interface sprite library is not loaded");
    return Assets::ui;
}

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }

// The button names of the generic controller pictures.
constexpr const char16_t* GENERIC_NAMES[] = {
    u"mobileA", u"mobileB", u"mobileX", u"mobileY", u"mobileSelect", u"mobileStart", u"mobileLT", u"mobileRT",
    u"mobileLB", u"mobileRB", u"mobileLStick", u"mobileRStick", u"mobileDPadUp", u"mobileDPadDown",
    u"mobileDPadLeft", u"mobileDPadRight", u"mobileStickLLeft", u"mobileStickLRight", u"mobileStickLDown",
    u"mobileStickLUp", u"mobileStickRLeft", u"mobileStickRRight", u"mobileStickRDown", u"mobileStickRUp"};

// The binding of an action in a table; 0 past its end.
rt::Int entry(rt::Array<rt::Int>* table, rt::Int act) {
    return table && act >= 0 && act < table->length() ? table->get(act) : 0;
}

tool::Controller* controller() {
    if (!Boot::ME || !Boot::ME->controller) throw rt::Error(u"No input controller");
    return Boot::ME->controller;
}

bool padNamed(tool::Controller* c, std::initializer_list<const char16_t*> names) {
    auto* list = new rt::Array<rt::String>();
    for (const char16_t* n : names) list->push(rt::String::fromUnits(n));
    return tool::Controller::checkPadName(c->gc, list);
}

// The generic controller picture of a "mobile..." name: "mobileStickLDown" is LStickDown,
// "mobileLStick" LStick, "mobileA" A.
rt::String genericField(const rt::String& name) {
    rt::String s = name.substring(6);
    if (s.startsWith(u"StickL")) return u"LStick" + s.substring(6);
    if (s.startsWith(u"StickR")) return u"RStick" + s.substring(6);
    return s;
}

bool isGenericName(const rt::String& name) {
    for (const char16_t* n : GENERIC_NAMES)
        if (name == rt::String::fromUnits(n)) return true;
    return false;
}

}  // namespace

ControlIcon* ControlIcon::construct(rt::Float xr, rt::Float yr, g2d::Object* parent) {
    get_pixelScale = [] { return Main::ME ? Main::ME->pixelScale : 1.0; };
    onSync = [] {};
    this->xr = xr;
    this->yr = yr;
    g2d::Object::construct(parent);
    return this;
}

ControlIcon* ControlIcon::action(rt::Int act, rt::Float xr, rt::Float yr, g2d::Object* parent) {
    ControlIcon* i = create(xr, yr, parent);
    i->setAction(act);
    return i;
}

// -- look-ups --

tool::MainKey ControlIcon::resolve(rt::Int act) {
    tool::Controller* c = controller();
    tool::BindingProfiles* b = c->get_bindings();
    switch (c->mainMode) {
    case tool::MainMode::MM_Gamepad: {
        for (rt::Array<rt::Int>* t : {b->padA, b->padB, b->padC}) {
            rt::Int v = entry(t, act);
            if (v < 0) return tool::MainKey::MK_Gamepad();
            if (v < 28) return tool::MainKey::MK_Gamepad(v);
        }
        return tool::MainKey::MK_Gamepad(entry(b->padA, act));
    }
    case tool::MainMode::MM_Touch: {
        rt::Int v = entry(c->touch, act);
        return v < 0 ? tool::MainKey::MK_Touch() : tool::MainKey::MK_Touch(v);
    }
    case tool::MainMode::MM_Keyboard:
    default: {
        rt::Int v = entry(b->primary, act);
        return v < 0 ? tool::MainKey::MK_Keyboard() : tool::MainKey::MK_Keyboard(v);
    }
    }
}

ControlIcon::PadFamily ControlIcon::padFamily() {
    tool::Controller* c = Boot::ME ? Boot::ME->controller : nullptr;
    if (!c) return PadFamily::Generic;
    if (padNamed(c, {u"Nintendo Switch"})) return PadFamily::Switch;
    if (padNamed(c, {u"PS4", u"DUALSHOCK 4", u"Sony", u"DualSense", u"PS5"})) return PadFamily::PlayStation;
    if (padNamed(c, {u"Xbox"})) return PadFamily::Xbox;
    return PadFamily::Generic;
}

g2d::Tile* ControlIcon::getPadTile(const rt::String& name) {
    PadFamily f = padFamily();
    if (f == PadFamily::Xbox || f == PadFamily::PlayStation) {
        // A picture the library lacks falls back to the drawn button rather than failing.
        libs::gfx::slib::SpriteLib* lib = uiLib();
        return lib->hasFrames(name) ? lib->getTile(name) : nullptr;
    }
    if (!isGenericName(name)) return nullptr;
    gcore::res::Image* img = pl::MobileRes::Controller()->get(genericField(name));
    return img ? img->toTile() : nullptr;
}

g2d::Tile* ControlIcon::getTouchTile(const rt::String& name) {
    pl::MobileRes::ButtonImages* b = nullptr;
    gcore::res::Image* img = nullptr;
    if (name == u"action" || name == u"dodge" || name == u"jump") b = pl::MobileRes::Button();
    if (name == u"action") img = b->action;
    else if (name == u"dodge") img = b->dodge;
    else if (name == u"jump") img = b->jump;
    return img ? img->toTile() : nullptr;
}

// -- content --

void ControlIcon::setAction(rt::Int act) {
    this->act = act;
    setKey(resolve(act));
    if (parentContainer) parentContainer->contentChanged(this);
}

void ControlIcon::onResize() { setKey(id); }

void ControlIcon::setKey(std::optional<tool::MainKey> key) {
    removeChildren();
    id = key;
    width = height = 0;
    set_scaleX(1);
    set_scaleY(1);
    if (!key) return;
    rt::Float ps = get_pixelScale();
    rt::String name = Assets::getControlId(*key);
    if (g2d::Tile* t = name.isNull() ? nullptr : getPadTile(name)) {
        t->dx = -trunc(xr * t->width);
        t->dy = -trunc(yr * t->height);
        g2d::Bitmap* b = g2d::Bitmap::create(t, this);
        b->set_scaleX(ps);
        b->set_scaleY(ps);
        width = t->width * ps;
        height = t->height * ps;
        return;
    }
    if (!key->code) return;
    switch (key->kind) {
    case tool::MainKey::Kind::MK_Gamepad: drawPadButton(*key->code); break;
    case tool::MainKey::Kind::MK_Keyboard: drawKeycap(*key->code, ps); break;
    case tool::MainKey::Kind::MK_Touch: drawTouch(*key->code, ps); break;
    }
}

void ControlIcon::drawPadButton(rt::Int code) {
    constexpr rt::Int FACE = 0x646F95;
    g2d::Graphics* g = g2d::Graphics::create(this);
    g->beginFill(libs::misc::Color::brightnessInt(FACE, -0.4), 1);
    g->drawCircle(6, 8, 6);
    g->endFill();
    g->beginFill(FACE, 1);
    g->drawCircle(6, 6, 6);
    g->endFill();
    g->beginFill(0xFFFFFF, 0.1);
    g->drawCircle(3.6, 3.6, 3);
    g->endFill();
    static constexpr const char16_t* DIRS[] = {u"UP", u"DOWN", u"LEFT", u"RIGHT"};
    Text* label = Text::create(this);
    label->set_text(code >= 12 && code <= 15 ? rt::String::fromUnits(DIRS[code - 12]) : rt::String(u"?"));
    rt::Float lw = label->get_textWidth() * label->get_scaleX(), lh = label->get_textHeight() * label->get_scaleY();
    width = lw > 12 ? lw : 12;
    height = 12;
    rt::Float ox = -width * xr, oy = -12 * yr;
    label->setPosition(6 - lw / 2 + ox, 6 - lh / 2 + oy);
    g->setPosition(ox, oy);
}

void ControlIcon::drawKeycap(rt::Int code, rt::Float ps) {
    libs::gfx::slib::SpriteLib* lib = uiLib();
    if (lib->pages->length() > 1) throw rt::Error(u"Cannot access tile when there is multiple pages");
    g2d::Text* t = g2d::Text::create(Assets::buttonFont);
    t->set_textColor(0);
    t->set_text(Options::keyName(code));
    rt::Float textW = t->get_textWidth();
    rt::Int tw = static_cast<rt::Int>(std::ceil(textW));
    rt::Int w = tw < 13 ? 16 : tw + 4;
    width = w;
    height = 16;
    g2d::TileGroup* cap = g2d::TileGroup::create(lib->pages->get(0), this);
    cap->content->add(0, 0, lib->getTile(u"keyboardLeft"), 1, 1, 1, 1);
    cap->content->add(w, 0, lib->getTile(u"keyboardRight", 0, 1, 0), 1, 1, 1, 1);
    if (w > 16) cap->content->addTransform(8, 0, w - 16, 1, 0, cap->curColor, lib->getTile(u"keyboardTile"));
    addChild(t);
    rt::Float ox = -w * xr, oy = -16 * yr;
    cap->setPosition(ox, oy);
    t->setPosition(trunc((w - textW) / 2) + ox, oy);
    width *= ps;
    height *= ps;
    set_scaleX(ps);
    set_scaleY(ps);
}

void ControlIcon::drawTouch(rt::Int code, rt::Float ps) {
    if (code != 7) return;
    g2d::Tile* t = getTouchTile(u"action");
    if (!t || t->height <= 0) return;
    t->dx = -trunc(xr * t->width);
    t->dy = -trunc(yr * t->height);
    rt::Float k = ps * 18 / t->height;
    g2d::Bitmap* b = g2d::Bitmap::create(t, this);
    b->set_scaleX(k);
    b->set_scaleY(k);
    width = t->width * k;
    height = t->height * k;
}

void ControlIcon::syncAll() {
    if (!ALL) return;
    // An icon's onSync may attach or detach icons: walk a copy, skipping those detached meanwhile.
    auto* copy = new rt::Array<ControlIcon*>();
    for (ControlIcon* i : *ALL) copy->push(i);
    for (ControlIcon* i : *copy) {
        if (!i->act || !ALL->contains(i)) continue;
        i->setAction(*i->act);
        i->onSync();
    }
}

// -- scene --

void ControlIcon::onAdd() {
    g2d::Object::onAdd();
    if (!ALL) ALL = new rt::Array<ControlIcon*>();
    if (!ALL->contains(this)) ALL->push(this);
}

void ControlIcon::onRemove() {
    g2d::Object::onRemove();
    if (ALL) ALL->remove(this);
}

}  // namespace ui
