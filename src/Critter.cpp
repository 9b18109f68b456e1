#include "Critter.h"

#include <cmath>

#include "Assets.h"
#include "Audio.h"
#include "Const.h"
#include "Viewport.h"
#include "g2d/Graphics.h"
#include "g3d/Vector.h"
#include "gcore/Res.h"
#include "gcore/res/Loader.h"
#include "gcore/res/Sound.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/effect/Spatialization.h"
#include "level/LevelMap.h"
#include "level/Platform.h"
#include "libs/Cooldown.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "light/LightedLayers.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "rt/Error.h"
#include "rt/Random.h"
#include "tool/CPoint.h"
#include "ui/Text.h"

namespace {

constexpr rt::Float SCREEN_MARGIN = 100;  // pixels round the view inside which critters wake

rt::Float r() { return rt::Random::float01(); }

}  // namespace

// -- life cycle --

Critter::Critter(pr::Level* level, rt::Int cx, rt::Int cy) {
    if (!level) rt::throwNull(u"A critter needs its level");
    this->level = level;
    level->critters->push(this);
    this->cx = cx;
    this->cy = cy;
    origin = new tool::CPoint(cx, cy);
    cd = new libs::Cooldown(60);
    reactivateMaxF = (10 + r() * 10) * 60;
    spr = new libs::gfx::slib::HSpriteBE(level->sbCritters, Assets::gameElements, u"todoPink");
    spr->pivot->setCenterRatio(0.5, 1);
    spr->updateTile();
    spr->visible = false;
}

void Critter::init() {
    clearTimers();
    active = isOnScreen();
    wasOffScreen = false;
    cx = origin->cx;
    cy = origin->cy;
    xr = 0.5;
    yr = 1;
    dx = dy = 0;
    invalidateBounds = true;
    radius = 6;
    dir = r() < 0.5 ? -1 : 1;
    scale = 1;
    frict = 0.7;
    pf = lastPf = nullptr;
    onScreenPersistenceS = 0;
    spr->visible = true;
    spr->rotation = 0;
    spr->scaleX = spr->scaleY = 1;
    spr->a = 1;
    if (libs::gfx::slib::AnimManager* anim = spr->peekAnim()) {
        anim->removeAllStateAnims();
        anim->stopWithStateAnims();
    }
}

void Critter::relocate(rt::Int cx, rt::Int cy) {
    origin->cx = cx;
    origin->cy = cy;
    this->cx = cx;
    this->cy = cy;
    pf = lastPf = nullptr;
}

void Critter::dispose() {
    if (!level) return;
    if (label) label->remove();
    label = nullptr;
    if (debugBounds) debugBounds->remove();
    debugBounds = nullptr;
    level->critters->remove(this);
    spr->remove();
    clearTimers();
    spr = nullptr;
    cd = nullptr;
    level = nullptr;
}

void Critter::setLabel(rt::Dyn value, rt::Int colour) {
    if (!level) return;
    if (value.isNull()) {
        if (label) label->remove();
        label = nullptr;
        return;
    }
    if (!label) {
        label = ui::Text::create();
        if (level->scroller) level->scroller->addChildAt(label, Const::DP_CTX_UI);
    }
    label->set_text(value.toString());
    if (label->textColor != colour) label->set_textColor(colour);
}

// -- per frame --

void Critter::preUpdate() {
    if (cd) cd->update(gameTmod());
}

void Critter::postUpdate() {
    if (!spr) return;
    spr->x = pixelX();
    spr->y = pixelY();
    spr->scaleX = scale * dir;
    spr->scaleY = scale;
    if (label) {
        label->set_x(spr->x - label->get_textWidth() * label->get_scaleX() / 2);
        label->set_y(spr->y + 8);
    }
}

// -- per fixed step --

void Critter::inactiveFixedUpdate() {
    if (!level) return;
    if (reactivateCurF < reactivateMaxF) {
        reactivateCurF++;
        return;
    }
    bool onScreen = isOnScreen();
    if (!onScreen) wasOffScreen = true;
    if (onScreen && wasOffScreen) {
        wasOffScreen = false;
        active = true;
        init();
    }
}

