#include "libs/gfx/slib/SpriteLib.h"

#include <cmath>

#include "g2d/BatchElement.h"
#include "g2d/SpriteBatch.h"
#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "libs/gfx/slib/AnimManager.h"
#include "rt/Random.h"
#include "rt/Sort.h"
#include "tool/CPoint.h"
#include "tool/LogUtils.h"

namespace libs::gfx::slib {

namespace {

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }

}  // namespace

rt::String SLBError::kindName(Kind k) {
    switch (k) {
        case Kind::NoGroupSelected: return u"NoGroupSelected";
        case Kind::GroupAlreadyExists: return u"GroupAlreadyExists";
        case Kind::InvalidFrameDuration: return u"InvalidFrameDuration";
        case Kind::EndFrameLower: return u"EndFrameLower";
        case Kind::InvalidFrames: return u"InvalidFrames";
        case Kind::NoCurrentGroup: return u"NoCurrentGroup";
        case Kind::AnimFrameExceeds: return u"AnimFrameExceeds";
        case Kind::AssetImportFailed: return u"AssetImportFailed";
        case Kind::NotSameSLBFromBatch: return u"NotSameSLBFromBatch";
    }
    return u"?";
}

rt::String SLBError::toString() const {
    rt::String k = kindName(kind);
    switch (kind) {
        case Kind::GroupAlreadyExists: return k + u"(" + name + u")";
        case Kind::AnimFrameExceeds: return k + u"(" + name + u"," + text + u"," + rt::String::ofInt(frame) + u")";
        case Kind::InvalidFrameDuration: return k + u"(" + rt::String::ofFloat(value) + u")";
        case Kind::EndFrameLower: return k + u"(" + rt::String::ofInt(static_cast<rt::Int>(value)) + u")";
        case Kind::InvalidFrames:
        case Kind::AssetImportFailed: return k + u"(" + text + u")";
        default: return k;
    }
}

SpriteLib::SpriteLib(rt::Array<g2d::Tile*>* pages, rt::Array<g2d::Tile*>* normalPages)
    : pages(pages), normalPages(normalPages) {}

LibGroup* SpriteLib::createGroup(rt::String name) {
    if (!name.isNull() && groups->exists(name)) SLBError::GroupAlreadyExists(name)->raise();
    auto* g = new LibGroup(name, 0, 0, 0, new rt::Array<FrameData*>(), new rt::Array<rt::Int>());
    groups->set(name, g);
    currentGroup = lookupGroup(name);
    return g;
}

LibGroup* SpriteLib::groupForSlice(const rt::String& name) {
    return hasFrames(name) ? lookupGroup(name) : createGroup(name);
}

FrameData* SpriteLib::sliceCustom(rt::String name, rt::Int page, rt::Int frame, rt::Int x, rt::Int y, rt::Int wid,
                                  rt::Int hei, rt::Int realX, rt::Int realY, rt::Int realWid, rt::Int realHei,
                                  rt::Float scale) {
    LibGroup* g = groupForSlice(name);
    g->page = page;
    if (wid > g->maxWid) g->maxWid = wid;
    if (hei > g->maxHei) g->maxHei = hei;
    auto* fd = new FrameData(page, x, y, wid, hei, trunc(realX * scale), trunc(realY * scale), trunc(realWid * scale),
                             trunc(realHei * scale), scale);
    if (frame >= g->frames->length()) g->frames->resize(frame + 1);
    (*g->frames)[frame] = fd;
    return fd;
}

FrameData* SpriteLib::resliceCustom(rt::String name, rt::Int frame, FrameData* frameData) {
    LibGroup* g = groupForSlice(name);
    g->page = frameData->page;
    if (frameData->wid > g->maxWid) g->maxWid = frameData->wid;
    if (frameData->hei > g->maxHei) g->maxHei = frameData->hei;
    if (frame >= g->frames->length()) g->frames->resize(frame + 1);
    (*g->frames)[frame] = frameData;
    return frameData;
}

LibGroup* SpriteLib::__defineAnim(rt::String name, rt::Array<rt::Int>* anim) {
    if (name.isNull() && !currentGroup) SLBError::NoCurrentGroup()->raise();
    if (!name.isNull()) currentGroup = groups->get(name);
    // A name nobody registered is the caller's fault: say which one.
    if (!currentGroup) throw rt::Error(u"Unknown group " + name);
    LibGroup* g = currentGroup;
    rt::Int n = g->frames->length();
    for (rt::Int f : *anim) {
        if (f < n) continue;
        rt::String text = u"[";
        for (rt::Int i = 0; i < anim->length(); i++) text += (i ? rt::String(u",") : rt::String(u"")) + rt::String::ofInt((*anim)[i]);
        SLBError::AnimFrameExceeds(g->id, text + u"] " + rt::String::ofInt(n), f)->raise();
    }
    g->anim = anim;
    return g;
}

