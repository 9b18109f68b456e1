#include "level/LevelGen.h"

#include "Const.h"
#include "Data.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "level/LevelStruct.h"
#include "level/gen/MapBuilder.h"
#include "level/gen/MapGenerator.h"
#include "level/gen/TemplateCatalog.h"
#include "level/gen/mapbuilder/BankMapBuilder.h"
#include "level/gen/mapbuilder/CliffMapBuilder.h"
#include "level/gen/mapbuilder/ClockTowerMapBuilder.h"
#include "level/gen/mapbuilder/GreenhouseMapBuilder.h"
#include "level/gen/mapbuilder/LighthouseMapBuilder.h"
#include "level/gen/mapbuilder/RiradCastleMapBuilder.h"
#include "level/gen/mapbuilder/ShipwreckMapBuilder.h"
#include "level/gen/mapbuilder/StiltVillageMapBuilder.h"
#include "level/gen/mapbuilder/TavrekCastleMapBuilder.h"
#include "level/gen/mapbuilder/TumulusMapBuilder.h"
#include "level/gen/mapgenerator/CliffMapGenerator.h"
#include "level/gen/mapgenerator/RiradCastleMapGenerator.h"
#include "level/gen/mapgenerator/TumulusMapGenerator.h"
#include "libs/Rand.h"
#include "rt/Error.h"
#include "rt/Random.h"
#include "tool/LogUtils.h"