void Critter::fixedUpdate() {
    if (!level) return;
    level::LevelMap* map = level->map;
    // Platform tracking. The grid is asked again whenever it holds another platform than the
    // remembered one: the map replaces its platforms when the ground changes.
    if (yr == 1 && isSolid(cx, cy + 1)) {
        if (dy == 0) {
            level::Platform* here = map ? map->getPlatformAt(cx, cy) : nullptr;
            if (!pf || pf != here) {
                pf = here;
                if (here) lastPf = here;
            }
        }
        if (dy != 0) pf = nullptr;
    } else {
        pf = nullptr;
    }

    if (dx != 0) {
        xr += dx;
        while (xr > 1) {
            xr -= 1;
            cx++;
        }
        while (xr < 0) {
            xr += 1;
            cx--;
        }
        dx *= frict;
        if (std::fabs(dx) <= 0.02) dx = 0;
    }

    if (dy != 0) {
        yr += dy;
        onStepY();
        while (yr > 1) {
            yr -= 1;
            cy++;
        }
        while (yr < 0) {
            yr += 1;
            cy--;
        }
        dy *= frict;
        if (std::fabs(dy) <= 0.02) dy = 0;
    }

    if (!map || !map->isValid(cx, cy)) {
        reset();
        return;
    }
    if (isOnScreen())
        cd->setS(CD_SCREEN_PERSIST, onScreenPersistenceS);
    else if (!cd->has(CD_SCREEN_PERSIST))
        onLeaveScreen();
}

// -- sleeping --

void Critter::deactivate() {
    if (!active) return;
    active = false;
    if (spr) {
        spr->visible = false;
        if (libs::gfx::slib::AnimManager* anim = spr->peekAnim()) anim->stop();
    }
    if (debugBounds) debugBounds->remove();
    debugBounds = nullptr;
}

void Critter::reset() {
    deactivate();
    setLabel();
    reactivateCurF = 0;
    cx = origin->cx;
    cy = origin->cy;
}

void Critter::onLeaveScreen() { deactivate(); }

// -- queries --

bool Critter::isOnScreen() const {
    if (!level || !level->viewport) return false;
    auto* vp = level->viewport;
    return std::fabs(pixelX() - vp->x) <= (vp->wid >> 1) + SCREEN_MARGIN &&
           std::fabs(pixelY() - vp->y) <= (vp->hei >> 1) + SCREEN_MARGIN;
}

bool Critter::isSolid(rt::Int x, rt::Int y) const {
    level::LevelMap* map = level ? level->map : nullptr;
    return !map || !map->isValid(x, y) || map->isSolid(x, y);
}

bool Critter::isOnGround() const { return yr == 1 && dy == 0 && isSolid(cx, cy + 1); }

rt::Int Critter::distToPlatformEnd() const {
    if (!pf) return -1;
    return dir < 0 ? cx - pf->left : pf->left + pf->wid - 1 - cx;
}

rt::Float Critter::bodyDist2(rt::Float x, rt::Float y) const {
    rt::Float ddx = cx + xr - x;
    rt::Float ddy = cy + yr - radius / 24 - y;
    return ddx * ddx + ddy * ddy;
}

void Critter::clearTimers() {
    cd->cdList = new rt::Array<libs::Cooldown::CdInst*>();
    cd->fastCheck = new rt::Map<rt::Int, bool>();
}

rt::Float Critter::gameTmod() const {
    if (pr::Game::ME) return pr::Game::ME->tmod;
    return level ? level->tmod : 1;
}

// -- fly sounds --

rt::Array<gcore::res::Sound*>* Critter::loadSounds(std::initializer_list<const char16_t*> paths) {
    auto* list = new rt::Array<gcore::res::Sound*>();
    gcore::res::Loader* loader = gcore::Res::get_loader();
    for (const char16_t* p : paths) list->push(loader->loadCache<gcore::res::Sound>(rt::String::fromUnits(p)));
    return list;
}

gcore::snd::effect::Spatialization* Critter::newSoundSpace() {
    auto* s = new gcore::snd::effect::Spatialization();
    s->referenceDistance = 16;
    s->rollOffFactor = 4;
    return s;
}

gcore::snd::Channel* Critter::playAmbient(rt::Array<gcore::res::Sound*>* sounds,
                                          gcore::snd::effect::Spatialization* space) {
    if (!sounds || sounds->isEmpty()) return nullptr;
    gcore::res::Sound* snd = (*sounds)[rt::Random::intBelow(sounds->length())];
    Audio* audio = Audio::ME;
    gcore::snd::Channel* ch = snd->play(false, 1, audio ? audio->ambientChanGroup : nullptr,
                                        audio ? audio->ambientSoundGroup : nullptr);
    if (ch) ch->addEffect(space);
    return ch;
}

void Critter::placeSound(gcore::snd::effect::Spatialization* space) const {
    space->position->set(cx + xr, cy + yr - radius / 24, 8);
}
