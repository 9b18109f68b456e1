#pragma once
// Path finding for the boiler-room monster: a process under the level it serves that answers one
// queued request per frame with an A* search over the level's collision grid, so that several
// monsters asking at once never cost more than one search in a frame. A single navigator exists
// at a time (`instance`); it is moved to another level with setLevel.
#include "libs/Process.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Types.h"
#include "tool/CPoint.h"

class Entity;
namespace pr {
class Level;
}

namespace tool {

class BoilerRoomNavigation : public libs::Process {
public:
    // A search node; costs are in tenths of a cell.
    struct SearchNode : rt::Object {
        rt::Int x = 0;
        rt::Int y = 0;
        rt::Int gCost = 0;
        rt::Int hCost = 0;
        rt::Int fCost = 0;
        SearchNode* parent = nullptr;
        bool open = false;
        bool closed = false;
    };
    struct PathRequest : rt::Object {
        Entity* requester = nullptr;
        CPoint* target = nullptr;
    };

    // -- life cycle --
    static BoilerRoomNavigation* create(pr::Level* level) { return (new BoilerRoomNavigation())->construct(level); }
    // Serves another level; a destroyed navigator is set up again first.
    void setLevel(pr::Level* level);

    // -- requests --
    // A monster keeps one request: asking again replaces its target.
    void pushOrUpdatePathRequest(Entity* requester, CPoint* target);
    void cancelPathRequest(Entity* requester);
    // Serves the first queued request, if any.
    void update() override;

    // -- search --
    // The cells from beside the goal back toward the start (the start excluded); empty when the
    // search cannot come within one cell of the goal.
    rt::Array<CPoint*>* generatePath(rt::Int goalX, rt::Int goalY, rt::Int startX, rt::Int startY);
    bool isCollision(rt::Int x, rt::Int y) const;
    rt::Int posToKey(rt::Int x, rt::Int y) const { return y * levelWidth + x; }
    SearchNode* getNodeFromPosition(rt::Int x, rt::Int y);

    pr::Level* level = nullptr;
    rt::Map<rt::Int, SearchNode*>* nodeCache = new rt::Map<rt::Int, SearchNode*>();
    rt::Int levelWidth = 0;
    rt::Array<PathRequest*>* pathRequestQueue = new rt::Array<PathRequest*>();
    // Receives each computed path with its requester. The boiler-room monster (whose class comes
    // with the mimic and fake-hero monsters) sets it to its own onPathGenerated.
    rt::Fn<void(Entity*, rt::Array<CPoint*>*)> onPathGenerated;

    static BoilerRoomNavigation* instance;

protected:
    BoilerRoomNavigation* construct(pr::Level* level);
};

}  // namespace tool
