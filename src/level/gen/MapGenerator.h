#pragma once
// Lays out one map of a level plan: gives every room node of a tree a room template and a cell
// position so that each child's door meets its parent's door, no two rooms overlap by more than a
// shared wall, every link constraint holds and enough free exits remain for the rooms to come.
// Works breadth first from the root, tries the assignments of parent exits to children in a
// random order, scores the fitting templates of each child and picks among the best at random;
// a node that cannot be completed restarts the whole map, up to MAX_TRIES times. Every draw comes
// from the level's seeded generator, so one seed and one data set give one layout.
//
// Trees behind background doors become further roots, pushed on the layout attempt's stack for
// later map generators. Biome generators override the three virtual steps.
#include "level/RoomNode.h"
#include "level/RoomTemplateLink.h"
#include "level/RoomRect.h"
#include "level/gen/MapResult.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace libs {
class Rand;
}

namespace level {
class RoomTemplate;
}

namespace level::gen {

class TemplateCatalog;

class MapGenerator : public rt::Object {
public:
    static constexpr rt::Int MAX_TRIES = 2048;

    // One child to place: the placed parent, the child's index among its children, the child,
    // and the parent's door chosen for it.
    class Request : public rt::Object {
    public:
        RoomNode* parentRoom = nullptr;
        rt::Int indexChild = 0;
        RoomNode* childRoom = nullptr;
        RoomTemplateLink* parentLink = nullptr;
    };
    // One possible placement of a child: a template, its door meeting the parent, its top-left cell.
    class Candidate : public rt::Object {
    public:
        RoomTemplate* tpl = nullptr;
        RoomTemplateLink* lnk = nullptr;
        rt::Int cx = 0;
        rt::Int cy = 0;
        rt::Int score = 0;
        rt::Int useCount = 0;  // uses of the template's room in this try when the candidate was made
    };

    // -- life cycle --
    MapGenerator(rt::DynRecord* ldat, RoomNode* root, libs::Rand* rnd, LayoutAttempt* res,
                 rt::Fn<void()> ltick, TemplateCatalog* catalog);
    // Lays out the map and appends its result to res->maps.
    void generate();

    // -- steps --
    rt::Array<RoomNode*>* sortChildrenAndGetZRoots();
    bool tryGenerateMap();
    rt::Array<rt::Array<RoomTemplateLink*>*>* getAllValidExitCombos(RoomNode* node);
    static rt::Array<rt::Array<RoomTemplateLink*>*>* getAllLinkSwaps(
        rt::Array<rt::Array<RoomTemplateLink*>*>* lists, rt::Array<RoomTemplateLink*>* used);
    bool tryExitCombo(RoomNode* node, rt::Array<RoomTemplateLink*>* combo);
    virtual bool tryPlaceChildren(Request* request);
    Candidate* chooseTemplate(rt::Array<Candidate*>* candidates, Request* request);
    virtual void setTemplatesScore(rt::Array<Candidate*>* candidates, Request* request);
    // Whether the child may lie beyond the parent's door `link`.
    bool checkLinkConstraint(RoomNode* child, RoomTemplateLink* link);
    void addRects(RoomNode* node, rt::Array<RoomRect*>* list);
    rt::Array<Candidate*>* getValidTemplates(Request* request, rt::Array<RoomRect*>* rects);
    // Fails with "No valid template for ..." when no template suits the node: bad data, not bad luck.
    virtual rt::Array<RoomTemplate*>* getTemplates(RoomNode* node, const rt::String& fallbackType);
    void filterByNumberExit(rt::Array<RoomTemplate*>* list, RoomNode* node);
    void filterByChildrenConstraints(rt::Array<RoomTemplate*>* list, RoomNode* node);
    bool get_levelLeftToRight();

    RoomNode* lastError = nullptr;
    rt::Int autoRetry = MAX_TRIES;
    bool valid = false;
    rt::Array<RoomNode*>* placedRooms = nullptr;
    rt::Array<RoomRect*>* rects = new rt::Array<RoomRect*>();
    rt::Int tries = 0;
    rt::DynRecord* ldat = nullptr;
    RoomNode* root = nullptr;
    libs::Rand* rnd = nullptr;
    LayoutAttempt* res = nullptr;
    rt::Fn<void()> ltick;
    rt::Int xMin = 0;  // bounding box of the placed rooms, cells; max exclusive
    rt::Int xMax = 0;
    rt::Int yMin = 0;
    rt::Int yMax = 0;
    rt::Map<rt::String, rt::Int>* tplUseCounts = new rt::Map<rt::String, rt::Int>();
    rt::Array<RoomTemplate*>* allTemplates = new rt::Array<RoomTemplate*>();
    // group -> room type -> templates, active rows only
    rt::Map<rt::Int, rt::Map<rt::String, rt::Array<RoomTemplate*>*>*>* templates = nullptr;
    TemplateCatalog* catalog = nullptr;

protected:
    rt::String roomId(RoomTemplate* t);
    rt::Int genFlags();
    rt::Int levelGroup();

private:
    // The probe of a further door: the space 24 cells deep in front of it, in template cells.
    static RoomRect* exitProbe(RoomTemplateLink* p);
};

}  // namespace level::gen
