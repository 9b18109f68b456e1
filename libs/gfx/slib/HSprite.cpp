#include "libs/gfx/slib/HSprite.h"

#include <cmath>

#include "g2d/RenderContext.h"
#include "g2d/Tile.h"
#include "gcore/Timer.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/SpriteLib.h"

namespace libs::gfx::slib {

namespace {

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }

}  // namespace

HSprite* HSprite::construct(SpriteLib* lib, rt::String group, rt::Int frame, g2d::Object* parent) {
    Drawable::construct(parent);
    if (!lib)
        setEmptyTexture();
    else
        bind(lib, group, frame, false);
    return this;
}

void HSprite::set(SpriteLib* lib, rt::String group, rt::Int frame, bool clearQueue) { bind(lib, group, frame, clearQueue); }

void HSprite::bind(SpriteLib* newLib, rt::String newGroup, rt::Int f, bool clearQueue) {
    if (newLib) {
        if (newLib->pages->isEmpty()) throw rt::Error(u"sprite sheet has no backing texture, please generate one");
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
        if (pivot->isUndefined) pivot->setCenterRatio(lib->defaultCenterX, lib->defaultCenterY);
    }
    if (!newGroup.isNull() && newGroup != groupName) groupName = newGroup;
    if (destroyed || !lib || groupName.isNull()) {
        setEmptyTexture();
        return;
    }
    if (clearQueue && _animManager) _animManager->stack = new rt::Array<AnimManager::AnimInstance*>();
    group = lib->groups->get(groupName);
    LibGroup* g = lib->lookupGroup(groupName);
    FrameData* fd = g ? g->frames->get(f) : nullptr;
    if (!fd) {
        frame = f;
        unknownFrame();
    }
    frameData = fd;
    g2d::Tile* page = lib->pages->get(fd->page);
    if (rawTile)
        rawTile->setTexture(page->innerTex);
    else
        rawTile = page->clone();
    if (lastPage != fd->page && onPageChange) onPageChange();
    lastPage = fd->page;
    setFrame(f);
}

void HSprite::unknownFrame() {
    frameData = nullptr;
    throw rt::Error(u"Unknown frame: " + groupName + u"(" + rt::String::ofInt(frame) + u")");
}

void HSprite::setFrame(rt::Int f) {
    frame = f;
    if (destroyed || !lib || groupName.isNull()) return;
    LibGroup* g = lib->groups->get(groupName);
    FrameData* fd = g ? g->frames->get(f) : nullptr;
    if (!fd) unknownFrame();
    frameData = fd;
    if (fd->page != lastPage) {
        rawTile->setTexture(lib->pages->get(fd->page)->innerTex);
        lastPage = fd->page;
        if (onPageChange) onPageChange();
    }
    if (onFrameChange) onFrameChange();
}

rt::Int HSprite::totalFrames() { return group ? group->frames->length() : 0; }

void HSprite::setEmptyTexture() { rawTile = g2d::Tile::fromColor(0x80FF00, 4, 4); }

AnimManager* HSprite::get_anim() {
    if (!_animManager) {
        _animManager = new AnimManager(this);
        if (onAnimManAlloc) onAnimManAlloc(_animManager);
    }
    return _animManager;
}

void HSprite::prepareTile() {
    if (!destroyed && lib && !groupName.isNull() && frameData) {
        lib->updTile(rawTile, groupName, frame);
        FrameData* fd = frameData;
        if (pivot->isUndefined) return;
        if (pivot->usingFactor) {
            rawTile->dx = -trunc(pivot->centerFactorX * fd->realWid + fd->realX);
            rawTile->dy = -trunc(pivot->centerFactorY * fd->realHei + fd->realY);
        } else {
            rawTile->dx = -trunc(pivot->coordX + fd->realX);
            rawTile->dy = -trunc(pivot->coordY + fd->realY);
        }
        return;
    }
    if (pivot->isUndefined) return;
    if (pivot->usingFactor) {
        rawTile->dx = -trunc(pivot->centerFactorX * rawTile->width);
        rawTile->dy = -trunc(pivot->centerFactorY * rawTile->height);
    } else {
        rawTile->dx = -trunc(pivot->coordX);
        rawTile->dy = -trunc(pivot->coordY);
    }
}

void HSprite::getBoundsRec(g2d::Object* relativeTo, g2d::col::Bounds* out, bool forSize) {
    Drawable::getBoundsRec(relativeTo, out, forSize);
    prepareTile();
    addBounds(relativeTo, out, rawTile->dx, rawTile->dy, rawTile->width, rawTile->height);
}

void HSprite::onAdd() {
    Drawable::onAdd();
    destroyed = false;
    if (lib) lib->addChild(this);
}

void HSprite::onRemove() {
    Drawable::onRemove();
    destroyed = true;
    if (lib) lib->removeChild(this);
    if (_animManager) _animManager->destroy();
    _animManager = nullptr;
}

void HSprite::draw(g2d::RenderContext* ctx) {
    prepareTile();
    emitTile(ctx, rawTile);
}

void HSprite::sync(g2d::RenderContext* ctx) {
    if (syncOnlyIfVisible && !visible) return;
    Drawable::sync(ctx);
    if (_animManager && _animManager->needUpdates) {
        rt::Float tmod = std::isnan(SpriteLib::TMOD) ? ctx->elapsedTime * gcore::Timer::wantedFPS : SpriteLib::TMOD;
        _animManager->_update(tmod);
    }
}

rt::String HSprite::toString() { return u"HSprite_" + groupName + u"[" + rt::String::ofInt(frame) + u"]"; }

}  // namespace libs::gfx::slib
