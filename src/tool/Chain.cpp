#include "tool/Chain.h"

#include <cmath>

#include "Assets.h"
#include "Const.h"
#include "Entity.h"
#include "g3d/Vector.h"
#include "libs/gfx/slib/HSprite.h"
#include "g2d/Tile.h"
#include "level/LevelMap.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/LibGroup.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "light/LightedLayers.h"
#include "pr/Level.h"
#include "rt/Error.h"
#include "rt/Random.h"
#include "shader/DirLighted.h"

namespace {

rt::Int toInt(rt::Float v) { return static_cast<rt::Int>(v); }

}  // namespace

// -- ChainSegment --

tool::ChainSegment::ChainSegment(Chain* manager, libs::gfx::slib::SpriteLib* lib, rt::String group, rt::Int offsetX,
                                 rt::Float length)
    : manager(manager) {
    if (!lib) lib = Assets::gameElements;
    if (group.isNull()) group = u"anchorChain0";
    libs::gfx::slib::LibGroup* g = lib->lookupGroup(group);
    if (!g || !g->frames || g->frames->isEmpty()) throw rt::Error(u"Unknown group " + group);
    g2d::Tile* tile = manager->chainSpriteBatch->tile;
    if (tile && tile->isDisposed() && lib->pages->length() == 1) tile->setTexture((*lib->pages)[0]->innerTex);
    sprite = new libs::gfx::slib::HSpriteBE(manager->chainSpriteBatch, lib, group, rt::Random::intBelow(g->frames->length()));
    sprite->pivot->setCenterRatio(offsetX / 20.0, 0.5);
    sprite->updateTile();
    this->offsetX = offsetX;
    this->length = length;
    rt::Float frameWid = sprite->frameData ? sprite->frameData->wid : 0;
    rt::Float scale = (frameWid - offsetX) != 0 ? length / (frameWid - offsetX) : 1;
    sprite->scaleX = scale;
    sprite->scaleY = scale;
}

void tool::ChainSegment::follow(rt::Float x, rt::Float y) {
    rt::Float ux = x - attachX, uy = y - attachY;
    rt::Float d = std::sqrt(ux * ux + uy * uy);
    // Pointing a link at its own base has no direction: keep the last one rather than divide by
    // zero (which would spread NaN along the whole chain and into the sprites).
    if (d > 0) angle = std::atan2(uy, ux);
    attachX = x - length * std::cos(angle);
    attachY = y - length * std::sin(angle);
}

void tool::ChainSegment::attachTo(rt::Float x, rt::Float y) {
    attachX = x;
    attachY = y;
    if (endX != x || endY != y) angle = std::atan2(endY - y, endX - x);
}

void tool::ChainSegment::updateEndPosition() {
    endX = attachX + length * std::cos(angle);
    endY = attachY + length * std::sin(angle);
}

void tool::ChainSegment::updatePhysics() {
    Chain* c = manager;
    bool tip = c->mode == ChainMode::InverseKinematic;
    rt::Float x = tip ? endX : attachX;
    rt::Float& y = tip ? endY : attachY;
    dy += c->gravity;
    if (!c->canCollide) {
        y += dy;
    } else {
        rt::Int cx = toInt(x / 24), cy = toInt(y / 24);
        rt::Float f = y / 24 - cy;
        if (dy > 0 && (y > c->getEndY() || y > c->getStartY())) {
            rt::Int k = toInt(dy - (1 - f));
            bool hit = false;
            for (rt::Int r = cy; r <= cy + k; r++)
                if (c->isSolid(cx, r)) y = r * 24, hit = true;  // the lowest solid cell wins
            if (!hit) y += dy;
        } else if (dy < 0 && (y < c->getEndY() || y < c->getStartY())) {
            rt::Int k = toInt(-dy - f);
            bool hit = false;
            for (rt::Int r = cy; r >= cy - k; r--)
                if (c->isSolid(cx, r - 1)) y = r * 24, hit = true;  // the highest wins
            if (!hit) y += dy;
        } else {
            y += dy;
        }
    }
    dy *= 0.9;
}

