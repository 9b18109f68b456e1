#include "tool/HookChainTools.h"

#include <cmath>

#include "Affect.h"
#include "AttackData.h"
#include "Assets.h"
#include "Const.h"
#include "Entity.h"
#include "g3d/Vector.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "level/LevelAudio.h"
#include "level/LevelMap.h"
#include "level/_LevelAudio/Event.h"
#include "libs/Cooldown.h"
#include "libs/Process.h"
#include "libs/gfx/slib/FrameData.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/LibGroup.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "light/LightedLayers.h"
#include "pr/Level.h"
#include "rt/Error.h"
#include "rt/Random.h"

using libs::gfx::slib::HSprite;

rt::Array<HSprite*>* tool::HookChainTools::makeLinks(const rt::String& group, rt::Float length) {
    libs::gfx::slib::SpriteLib* lib = Assets::gameElements;
    libs::gfx::slib::LibGroup* g = lib ? lib->lookupGroup(group) : nullptr;
    if (!g || !g->frames || g->frames->isEmpty()) throw rt::Error(u"Unknown group " + group);
    auto* links = new rt::Array<HSprite*>();
    rt::Float remaining = length;
    while (remaining > 0) {
        HSprite* l = HSprite::create(lib, group, rt::Random::intBelow(g->frames->length()));
        l->pivot->setCenterRatio(1.0, 0.5);
        links->push(l);
        rt::Float w = l->frameData ? l->frameData->wid : 0;
        if (w <= 0) break;  // a frame without width would never fill the length
        remaining -= w;
    }
    return links;
}

void tool::HookChainTools::addToLevel(pr::Level* level, g2d::Object* o, rt::Int depth) {
    if (level && level->scroller) level->scroller->addChildAt(o, depth);
}

void tool::HookChainTools::playAt(pr::Level* level, const rt::String& path, rt::Float x, rt::Float y, rt::Float volume,
                                  rt::Fn<bool()> hold) {
    if (!level || !level->lAudio) return;
    auto* ev = level->lAudio->playEventAt(gcore::Res::load(path)->toSound(), x, y, volume);
    if (ev && hold) ev->holdWhile(hold, false, 0.1);
}

void tool::HookChainTools::playThrow(Entity* owner, rt::Fn<bool()> hold) {
    playAt(owner->_level, u"sfx/active/active_hookshot.wav", bodyX(owner), bodyY(owner), 1, hold);
}

void tool::HookChainTools::playPull(Entity* owner, rt::Fn<bool()> hold) {
    playAt(owner->_level, u"sfx/active/active_hookpull.wav", bodyX(owner), bodyY(owner), 1, hold);
}

bool tool::HookChainTools::extending(const libs::Process* chain) {
    return !chain->destroyed && chain->cd && chain->cd->has(libs::Cooldown::key(u"extending"));
}

bool tool::HookChainTools::retracting(const libs::Process* chain, bool back) {
    return !chain->destroyed && chain->cd && !chain->cd->has(libs::Cooldown::key(u"extending")) &&
           !chain->cd->has(libs::Cooldown::key(u"maintaining")) && !back;
}

void tool::HookChainTools::tint(HSprite* s, rt::Int rgb) {
    s->color = new g3d::Vector(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1);
}

rt::Int tool::HookChainTools::collWord(level::LevelMap* m, rt::Int cx, rt::Int cy) {
    if (!m->isValid(cx, cy)) return 0;
    rt::Int i = cx + cy * m->wid;
    return i < m->collisions->length() ? (*m->collisions)[i] : 0;
}

bool tool::HookChainTools::solidCell(level::LevelMap* m, rt::Int cx, rt::Int cy) {
    if (!m->isValid(cx, cy)) return true;
    return (collWord(m, cx, cy) & 1) != 0;
}

rt::Float tool::HookChainTools::bodyX(Entity* e) { return (e->cx + e->xr) * 24; }

rt::Float tool::HookChainTools::bodyY(Entity* e) { return (e->cy + e->yr) * 24 - e->hei / 2; }

bool tool::HookChainTools::mayTouch(Entity* owner, Entity* e) {
    return e->canBeHitBy(owner) && e->_team != owner->_team && !e->hasAffect(Affect::DodgeShield);
}

