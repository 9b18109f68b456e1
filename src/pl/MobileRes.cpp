#include "pl/MobileRes.h"

#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "gcore/res/Image.h"
#include "gcore/res/Loader.h"

namespace pl {

namespace {

gcore::res::Image* image(const rt::String& file) {
    return gcore::Res::get_loader()->loadCache<gcore::res::Image>(u"mobile/" + file);
}

gcore::res::Image* controller(const char16_t* field) {
    return image(u"controller" + rt::String::fromUnits(field) + u".png");
}

}  // namespace

MobileRes::ButtonImages* MobileRes::Button() {
    auto* r = new ButtonImages();
    r->background = image(u"buttonBG.png");
    r->action = image(u"bt_Action.png");
    r->menu = image(u"bt_Home.png");
    r->jump = image(u"bt_Jump.png");
    r->dodge = image(u"bt_Dash.png");
    r->plus = image(u"bt_Plus.png");
    return r;
}

MobileRes::PadImages* MobileRes::Pad() {
    auto* r = new PadImages();
    r->base = image(u"padBase.png");
    r->handle = image(u"padHandle.png");
    return r;
}

// Every image of the generic controller set, in the record's field order.
#define VV_CONTROLLER_FIELDS(F) \
    F(A) F(B) F(X) F(Y) \
    F(DPadUp) F(DPadDown) F(DPadLeft) F(DPadRight) \
    F(LB) F(LT) F(RB) F(RT) \
    F(LStick) F(LStickLeft) F(LStickRight) F(LStickDown) \
    F(LStickUp) F(RStick) F(RStickLeft) F(RStickRight) \
    F(RStickDown) F(RStickUp) F(Start) F(Select)

MobileRes::ControllerImages* MobileRes::Controller() {
    auto* r = new ControllerImages();
#define VV_LOAD(name) r->name = controller(u## #name);
    VV_CONTROLLER_FIELDS(VV_LOAD)
#undef VV_LOAD
    return r;
}

gcore::res::Image* MobileRes::ControllerImages::get(const rt::String& field) const {
#define VV_MATCH(name) \
    if (field == rt::String(u## #name)) return name;
    VV_CONTROLLER_FIELDS(VV_MATCH)
#undef VV_MATCH
    return nullptr;
}

#undef VV_CONTROLLER_FIELDS

MobileRes::MiscImages* MobileRes::Misc() {
    auto* r = new MiscImages();
    r->leftArrow_unpressed = image(u"leftArrow_unpressed.png");
    r->bossRuneArrowLeft = image(u"bossRuneArrowLeft.png");
    r->veskarFg = image(u"Veskar_Link.png");
    r->achievementsIconApple = image(u"achIconApple.png");
    r->leaderboardIconApple = image(u"lbIconApple.png");
    r->naberixWing = image(u"naberixIcon.png");
    return r;
}

gcore::res::Any* MobileRes::load(const rt::String& name) { return gcore::Res::load(u"mobile/" + name); }

gcore::res::Any* MobileRes::loadTexture(const rt::String& name) {
    rt::String ktx = u"mobile/" + name + u".ktx";
    return gcore::Res::load(gcore::Res::get_loader()->exists(ktx) ? ktx : u"mobile/" + name + u".png");
}

}  // namespace pl