void tool::ChainSegment::updateSprite() {
    sprite->x = attachX;
    sprite->y = attachY;
    sprite->rotation = angle;
}

void tool::ChainSegment::set_visible(bool b) {
    if (b == visible) return;
    visible = b;
    onVisibleChanged();
}

void tool::ChainSegment::onVisibleChanged() {
    if (sprite) sprite->visible = visible;
}

void tool::ChainSegment::dispose() {
    if (sprite) sprite->remove();
}

// -- Chain --

tool::Chain* tool::Chain::construct(libs::gfx::slib::SpriteLib* lib, rt::String sprName, bool lighted, rt::Int offsetX) {
    chainSegments = new rt::Array<ChainSegment*>();
    chainSegments->reserve(maxSegmentCount);
    this->lib = lib ? lib : Assets::gameElements;
    this->sprName = sprName.isNull() ? rt::String(u"anchorChain0") : sprName;
    if (this->lib->pages->length() > 1) throw rt::Error(u"Cannot access tile when there is multiple pages");
    chainSpriteBatch = libs::gfx::slib::HSpriteBatch::create(this->lib->pages->get(0));
    chainSpriteBatch->color = new g3d::Vector(1, 1, 1, 1);
    chainSpriteBatch->syncOnlyIfVisible = true;
    chainSpriteBatch->hasRotationScale = true;
    if (lighted) {
        auto* s = new shader::DirLighted();
        s->setPriority(25);
        chainSpriteBatch->addShader(s);
    }
    this->offsetX = offsetX;
    mode = ChainMode::InverseKinematic;
    gravity = 0.065;
    return this;
}

void tool::Chain::init(pr::Level* level, rt::Int count, Entity* attachedEntity, rt::Int depth) {
    resetChainSegments();
    changeLevel(level, depth);
    for (rt::Int i = 0; i < count; i++) chainSegments->set(i, createSegment());
    lastSegmentIndex = count - 1;
    this->attachedEntity = attachedEntity;
}

void tool::Chain::changeLevel(pr::Level* level, rt::Int depth) {
    lMap = level->map;
    if (level->scroller) level->scroller->addChildAt(chainSpriteBatch, depth >= 0 ? depth : Const::DP_ROOM_MAIN_BACK);
}

tool::ChainSegment* tool::Chain::createSegment(rt::Float length) {
    return new ChainSegment(this, lib, sprName, offsetX, length > 0 ? length : segmentLength);
}

void tool::Chain::tense() {
    rt::Float dx = getEndX() - getStartX(), dy = getEndY() - getStartY();
    rt::Int n = toInt(std::sqrt(dx * dx + dy * dy) / segmentLength);
    updateNbSegments(n > minSegmentCount ? n : minSegmentCount);
}

void tool::Chain::update() {
    bool hanging = mode == ChainMode::ForwardKinematic;
    ChainSegment* lastSeg = (*chainSegments)[lastSegmentIndex];
    lastSeg->follow(getEndX(), getEndY());
    if (hanging) lastSeg->updatePhysics();
    lastSeg->updateEndPosition();
    for (rt::Int i = lastSegmentIndex - 1; i >= 0; i--) {
        ChainSegment* s = (*chainSegments)[i];
        ChainSegment* next = (*chainSegments)[i + 1];
        s->follow(next->attachX, next->attachY);
        if (hanging) s->updatePhysics();
        s->updateEndPosition();
    }
    if (hanging && attachedEntity) {
        ChainSegment* first = (*chainSegments)[0];
        rt::Float ex = (attachedEntity->cx + attachedEntity->xr) * 24;
        rt::Float ey = (attachedEntity->cy + attachedEntity->yr) * 24;
        attachedEntity->dx = (first->endX - ex) / 24;
        attachedEntity->dy = (first->endY - offsetY - ey) / 24;
        rt::Float a = first->angle;
        if (a > M_PI / 2) a -= M_PI;
        else if (a < -M_PI / 2) a += M_PI;
        if (attachedEntity->spr) attachedEntity->spr->set_rotation(a);
    }
    if (!hanging) {
        ChainSegment* first = (*chainSegments)[0];
        first->attachTo(getStartX(), getStartY());
        first->updateEndPosition();
        first->updatePhysics();
        for (rt::Int i = 1; i <= lastSegmentIndex; i++) {
            ChainSegment* s = (*chainSegments)[i];
            ChainSegment* prev = (*chainSegments)[i - 1];
            s->attachTo(prev->endX, prev->endY);
            s->updateEndPosition();
            s->updatePhysics();
        }
    }
    for (rt::Int i = 0; i <= lastSegmentIndex; i++) (*chainSegments)[i]->updateSprite();
}