rt::Float tool::HookChainTools::cellDistance(Entity* a, Entity* b) {
    rt::Float dx = a->cx + a->xr - (b->cx + b->xr);
    rt::Float dy = a->cy + a->yr - a->hei / 48 - (b->cy + b->yr - b->hei / 48);
    return std::sqrt(dx * dx + dy * dy);
}

bool tool::HookChainTools::blocks(Entity* e, AttackData* atk) {
    return e->hasAffect(Affect::BlockBullets) || atk->hitResult == HitResult::Miss || atk->hitResult == HitResult::Block ||
           atk->rawFinalDmg <= 0;
}

void tool::HookChainTools::holdAfterBlock(libs::Process* chain, pr::Level* level, rt::Float x, rt::Float y, bool audible) {
    if (audible) playAt(level, u"sfx/env/arrow_block.wav", x, y, 1, nullptr);
    chain->cd->unset(libs::Cooldown::key(u"extending"));
    chain->cd->setS(libs::Cooldown::key(u"maintaining"), 0.06);
}

void tool::HookChainTools::setX(Entity* e, rt::Float x) {
    e->cx = static_cast<rt::Int>(x / 24);
    e->xr = (x - e->cx * 24) / 24;
}

void tool::HookChainTools::placeLink(HSprite* l, rt::Float px, rt::Float py, rt::Float x, rt::Float y, rt::Float minScale) {
    rt::Float w = l->frameData && l->frameData->wid > 0 ? l->frameData->wid : 1;
    rt::Float d = std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
    l->setPosition(x, y);
    l->set_scaleX(std::fmax(d / w, minScale));
    l->set_rotation(std::atan2(y - py, x - px));
}

void tool::HookChainTools::layFlyingLinks(rt::Array<HSprite*>* parts, rt::Float sx, rt::Float sy, rt::Float wx,
                                          rt::Float wy, rt::Float t, rt::Float oscil, rt::Float time, rt::Float ang,
                                          rt::Float minScale, rt::Float& lastX, rt::Float& lastY) {
    lastX = lastY = 0;
    rt::Int n = parts->length();
    for (rt::Int i = 0; i < n; i++) {
        rt::Float u = linkFraction(i, n);
        rt::Float wob = 13 * (1 - t) * (1 - static_cast<rt::Float>(i) / n);
        rt::Float x = sx + u * (wx - sx) + std::cos(time + 0.7 * i) * 4 * oscil + std::cos((1 - t) * i) * wob;
        rt::Float y = sy + u * (wy - sy) + std::sin(time + 0.7 * i) * 4 * oscil + std::sin((1 - t) * i) * wob;
        HSprite* l = (*parts)[i];
        if (i == 0) {
            l->setPosition(x, y);
            l->set_rotation(ang);
        } else {
            placeLink(l, lastX, lastY, x, y, minScale);
        }
        lastX = x;
        lastY = y;
    }
}

HSprite* tool::HookChainTools::leaveAfterimage(pr::Level* level, rt::Array<HSprite*>* onions, HSprite* head, rt::Float offX,
                                               rt::Float offY) {
    HSprite* o = nullptr;
    for (HSprite* s : *onions)
        if (s->alpha <= 0) {
            o = s;
            break;
        }
    if (!o) {
        o = HSprite::create(head->lib, head->groupName, head->frame);
        o->pivot->setCenterRatio(1.0, 0.5);
        addToLevel(level, o, Const::DP_ROOM_MAIN);
        onions->push(o);
    }
    o->set(head->lib, head->groupName, head->frame);
    o->setPosition(head->get_x() + offX, head->get_y() + offY);
    o->set_scaleX(head->get_scaleX());
    o->set_scaleY(head->get_scaleY());
    o->set_rotation(head->get_rotation());
    o->alpha = 0.5;
    return o;
}

void tool::HookChainTools::fadeAfterimages(rt::Array<HSprite*>* onions, rt::Float tmod) {
    for (HSprite* s : *onions) s->alpha = std::fmax(0, s->alpha - 0.03 * tmod);
}