LibGroup* SpriteLib::lookupGroup(const rt::String& name) const {
    if (name.isNull()) return currentGroup;
    return groups->get(name);
}

bool SpriteLib::hasFrames(const rt::String& name) const {
    if (name.isNull()) return false;
    LibGroup* g = groups->get(name);
    return g && g->frames->length() > 0;
}

LibGroup* SpriteLib::requireGroup(const rt::String& name) const {
    if (!hasFrames(name)) throw rt::Error(u"Unknown group " + name);
    return groups->get(name);
}

void SpriteLib::unknownFrame(const rt::String& name, rt::Int frame) {
    throw rt::Error(u"Unknown group " + name + u"#" + rt::String::ofInt(frame) + u"!");
}

g2d::Tile* SpriteLib::getTile(rt::String name, rt::Int frame, rt::Float pivotX, rt::Float pivotY, TileFlipMode flip) {
    LibGroup* g = lookupGroup(name);
    FrameData* fd = g ? g->frames->get(frame) : nullptr;
    if (!fd) unknownFrame(name, frame);
    g2d::Tile* page = pages->get(fd->page);
    if (!page) throw rt::Error(u"Unknown page " + rt::String::ofInt(fd->page) + u" of group " + name);
    return updTile(page->clone(), name, frame, pivotX, pivotY, flip);
}

g2d::Tile* SpriteLib::updTile(g2d::Tile* tile, rt::String name, rt::Int frame, rt::Float pivotX, rt::Float pivotY,
                              TileFlipMode flip) {
    LibGroup* g = lookupGroup(name);
    // get() answers null for a negative index or one past the end: both are unknown frames.
    FrameData* fd = g ? g->frames->get(frame) : nullptr;
    if (!fd) unknownFrame(name, frame);
    tile->setPosition(fd->x, fd->y);
    tile->setSize(fd->wid, fd->hei);
    tile->width = trunc(fd->wid * fd->scale);
    tile->height = trunc(fd->hei * fd->scale);
    tile->dx = -trunc(pivotX * fd->realWid + fd->realX);
    tile->dy = -trunc(pivotY * fd->realHei + fd->realY);
    bool fx = flip == TileFlipMode::FlipX || flip == TileFlipMode::FlipXY;
    bool fy = flip == TileFlipMode::FlipY || flip == TileFlipMode::FlipXY;
    if (fx) {
        std::swap(tile->u, tile->u2);
        tile->dx = -trunc(pivotX * fd->realWid - trunc(fd->realWid - fd->wid - std::abs(fd->realX)));
    }
    if (fy) {
        std::swap(tile->v, tile->v2);
        tile->dy = -trunc(pivotY * fd->realHei - trunc(fd->realHei - fd->hei - std::abs(fd->realY)));
    }
    return tile;
}

rt::Int SpriteLib::defaultRandom(rt::Int n) {
    return rt::Random::intBelow(n);
}

g2d::Tile* SpriteLib::getTileRandom(rt::String name, rt::Float pivotX, rt::Float pivotY,
                                    rt::Fn<rt::Int(rt::Int)> random, TileFlipMode flip) {
    LibGroup* g = requireGroup(name);
    rt::Int n = g->frames->length();
    rt::Int frame = random ? random(n) : defaultRandom(n);
    return getTile(name, frame, pivotX, pivotY, flip);
}

g2d::BatchElement* SpriteLib::be_get(g2d::SpriteBatch* batch, rt::String name, rt::Int frame, rt::Float pivotX,
                                     rt::Float pivotY) {
    g2d::Tile* t = getTile(name, frame);
    t->dx = -trunc(pivotX * t->width);
    t->dy = -trunc(pivotY * t->height);
    auto* e = new g2d::BatchElement(t);
    batch->add(e);
    return e;
}

tool::CPoint* SpriteLib::getTileSize(rt::String name, rt::Int frame) {
    if (!name.isNull() && frame >= 0) {
        LibGroup* g = groups->get(name);
        FrameData* fd = g ? g->frames->get(frame) : nullptr;
        if (fd) return new tool::CPoint(fd->realWid, fd->realHei);
    }
    return new tool::CPoint(0, 0);
}

