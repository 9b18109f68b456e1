#include "level/gen/mapgenerator/TumulusMapGenerator.h"

#include "level/gen/TemplateCatalog.h"

namespace level::gen::mapgenerator {

namespace {

// TumulusIndoor, TumulusIndoorZDoor, TumulusOutdoorLong, TumulusOutdoorShort, TumulusOutdoorZDoor.
bool facesOneWay(rt::Int group) { return group == 86 || group == 87 || group == 92 || group == 93 || group == 94; }

}  // namespace

rt::Array<RoomTemplate*>* TumulusMapGenerator::getTemplates(RoomNode* node, const rt::String& fallbackType) {
    rt::Array<RoomTemplate*>* list = MapGenerator::getTemplates(node, fallbackType);
    if (!facesOneWay(node->group)) return list;
    auto* out = new rt::Array<RoomTemplate*>();
    std::optional<bool> wanted = node->genData ? node->genData->shouldBeFlipped : std::nullopt;
    if (!wanted) return out;
    for (RoomTemplate* t : *list)
        if (catalog->flip(t) == *wanted) out->push(t);
    return out;
}

}  // namespace level::gen::mapgenerator
