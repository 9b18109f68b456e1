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

MobileRes::ControllerImages* MobileRes::Controller() {
    auto* r = new ControllerImages();
#define VV_CONTROLLER_FIELD(name) r->name = controller(u## #name);
    VV_CONTROLLER_FIELD(A)
    VV_CONTROLLER_FIELD(B)
    VV_CONTROLLER_FIELD(X)
    VV_CONTROLLER_FIELD(Y)
    VV_CONTROLLER_FIELD(DPadUp)
    VV_CONTROLLER_FIELD(DPadDown)
    VV_CONTROLLER_FIELD(DPadLeft)
    VV_CONTROLLER_FIELD(DPadRight)
    VV_CONTROLLER_FIELD(LB)
    VV_CONTROLLER_FIELD(LT)
    VV_CONTROLLER_FIELD(RB)
    VV_CONTROLLER_FIELD(RT)
    VV_CONTROLLER_FIELD(LStick)
    VV_CONTROLLER_FIELD(LStickLeft)
    VV_CONTROLLER_FIELD(LStickRight)
    VV_CONTROLLER_FIELD(LStickDown)
    VV_CONTROLLER_FIELD(LStickUp)
    VV_CONTROLLER_FIELD(RStick)
    VV_CONTROLLER_FIELD(RStickLeft)
    VV_CONTROLLER_FIELD(RStickRight)
    VV_CONTROLLER_FIELD(RStickDown)
    VV_CONTROLLER_FIELD(RStickUp)
    VV_CONTROLLER_FIELD(Start)
    VV_CONTROLLER_FIELD(Select)
#undef VV_CONTROLLER_FIELD
    return r;
}

gcore::res::Image* MobileRes::ControllerImages::get(const rt::String& field) const {
#define VV_CONTROLLER_FIELD(name) \
    if (field == rt::String(u## #name)) return name;
    VV_CONTROLLER_FIELD(A)
    VV_CONTROLLER_FIELD(B)
    VV_CONTROLLER_FIELD(X)
    VV_CONTROLLER_FIELD(Y)
    VV_CONTROLLER_FIELD(DPadUp)
    VV_CONTROLLER_FIELD(DPadDown)
    VV_CONTROLLER_FIELD(DPadLeft)
    VV_CONTROLLER_FIELD(DPadRight)
    VV_CONTROLLER_FIELD(LB)
    VV_CONTROLLER_FIELD(LT)
    VV_CONTROLLER_FIELD(RB)
    VV_CONTROLLER_FIELD(RT)
    VV_CONTROLLER_FIELD(LStick)
    VV_CONTROLLER_FIELD(LStickLeft)
    VV_CONTROLLER_FIELD(LStickRight)
    VV_CONTROLLER_FIELD(LStickDown)
    VV_CONTROLLER_FIELD(LStickUp)
    VV_CONTROLLER_FIELD(RStick)
    VV_CONTROLLER_FIELD(RStickLeft)
    VV_CONTROLLER_FIELD(RStickRight)
    VV_CONTROLLER_FIELD(RStickDown)
    VV_CONTROLLER_FIELD(RStickUp)
    VV_CONTROLLER_FIELD(Start)
    VV_CONTROLLER_FIELD(Select)
#undef VV_CONTROLLER_FIELD
    return nullptr;
}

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
