#pragma once
// Multi-texture groups. A tile group or a sprite batch draws from one texture only, but the art
// of a level or an effect layer spans several sprite libraries of one or more pages each. A
// multi-tile object keeps one drawable per page over a list of libraries and routes every tile
// to the drawable of its texture, so that callers treat the set as one object. Two kinds exist:
// quad tile groups for static level geometry (StaticGeometryGroup) and sprite batches for
// effects (SpriteBatchGroup).
#include "g2d/BlendMode.h"
#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "rt/Array.h"
#include "rt/Map.h"
#include "tool/LogUtils.h"

namespace g2d {
class Object;
}

namespace libs::gfx {

// The drawable of one page: makeObject is given for each kind of drawable.
template <class T>
T* makeObject(g2d::Tile* page, g2d::Object* parent);

template <class T>
class MultiTileObject : public rt::Object {
public:
    // -- life cycle --
    // One drawable under parent for each page of each library, in list order.
    MultiTileObject(rt::Array<slib::SpriteLib*>* spriteLibs, g2d::Object* parent = nullptr) : spriteLibs(spriteLibs) {
        if (spriteLibs)
            for (slib::SpriteLib* l : *spriteLibs) initObjects(l ? l->pages : nullptr, parent);
    }
    // Pages already known by texture replace the earlier entry (whose drawable stays in the
    // scene). No pages: a warning, nothing made.
    void initObjects(rt::Array<g2d::Tile*>* pages, g2d::Object* parent) {
        if (!pages || pages->isEmpty()) {
            tool::LogUtils::log(u"Try to create multi tile objects from empty tile collection.", tool::Severity::WARNING);
            return;
        }
        for (g2d::Tile* page : *pages) {
            T* obj = makeObject<T>(page, parent);
            obj->blendMode = g2d::BlendMode::None;
            objectsByTextureId->set(page->innerTex->id, obj);
        }
    }

    // -- routing --
    // The drawable of the tile's texture; none is logged as an error.
    T* getObjectFromTile(g2d::Tile* tile) {
        g3d::mat::Texture* tex = tile->innerTex;
        T* obj = tex ? objectsByTextureId->get(tex->id) : nullptr;
        if (!obj)
            tool::LogUtils::log(u"No object found with texture name " + (tex ? tex->name : rt::String()),
                                tool::Severity::ERROR);
        return obj;
    }
    void setBlendMode(g2d::BlendMode mode) {
        for (const auto& e : *objectsByTextureId) e.value->blendMode = mode;
    }

    rt::Array<slib::SpriteLib*>* spriteLibs = nullptr;
    rt::Map<rt::Int, T*>* objectsByTextureId = new rt::Map<rt::Int, T*>();  // texture id -> drawable
};

}  // namespace libs::gfx
