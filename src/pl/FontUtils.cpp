#include "pl/FontUtils.h"

#include "FontConf.h"
#include "Main.h"

namespace pl {

namespace {

MobileFont* pick(gcore::res::BitmapFont* font, rt::Float scale) {
    auto* r = new MobileFont();
    r->font = font;
    r->scale = scale;
    return r;
}

}  // namespace

MobileFont* FontUtils::getMobileFontFromConfig(FontConf* conf, bool big, bool medieval, bool langsText) {
    rt::Float s = Main::ME ? Main::ME->pixelScale : 1;
    // A big title has its own large font, sharp at every scale.
    if (big && medieval && conf->medievalFont48) return pick(conf->medievalFont48, s < 4 ? 1 : 2);

    gcore::res::BitmapFont* large = medieval && conf->medievalFont27 ? conf->medievalFont27 : conf->font27;
    bool emphasised = big || medieval;
    MobileFont* r;
    if (s == 1) {
        r = pick(medieval && conf->medievalFont8 ? conf->medievalFont8 : conf->font8, 1);
    } else if (s < 2) {
        r = pick(emphasised ? large : conf->font18, 0.85);
    } else if (s < 3) {
        r = pick(emphasised ? large : conf->font18, 1);
    } else if (s < 4) {
        if (big)
            r = pick(conf->font27, 1.2);
        else if (medieval)
            r = conf->medievalFont48 ? pick(conf->medievalFont48, 0.7) : pick(conf->font27, 1.2);
        else
            r = pick(conf->font27, 1);
    } else if (s < 6) {
        if (big)
            r = pick(conf->font27, 1.4);
        else if (medieval)
            r = conf->medievalFont48 ? pick(conf->medievalFont48, 0.9) : pick(conf->font27, 1.4);
        else
            r = pick(conf->font27, 1.2);
    } else {
        r = pick(emphasised ? large : conf->font18, 2);
    }

    // The legacy look draws every text with its small fonts, scaled up whole.
    if (conf->useLegacyFont && !langsText) {
        if (s == 1)
            r = pick(conf->font8, 1);
        else if (s < 2)
            r = pick(conf->font12, emphasised ? 1 : 0.75);
        else if (s < 3)
            r = pick(conf->font12, emphasised ? 1.8 : 1.25);
        else if (s < 4)
            r = pick(conf->font12, emphasised ? 2.4 : 1.75);
        else if (s < 6)
            r = pick(conf->font8, emphasised ? 4 : 3);
        else
            r = pick(conf->font8, emphasised ? 6 : 5);
    }
    return r;
}

}  // namespace pl
