#include "libs/gfx/StaticGeometryGroup.h"

#include "g2d/_QuadTileGroup/QuadTileLayerContent.h"
#include "g3d/Vector.h"

namespace libs::gfx {

void StaticGeometryGroup::add(rt::Int x, rt::Int y, g2d::Tile* tile) {
    if (!tile) {
        tool::LogUtils::log(u"Try to add empty tile on tile group.", tool::Severity::ERROR);
        return;
    }
    g2d::QuadTileGroup* g = getObjectFromTile(tile);
    if (!g) return;
    g3d::Vector* c = g->curColor;
    g->content->add(x, y, tile, c->x, c->y, c->z, c->w);
}

slib::SpriteLib* StaticGeometryGroup::find(const rt::String& name, std::optional<rt::Int> frame, bool noBlood,
                                           rt::String& taken) {
    for (slib::SpriteLib* l : *spriteLibs) {
        if (noBlood) {
            rt::String nb = name + u"_noblood";
            slib::LibGroup* g = l->groups->get(nb);
            if (g && g->frames->length() > 0 && g->frames->get(0)) {
                taken = nb;
                return l;
            }
        }
        if (name.isNull()) continue;
        slib::LibGroup* g = l->groups->get(name);
        if (!g) continue;
        rt::Int n = g->frames->length();
        if (frame ? *frame >= 0 && *frame < n : n > 0) {
            taken = name;
            return l;
        }
    }
    return nullptr;
}

bool StaticGeometryGroup::exists(rt::String name, rt::Int frame, bool noBlood) {
    rt::String taken;
    return find(name, frame, noBlood, taken) != nullptr;
}

g2d::Tile* StaticGeometryGroup::getTile(rt::String name, rt::Int frame, rt::Float pivotX, rt::Float pivotY,
                                        slib::TileFlipMode flip, bool noBlood) {
    rt::String taken;
    slib::SpriteLib* l = find(name, frame, noBlood, taken);
    if (!l) {
        tool::LogUtils::log(u"Could not find sprite " + name + u" at frame " + rt::String::ofInt(frame) +
                                u" in sprite libs registered in static geometry group.",
                            tool::Severity::ERROR);
        return nullptr;
    }
    return l->getTile(taken, frame, pivotX, pivotY, flip);
}

g2d::Tile* StaticGeometryGroup::getTileRandom(rt::String name, rt::Float pivotX, rt::Float pivotY,
                                              rt::Fn<rt::Int(rt::Int)> random, slib::TileFlipMode flip, bool noBlood) {
    rt::String taken;
    slib::SpriteLib* l = find(name, std::nullopt, noBlood, taken);
    if (!l) {
        tool::LogUtils::log(u"Could not find sprite " + name + u" in sprite libs registered in static geometry group.",
                            tool::Severity::ERROR);
        return nullptr;
    }
    return l->getTileRandom(taken, pivotX, pivotY, random, flip);
}

void StaticGeometryGroup::invalidate() {
    for (const auto& e : *objectsByTextureId) e.value->invalidate();
}

void StaticGeometryGroup::clear() {
    for (const auto& e : *objectsByTextureId) e.value->clear();
}

void StaticGeometryGroup::dispose() {
    for (const auto& e : *objectsByTextureId) e.value->remove();
}

}  // namespace libs::gfx