void tool::Chain::dispose() {
    chainSpriteBatch->remove();
    if (chainSegments)
        for (rt::Int i = 0; i < chainSegments->length(); i++) {
            if (ChainSegment* s = (*chainSegments)[i]) s->dispose();
            (*chainSegments)[i] = nullptr;
        }
    chainSegments = nullptr;
}

void tool::Chain::showOrCreate(rt::Int i) {
    ChainSegment* s = chainSegments->get(i);
    if (!s) chainSegments->set(i, createSegment());
    else if (!s->visible) s->set_visible(true);
}

void tool::Chain::updateNbSegments(rt::Int n, rt::Int extra) {
    rt::Int c = n < maxSegmentCount ? n : maxSegmentCount;
    rt::Int e = extra > 0 ? 1 : 0;
    rt::Int last = c > 0 ? c - 1 : 0;
    if (lastSegmentIndex >= c + e) {
        if (lastSegmentIndex >= 1) {
            for (rt::Int i = last + 1; i <= lastSegmentIndex; i++)
                if (ChainSegment* s = chainSegments->get(i)) s->set_visible(false);
            lastSegmentIndex = last;
        }
        return;
    }
    lastSegmentIndex = last;
    for (rt::Int i = 0; i < (c > 1 ? c : 1); i++) showOrCreate(i);
    if (extra != 0) {
        lastSegmentIndex = last + 1;
        showOrCreate(last + 1);
    }
}

void tool::Chain::straighten() {
    rt::Float sx = getStartX(), sy = getStartY();
    rt::Float a = std::atan2(getEndY() - sy, getEndX() - sx);
    for (rt::Int i = 0; i <= lastSegmentIndex; i++) {
        ChainSegment* s = (*chainSegments)[i];
        if (i == 0) {
            s->attachX = sx;
            s->attachY = sy;
        } else {
            s->attachX = (*chainSegments)[i - 1]->endX;
            s->attachY = (*chainSegments)[i - 1]->endY;
        }
        s->angle = a;
        s->updateEndPosition();
    }
}

void tool::Chain::resetChainSegments() {
    for (rt::Int i = 0; i < chainSegments->length(); i++) {
        if (ChainSegment* s = (*chainSegments)[i]) s->sprite->remove();
        (*chainSegments)[i] = nullptr;
    }
}

void tool::Chain::setVisible(bool b) {
    chainSpriteBatch->set_visible(b);
    for (rt::Int i = 0; i <= lastSegmentIndex; i++)
        if (ChainSegment* s = chainSegments->get(i)) {
            s->set_visible(b);
            s->sprite->visible = b;
        }
}

rt::Float tool::Chain::getSegmentPosX(rt::Int i) const {
    return (i < 0 || i > lastSegmentIndex) ? 0 : (*chainSegments)[i]->attachX;
}

rt::Float tool::Chain::getSegmentPosY(rt::Int i) const {
    return (i < 0 || i > lastSegmentIndex) ? 0 : (*chainSegments)[i]->attachY;
}

void tool::Chain::setWidth(rt::Float w) {
    for (rt::Int i = 0; i <= lastSegmentIndex; i++)
        if (ChainSegment* s = chainSegments->get(i)) s->sprite->scaleY *= w;
}

bool tool::Chain::isSolid(rt::Int cx, rt::Int cy) const {
    if (!lMap) return false;
    if (cx < 0 || cy < 0 || cx >= lMap->wid || cy >= lMap->hei) return true;
    rt::Int i = cx + cy * lMap->wid;
    if (i >= lMap->collisions->length()) return false;
    return ((*lMap->collisions)[i] & 1) != 0;
}
