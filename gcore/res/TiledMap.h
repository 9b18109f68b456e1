#pragma once
// A Tiled map file as a resource: it only holds its entry; the map reader does the rest.
#include "gcore/res/Resource.h"

namespace gcore::res {

class TiledMap : public Resource {
public:
    explicit TiledMap(gcore::fs::FileEntry* entry) : Resource(entry) {}
    static constexpr const char16_t* NAME = u"gcore.res.TiledMap";
    rt::String className() const override { return rt::String::fromUnits(NAME); }
};

}  // namespace gcore::res
