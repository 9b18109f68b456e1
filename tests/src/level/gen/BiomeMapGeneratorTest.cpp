#include <gtest/gtest.h>

#include "Data.h"
#include "cdb/IndexId.h"
#include "level/gen/mapgenerator/CliffMapGenerator.h"
#include "level/gen/mapgenerator/RiradCastleMapGenerator.h"
#include "level/gen/mapgenerator/TumulusMapGenerator.h"
#include "libs/Rand.h"
#include "src/level/LevelGenFixture.h"
#include "src/level/gen/TemplateFixture.h"

using level::LinkConstraint;
using level::RoomLinkType;
using level::RoomNode;
using level::gen::LayoutAttempt;
using level::gen::MapGenerator;

namespace {

RoomNode* node(level::LevelStruct* s, const char16_t* type, const char16_t* uid, RoomNode* parent = nullptr) {
    RoomNode* n = s->createNode(rt::String::fromUnits(type), rt::String(), std::nullopt, rt::String::fromUnits(uid));
    if (parent) n->branchTo(parent);
    return n;
}

template <class G>
G* make(RoomNode* root, fixture::TestCatalog* cat, const char16_t* level = u"Plain") {
    return new G(Data::level->resolve(rt::String::fromUnits(level)), root, new libs::Rand(3), new LayoutAttempt(),
                 nullptr, cat);
}

}  // namespace

TEST(level_gen_mapgenerator_CliffMapGenerator, CliffPathRoomsScoreByHowFarTheyPushTheLevel) {
    struct Case {
        LinkConstraint constraint;
        bool cliffPath;
        rt::Int widens, keeps;  // candidates that grow the level from 120 to 150 cells, or keep it
    };
    const Case cases[] = {
        {LinkConstraint::LeftOnly, true, 1500, 1200},
        {LinkConstraint::RightOnly, true, -1500, -1200},
        {LinkConstraint::All, true, 0, 0},
        // The base rule: six rooms placed, the box 150 x 90 or 120 x 90 at least.
        {LinkConstraint::LeftOnly, false, -17, -15},
    };
    for (const Case& c : cases) {
        fixture::loadLevelGenDatabase();
        level::LevelStruct* s = fixture::structFor(u"Plain");
        RoomNode* root = node(s, u"Entrance", u"start");
        RoomNode* child = node(s, u"Combat", u"path", root)->setConstraint(c.constraint);
        if (c.cliffPath) {
            auto* gd = new RoomNode::GenData();
            gd->isCliffPath = true;
            child->addGenData(gd);
        }
        auto* cat = new fixture::TestCatalog();
        level::RoomTemplate* t = cat->add(u"Ledge", u"Combat", 30, 10)->handle();
        auto* gen = make<level::gen::mapgenerator::CliffMapGenerator>(root, cat, u"Plain");
        gen->placedRooms = new rt::Array<RoomNode*>();
        for (int i = 0; i < 6; i++) gen->placedRooms->push(root);
        gen->xMax = 120;
        gen->yMax = 20;  // the height plays no part on the path
        auto* widens = new MapGenerator::Candidate();
        widens->tpl = t;
        widens->cx = 120;
        auto* keeps = new MapGenerator::Candidate();
        keeps->tpl = t;
        keeps->cx = 40;
        auto* used = new MapGenerator::Candidate();
        used->tpl = t;
        used->cx = 40;
        used->useCount = 1;
        auto* req = new MapGenerator::Request();
        req->childRoom = child;
        gen->setTemplatesScore(rt::Array<MapGenerator::Candidate*>::of({widens, keeps, used}), req);
        EXPECT_EQ(widens->score, c.widens) << static_cast<int>(c.constraint) << c.cliffPath;
        EXPECT_EQ(keeps->score, c.keeps) << static_cast<int>(c.constraint) << c.cliffPath;
        EXPECT_EQ(used->score, c.keeps - 200) << static_cast<int>(c.constraint) << c.cliffPath;
    }
}