namespace level {

namespace {

constexpr rt::Int MAX_SEED_RETRIES = 98;  // replacements before the next failure gives up

rt::String constraintName(LinkConstraint c) {
    return rt::String::fromUnits(vvEnumDecl(c).constructors[static_cast<int>(c)]);
}

}  // namespace

rt::String SeedErrorException::toString() const {
    rt::String out = text + u"\n\nRoom errors:\n";
    if (roomErrors) {
        for (const auto& e : *roomErrors) out += e.key + u" => " + rt::String::ofInt(e.value) + u"\n";
    }
    out += u"\nStructure:\n";
    if (!root) return out;
    out += u"digraph " + root->uid + u"Root {\n";
    auto* queue = new rt::Array<RoomNode*>();
    queue->push(root);
    for (rt::Int head = 0; head < queue->length(); head++) {
        RoomNode* n = (*queue)[head];
        rt::String label = n->toString();
        if (n->parentLinkConstraint != LinkConstraint::All) label += u"\n" + constraintName(n->parentLinkConstraint);
        rt::Int* errors = roomErrors ? roomErrors->getPtr(n->uid) : nullptr;
        if (errors) label += u"\nErrors: " + rt::String::ofInt(*errors);
        out += u"\t" + n->uid + u"[label=\"" + label + u"\"" + (errors ? rt::String(u", color=red") : rt::String(u"")) +
               u"];\n";
        for (RoomNode* c : *n->children) {
            out += u"\t" + n->uid + u" -> " + c->uid + u";\n";
            queue->push(c);
        }
        for (RoomNode* z : *n->zChildren) queue->push(z);
    }
    return out + u"}\n";
}

LevelGen::LevelGen(gen::TemplateCatalog* catalog, rt::Fn<void()> ltick)
    : ltick(ltick ? ltick : rt::Fn<void()>([] {})), catalog(catalog) {
    this->ltick();
    if (!Data::room) {
        Data::loadFrom(Const::CDB_PATH);
        this->ltick();
        this->ltick();
    }
}

rt::Array<LevelMap*>* LevelGen::generate(GenContext* user, rt::Int seed, rt::DynRecord* levelRow, bool resetTries) {
    auto* rng = new libs::Rand(seed);
    ltick();
    if (resetTries) countTryWithDifferentSeed = 0;
    RoomNode* root = generateGraph(user, levelRow, rng);

    auto* good = new rt::Array<gen::LayoutAttempt*>();
    auto* roomErrors = new rt::Map<rt::String, rt::Int>();
    for (rt::Int i = 0; i < GENMAP_TRY; i++) {
        gen::LayoutAttempt* attempt = generateMaps(levelRow, RoomNode::copyRec(root), rng);
        if (attempt->valid) {
            good->push(attempt);
        } else {
            for (gen::MapResult* m : *attempt->maps) {
                auto* queue = new rt::Array<RoomNode*>();
                queue->push(m->root);
                for (rt::Int head = 0; head < queue->length(); head++) {
                    RoomNode* n = (*queue)[head];
                    if (n->errors >= 1) roomErrors->set(n->uid, roomErrors->get(n->uid) + n->errors);
                    for (RoomNode* c : *n->children) queue->push(c);
                }
            }
        }
        ltick();
    }
    rt::String id = cdb::Row::getString(levelRow, u"id");
    if (!good->isEmpty()) {
        good->sort([](gen::LayoutAttempt* a, gen::LayoutAttempt* b) { return b->score < a->score ? -1 : b->score > a->score ? 1 : 0; });
        return buildData(user, levelRow, seed, (*good)[0], rng);
    }
    if (countTryWithDifferentSeed > MAX_SEED_RETRIES) {
        auto* e = new SeedErrorException(
            u"LevelGen: id=" + id + u" seed=" + rt::String::ofInt(seed) + u" over 2 seed retry, e=Seed error",
            roomErrors, root);
        throw rt::Error(rt::ErrorKind::Value, e->toString(), e);
    }
    countTryWithDifferentSeed++;
    tool::LogUtils::log(u"LevelGen seed error: id=" + id + u" seed=" + rt::String::ofInt(seed), tool::Severity::ERROR);
    rt::Int newSeed = (rt::Random::int32() & 0x3FFFFFFF) % 999999;
    if (user) user->setGameSeed(newSeed);
    return generate(user, newSeed, levelRow, false);
}

RoomNode* LevelGen::generateGraph(GenContext* user, rt::DynRecord* levelRow, libs::Rand* rng) {
    LevelStruct* s = LevelStruct::get(user, levelRow, rng);
    RoomNode* root = s->buildMainRooms();
    s->buildSecondaryRooms();
    auto* combats = new rt::Array<RoomNode*>();
    for (RoomNode* n : *s->all)
        if (n->rType == u"Combat" && !n->forcedTemplate) combats->push(n);
    s->buildTriggeredDoors(combats);
    s->buildEliteRooms();
    s->buildTimedDoors();
    s->buildZChallengeDoors();
    s->addTeleports();
    s->finalize();
    if (user->disableLoreRooms() || user->customFixedSeed() != -1) s->buildEssentialLoreRooms();
    else if (user->levelRequiresLoreRoom(levelRow)) s->buildLoreRooms();
    s->applyDifficulty();

    auto* queue = new rt::Array<RoomNode*>();
    queue->push(root);
    for (rt::Int head = 0; head < queue->length(); head++) {
        RoomNode* n = (*queue)[head];
        n->id = head;
        for (RoomNode* c : *n->children) queue->push(c);
    }
    root->set_spawnDistance(0);
    for (RoomNode* n : *queue) {
        n->children->sort([](RoomNode* a, RoomNode* b) {
            return possibilities(a->parentLinkConstraint) - possibilities(b->parentLinkConstraint);
        });
    }
    return root;
}

gen::LayoutAttempt* LevelGen::generateMaps(rt::DynRecord* levelRow, RoomNode* root, libs::Rand* rng) {
    auto* res = new gen::LayoutAttempt();
    res->stack->push(root);
    while (!res->stack->isEmpty()) generateMap(levelRow, res->stack->shift(), rng, res);
    bool valid = true;
    for (gen::MapResult* m : *res->maps) {
        valid = valid && m->valid;
        res->score += m->score;
        res->tplRepeat += m->tplRepeat;
    }
    res->valid = valid;
    return res;
}

void LevelGen::generateMap(rt::DynRecord* levelRow, RoomNode* root, libs::Rand* rng, gen::LayoutAttempt* attempt) {
    rt::String id = cdb::Row::getString(levelRow, u"id");
    gen::MapGenerator* g = nullptr;
    if (id == u"Cliff") g = new gen::mapgenerator::CliffMapGenerator(levelRow, root, rng, attempt, ltick, catalog);
    else if (id == u"RiradCastle" || id == u"RiradCastleHard")
        g = new gen::mapgenerator::RiradCastleMapGenerator(levelRow, root, rng, attempt, ltick, catalog);
    else if (id == u"Tumulus") g = new gen::mapgenerator::TumulusMapGenerator(levelRow, root, rng, attempt, ltick, catalog);
    else g = new gen::MapGenerator(levelRow, root, rng, attempt, ltick, catalog);
    g->generate();
}

rt::Array<LevelMap*>* LevelGen::buildData(GenContext* user, rt::DynRecord* levelRow, rt::Int seed,
                                          gen::LayoutAttempt* attempt, libs::Rand* rng) {
    auto* maps = new rt::Array<LevelMap*>();
    for (gen::MapResult* m : *attempt->maps) maps->push(buildLevelMap(user, levelRow, seed, m, rng));
    if (!attempt->valid) return maps;
    for (rt::Int i = 0; i < attempt->maps->length(); i++) {
        for (RoomNode* n : *(*attempt->maps)[i]->placed) {
            Room* room = (*maps)[i]->rooms->get(n->id);
            if (!room) continue;
            room->zLinks = new rt::Array<Room::ZLink*>();
            for (RoomNode::ZLink* z : *n->zLinks) {
                LevelMap* holder = nullptr;
                for (rt::Int k = 0; k < attempt->maps->length() && !holder; k++) {
                    for (RoomNode* p : *(*attempt->maps)[k]->placed) {
                        if (p->uid == z->dest->uid) {
                            holder = (*maps)[k];
                            break;
                        }
                    }
                }
                if (!holder)
                    throw rt::Error(u"assert on seed " + rt::String::ofInt(seed) + u" : map of Room#" + z->dest->uid +
                                    u" not found");
                auto* link = new Room::ZLink();
                link->id = z->id;
                link->map = holder;
                link->doorId = z->doorId;
                link->contentClue = z->contentClue;
                room->zLinks->push(link);
            }
        }
    }
    return maps;
}

LevelMap* LevelGen::buildLevelMap(GenContext* user, rt::DynRecord* levelRow, rt::Int seed, gen::MapResult* mapResult,
                                  libs::Rand* rng) {
    rt::String id = cdb::Row::getString(levelRow, u"id");
    gen::MapBuilder* b = createMapBuilder(id, user, levelRow, seed, mapResult, rng);
    LevelMap* map = b->buildMap();
    map->init();
    return b->afterLevelMapInitProcess(map);
}

gen::MapBuilder* LevelGen::createMapBuilder(const rt::String& levelId, GenContext* user, rt::DynRecord* levelRow,
                                            rt::Int seed, gen::MapResult* mapResult, libs::Rand* rng) {
    using namespace gen::mapbuilder;
    if (levelId == u"Bank") return new BankMapBuilder(user, levelRow, seed, mapResult, rng, catalog);
    if (levelId == u"ClockTower") return new ClockTowerMapBuilder(user, levelRow, seed, mapResult, rng, catalog);
    if (levelId == u"Greenhouse") return new GreenhouseMapBuilder(user, levelRow, seed, mapResult, rng, catalog);
    if (levelId == u"Lighthouse") return new LighthouseMapBuilder(user, levelRow, seed, mapResult, rng, catalog);
    if (levelId == u"RiradCastle" || levelId == u"RiradCastleHard")
        return new RiradCastleMapBuilder(user, levelRow, seed, mapResult, rng, catalog);
    if (levelId == u"Tumulus") return new TumulusMapBuilder(user, levelRow, seed, mapResult, rng, catalog);
    if (levelId == u"TavrekCastle") return new TavrekCastleMapBuilder(user, levelRow, seed, mapResult, rng, catalog);
    if (levelId == u"Shipwreck") return new ShipwreckMapBuilder(user, levelRow, seed, mapResult, rng, catalog);
    if (levelId == u"StiltVillage") return new StiltVillageMapBuilder(user, levelRow, seed, mapResult, rng, catalog);
    if (levelId == u"Cliff") return new CliffMapBuilder(user, levelRow, seed, mapResult, rng, catalog);
    return new gen::MapBuilder(user, levelRow, seed, mapResult, rng, catalog);
}

}  // namespace level
