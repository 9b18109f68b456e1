#include "level/gen/mapgenerator/CliffMapGenerator.h"

#include "level/gen/TemplateCatalog.h"
#include "libs/Rand.h"
#include "libs/misc/Lib.h"

namespace level::gen::mapgenerator {

void CliffMapGenerator::setTemplatesScore(rt::Array<Candidate*>* candidates, Request* request) {
    RoomNode* child = request->childRoom;
    if (!child->genData || !child->genData->isCliffPath.value_or(false)) {
        MapGenerator::setTemplatesScore(candidates, request);
        return;
    }
    libs::Rand* r = rnd;
    libs::misc::Lib::shuffleArray(candidates, [r](rt::Int n) { return r->random(n); });
    for (Candidate* c : *candidates) {
        rt::Int w = std::max(xMax, c->cx + catalog->wid(c->tpl)) - std::min(xMin, c->cx);
        if (w < 90) w = 90;
        if (child->parentLinkConstraint == LinkConstraint::LeftOnly) c->score += 10 * w;
        else if (child->parentLinkConstraint == LinkConstraint::RightOnly) c->score -= 10 * w;
        c->score -= 200 * c->useCount;
    }
}

}  // namespace level::gen::mapgenerator