TEST(level_gen_mapgenerator_RiradCastleMapGenerator, TheBigRoomKeepsTheSpaceBetweenItsEnds) {
    for (bool blocked : {false, true}) {
        fixture::loadLevelGenDatabase();
        level::LevelStruct* s = fixture::structFor(u"Plain");
        RoomNode* top = node(s, u"Corridor", u"top");
        RoomNode* trans = node(s, u"Combat", u"bigRoom1-TransEnd");
        RoomNode* ext = node(s, u"Combat", u"bigRoom1-Extension", top);
        auto* cat = new fixture::TestCatalog();
        fixture::TestTemplate* topTpl = cat->add(u"Top", u"Corridor", 10, 10)->door('D', 2);
        fixture::TestTemplate* hall = cat->add(u"Hall", u"Combat", 10, 6)->door('U', 2)->door('L', 3);
        auto* gen = make<level::gen::mapgenerator::RiradCastleMapGenerator>(top, cat);
        // The transition end stands at columns 9..18; the room above the extension at 29..38.
        top->template_ = topTpl->handle();
        top->x = 29;
        top->y = -9;
        trans->template_ = hall->handle();
        trans->x = 9;
        gen->placedRooms = rt::Array<RoomNode*>::of({top, trans});
        gen->rects = new rt::Array<level::RoomRect*>();
        gen->addRects(top, gen->rects);
        gen->addRects(trans, gen->rects);
        if (blocked) gen->rects->push(new level::RoomRect(nullptr, 22, 1, 3, 3));
        auto* req = new MapGenerator::Request();
        req->parentRoom = top;
        req->childRoom = ext;
        req->parentLink = (*topTpl->links)[0];
        bool placed = gen->tryPlaceChildren(req);
        EXPECT_EQ(placed, !blocked);
        EXPECT_EQ(ext->x, 29);
        EXPECT_EQ(ext->y, 0);
        if (blocked) continue;
        level::RoomRect* gap = gen->rects->last();
        EXPECT_EQ(gap->room, ext);
        EXPECT_EQ(gap->x, 19);
        EXPECT_EQ(gap->y, 0);
        EXPECT_EQ(gap->wid, 10);
        EXPECT_EQ(gap->hei, 6);
        EXPECT_FALSE(gap->canOverlap);
    }
}

TEST(level_gen_mapgenerator_TumulusMapGenerator, FacingGroupsTakeTheTemplatesMirroredAsPlanned) {
    struct Case {
        rt::Int group;
        std::optional<bool> flipped;
        const char* names;
    };
    const Case cases[] = {
        {92, true, "Long <=>;"}, {92, false, "Long;"}, {92, std::nullopt, ""}, {88, true, "Long;Long <=>;"}};
    for (const Case& c : cases) {
        fixture::loadLevelGenDatabase();
        level::LevelStruct* s = fixture::structFor(u"Plain");
        RoomNode* root = node(s, u"Entrance", u"start");
        RoomNode* n = node(s, u"Combat", u"n");
        n->group = c.group;
        if (c.flipped) {
            auto* gd = new RoomNode::GenData();
            gd->shouldBeFlipped = *c.flipped;
            n->addGenData(gd);
        }
        auto* cat = new fixture::TestCatalog();
        fixture::TestTemplate* drawn = cat->add(u"Long", u"Combat", 20, 8, c.group)->door('L', 4)->door('R', 4);
        cat->addVariant(drawn, u"Long <=>")->door('L', 4)->door('R', 4)->flip = true;
        auto* gen = make<level::gen::mapgenerator::TumulusMapGenerator>(root, cat);
        std::string names;
        for (level::RoomTemplate* t : *gen->getTemplates(n, rt::String()))
            names += fixture::TestCatalog::of(t)->name.toStdString() + ";";
        EXPECT_EQ(names, c.names) << c.group;
    }
}