rt::Array<tool::CPoint*>* SpriteLib::getAllFramesSize(rt::String name) {
    auto* out = new rt::Array<tool::CPoint*>();
    if (!hasFrames(name)) return out;
    for (FrameData* fd : *groups->get(name)->frames) out->push(fd ? new tool::CPoint(fd->realWid, fd->realHei) : nullptr);
    return out;
}

g2d::Tile* SpriteLib::getNormalMapFromGroup(rt::String name) {
    if (name.isNull() || !groups->exists(name))
        tool::LogUtils::log(u"No group named " + name + u" found.", tool::Severity::WARNING);
    return nullptr;
}

g2d::Tile* SpriteLib::getNormalMapFromSprite(SpriteInterface*) { return nullptr; }

void SpriteLib::addChild(SpriteInterface* sprite) { children->push(sprite); }

void SpriteLib::removeChild(SpriteInterface* sprite) { children->remove(sprite); }

void SpriteLib::reloadUsing(SpriteLib* other) {
    if (other->pages->length() < pages->length())
        throw rt::Error(u"Cannot reload " + rt::String::ofInt(pages->length()) + u" pages from a library of " +
                        rt::String::ofInt(other->pages->length()));
    for (rt::Int i = 0; i < pages->length(); i++) (*pages)[i]->setTexture((*other->pages)[i]->innerTex);
    groups = other->groups;
    currentGroup = nullptr;
    // A sprite may leave the stage while it is re-bound: walk a copy.
    for (SpriteInterface* s : *children->copy()) {
        rt::String name = s->get_groupName();
        if (!hasFrames(name)) throw rt::Error(u"Group " + name + u" is missing from the target SLib");
        LibGroup* g = groups->get(name);
        rt::Int f = s->get_frame();
        s->set(this, name, f < g->frames->length() ? f : 0, false);
        // A queued animation goes on with the new library's play order of its group.
        AnimManager* m = s->peekAnim();
        if (m && !m->destroyed && !m->stack->isEmpty()) m->stack->get(0)->frames = g->anim;
    }
}

void SpriteLib::destroy() {
    while (!children->isEmpty()) {
        SpriteInterface* s = children->first();
        s->remove();
        // A sprite that stays listed (on stage without a parent to leave) must not hold the
        // loop: it is dropped from the list by hand.
        if (!children->isEmpty() && children->first() == s) children->shift();
    }
    while (pages && !pages->isEmpty()) pages->shift()->dispose();
    if (normalPages) {
        while (!normalPages->isEmpty())
            if (g2d::Tile* t = normalPages->shift()) t->dispose();
    }
    normalPages = nullptr;
}

bool SpriteLib::isDestroyed() const { return !pages || pages->isEmpty(); }

void SpriteLib::preventAutoDispose() {
    for (g2d::Tile* t : *pages)
        if (t->innerTex) t->innerTex->lastFrame = 0x7FFFFFFF;
    if (normalPages)
        for (g2d::Tile* t : *normalPages)
            if (t && t->innerTex) t->innerTex->lastFrame = 0x7FFFFFFF;
}

void SpriteLib::ensureTexturesAllocated() {
    auto check = [](g2d::Tile* t) {
        if (t && t->innerTex && !t->innerTex->t && t->innerTex->realloc) t->innerTex->realloc();
    };
    for (g2d::Tile* t : *pages) check(t);
    if (normalPages)
        for (g2d::Tile* t : *normalPages) check(t);
}

rt::String SpriteLib::toString() const {
    rt::Array<rt::String>* names = groups->keys();
    rt::stableSort(names->begin(), names->length(), [](const rt::String& a, const rt::String& b) { return a.compare(b) < 0; });
    rt::String out = u"| ";
    for (rt::Int i = 0; i < names->length(); i++) {
        LibGroup* g = groups->get((*names)[i]);
        rt::String line = (*names)[i] + u" (" + rt::String::ofInt(g->maxWid) + u"x" + rt::String::ofInt(g->maxHei) + u")";
        if (g->frames->length() > 1) line += u" " + rt::String::ofInt(g->frames->length()) + u"f";
        if (g->anim->length() > 1) line += u" animated(" + rt::String::ofInt(g->anim->length()) + u"f)";
        out += (i ? rt::String(u"\n| ") : rt::String(u"")) + line;
    }
    return out;
}

}  // namespace libs::gfx::slib
