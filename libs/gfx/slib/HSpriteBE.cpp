#include "libs/gfx/slib/HSpriteBE.h"

#include <cmath>

#include "g2d/SpriteBatch.h"
#include "g2d/Tile.h"
#include "gcore/Timer.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/SpriteLib.h"

namespace libs::gfx::slib {

namespace {

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }

// To the nearest integer, halves away from zero.
rt::Int roundAway(rt::Float v) { return v > 0 ? trunc(v + 0.5) : v < 0 ? trunc(v - 0.5) : 0; }

g2d::Tile* onlyPage(SpriteLib* lib) {
    if (lib->pages->length() > 1) throw rt::Error(u"Cannot access tile when there is multiple pages");
    if (lib->pages->isEmpty()) throw rt::Error(u"sprite sheet has no backing texture, please generate one");
    return lib->pages->get(0)->clone();
}

}  // namespace

HSpriteBE::HSpriteBE(g2d::SpriteBatch* batch, SpriteLib* lib, rt::String group, rt::Int frame)
    : BatchElement(onlyPage(lib)) {
    if (batch) batch->add(this);
    set(lib, group, frame);
}

void HSpriteBE::set(SpriteLib* newLib, rt::String newGroup, rt::Int f, bool clearQueue) {
    bool changed = false;
    if (newLib && newLib != lib) {
        if (newGroup.isNull()) {
            frameData = nullptr;
            groupName = rt::String();
            group = nullptr;
        }
        if (allocated) {
            if (lib) lib->removeChild(this);
            newLib->addChild(this);
        }
        lib = newLib;
        // The tile is placed below once the group is known too: placing it now would look the
        // previous group up in the new library.
        if (pivot->isUndefined) pivot->setCenterRatio(lib->defaultCenterX, lib->defaultCenterY);
        changed = true;
    }
    if (!newGroup.isNull() && newGroup != groupName) {
        groupName = newGroup;
        changed = true;
    }
    if (f != frame) {
        frame = f;
        changed = true;
    }
    if (destroyed || !changed || groupName.isNull()) return;
    if (clearQueue && _animManager) _animManager->stack = new rt::Array<AnimManager::AnimInstance*>();
    group = lib->groups->get(groupName);
    LibGroup* g = lib->lookupGroup(groupName);
    FrameData* fd = g ? g->frames->get(frame) : nullptr;
    if (!fd) unknownFrame();
    frameData = fd;
    updateTile();
    if (onFrameChange) onFrameChange();
}

void HSpriteBE::unknownFrame() {
    frameData = nullptr;
    throw rt::Error(u"Unknown frame: " + groupName + u"(" + rt::String::ofInt(frame) + u")");
}

void HSpriteBE::setFrame(rt::Int f) {
    bool same = f == frame;
    frame = f;
    if (destroyed || groupName.isNull() || same) return;
    LibGroup* g = lib->groups->get(groupName);
    FrameData* fd = g ? g->frames->get(f) : nullptr;
    if (!fd) unknownFrame();
    frameData = fd;
    if (onFrameChange) onFrameChange();
    updateTile();
}

rt::Int HSpriteBE::totalFrames() { return group ? group->frames->length() : 0; }

void HSpriteBE::updateTile() {
    if (destroyed || groupName.isNull()) return;
    lib->updTile(t, groupName, frame);
    FrameData* fd = frameData;
    if (pivot->isUndefined || !fd) return;
    if (pivot->usingFactor) {
        t->dx = -trunc(pivot->centerFactorX * fd->realWid + fd->realX);
        t->dy = -trunc(pivot->centerFactorY * fd->realHei + fd->realY);
    } else {
        t->dx = roundAway(-pivot->coordX - fd->realX);
        t->dy = roundAway(-pivot->coordY - fd->realY);
    }
}

rt::String HSpriteBE::toString() { return u"HSpriteBE_" + groupName + u"[" + rt::String::ofInt(frame) + u"]"; }

void HSpriteBE::onAdd() {
    if (allocated) return;
    allocated = true;
    if (lib) lib->addChild(this);
}

void HSpriteBE::onRemove() {
    if (!allocated) return;
    allocated = false;
    if (lib) lib->removeChild(this);
}

AnimManager* HSpriteBE::get_anim() {
    if (!_animManager) {
        _animManager = new AnimManager(this);
        if (batch) batch->hasUpdate = true;
        if (onAnimManAlloc) onAnimManAlloc(_animManager);
    }
    return _animManager;
}

void HSpriteBE::remove() {
    if (batch) batch->delete_(this);
    if (destroyed) return;
    destroyed = true;
    if (_animManager) _animManager->destroy();
    _animManager = nullptr;
}

bool HSpriteBE::update(rt::Float elapsedSeconds) {
    if (_animManager && _animManager->needUpdates) {
        rt::Float tmod = std::isnan(SpriteLib::TMOD) ? elapsedSeconds * gcore::Timer::wantedFPS : SpriteLib::TMOD;
        _animManager->_update(tmod);
    }
    return true;
}

}  // namespace libs::gfx::slib
