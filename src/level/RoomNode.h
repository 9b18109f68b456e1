#pragma once
// One room of a level plan, before any map exists: its room type, optional fixed template,
// group, flags, exit, NPCs and generation data, and its place in the plan's tree (parent,
// ordinary children, and "Z" children reached through background doors). Level recipes build the
// tree with the linking operations below; the level generator copies it for every layout attempt
// and numbers it; the map generator then writes the chosen template, doors and position.
//
// The linking operations are the contract every recipe relies on: which list a node lands in
// (always appended last), what each call returns and which random draws it makes.
#include <optional>

#include "NpcId.h"
#include "level/LinkConstraint.h"
#include "level/Room.h"
#include "level/ZDoorContentClue.h"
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

class LevelStruct;
class RoomTemplate;
class RoomTemplateLink;

class RoomNode : public rt::Object {
public:
    // One background-door link; both ends carry the same id.
    class ZLink : public rt::Object {
    public:
        rt::Int id = 0;
        RoomNode* dest = nullptr;  // the node at the other end
        rt::String doorId;         // null until the map builder names the door
        std::optional<ZDoorContentClue> contentClue;
    };
    // The optional per-room parameters; the level map's rooms receive the same record.
    using GenData = Room::GenData;

    // -- life cycle --
    // Recipes create nodes through LevelStruct::createNode, which registers them.
    RoomNode(const rt::String& rType, rt::Int group = 1, LevelStruct* struct_ = nullptr,
             const rt::String& uid = rt::String());
    // Registers the node in its structure under the first free key of uid, uid + "1",
    // uid + "2"...; a null uid stands for the room type. Without a structure the uid is just set.
    void setUID(const rt::String& uid);
    // Fixes the room to a row of the room sheet, taking its type and group from it.
    void forceTemplate(const rt::String& templateId);
    // uid(id=..,rType=..,g=group name,forced=row id,d=spawnDistance)
    rt::String toString() const;

    // -- tree links: each returns the node it was called on unless said otherwise --
    // Moves the node under p (appended last to the list its isZRoot names); returns p.
    RoomNode* set_parent(RoomNode* p);
    // Renumbers the node and its ordinary subtree; Z subtrees keep theirs.
    void set_spawnDistance(rt::Int d);
    // Moves the node between its parent's two child lists (appended last).
    void set_isZRoot(bool v);
    bool isInZBranch() const;
    // Whether n lies below the node, through children or Z children.
    bool isChild(const RoomNode* n) const;
    // Hangs z behind a background door of this node and links both ends with a fresh link id.
    RoomNode* addZChild(RoomNode* z, std::optional<ZDoorContentClue> contentClue = std::nullopt);
    // Takes the target's place under its parent (appended last there) and the target under it.
    RoomNode* addBefore(RoomNode* target);
    RoomNode* addBefore(const rt::String& targetUid);
    // Slides in between the target and its first child.
    RoomNode* addAfter(RoomNode* target);
    RoomNode* addAfter(const rt::String& targetUid);
    RoomNode* branchTo(RoomNode* target);
    RoomNode* branchTo(const rt::String& targetUid);
    // Inserts the node above one node drawn among those between the start and the ends.
    RoomNode* addBetween(const rt::String& startUid, rt::Array<rt::String>* ends, rt::Int minDist = 0);
    // A new corridor takes that place instead, and the node branches off it.
    RoomNode* branchBetween(const rt::String& startUid, rt::Array<rt::String>* ends, rt::Int minDist = 0,
                            const rt::String& crossUid = rt::String());
    // One draw of random(3): 0 branches, 1 or 2 inserts.
    RoomNode* branchOrAddBetween(libs::Rand* rng, const rt::String& startUid, rt::Array<rt::String>* ends,
                                 rt::Int minDist = 0);
    RoomNode* addToList(rt::Array<RoomNode*>* list1, rt::Array<rt::String>* list2);
    // A copy of the subtree, registered in struct_ (the node's own when both struct_ and map are
    // null), linked under parent; map receives source -> copy for every copied node.
    RoomNode* copy(LevelStruct* struct_, RoomNode* parent, rt::Map<RoomNode*, RoomNode*>* map);
    // A detached copy of the whole tree, with teleport pairs pointing inside the copy.
    static RoomNode* copyRec(RoomNode* root);

    // -- settings --
    RoomNode* setConstraint(LinkConstraint c);
    RoomNode* setChildPriority(rt::Int p);
    RoomNode* setExit(const rt::String& levelId);
    RoomNode* addFlag(RoomFlag f);
    bool hasFlag(RoomFlag f) const;
    // No duplicates: an NPC given again moves to the end.
    RoomNode* addNpc(NpcId npc);
    // Writes every field the record sets over the node's generation data.
    RoomNode* addGenData(const GenData* record);

    // -- queries --
    bool hasParent(const RoomNode* n, bool includeSelf = false) const;
    bool isParentOf(const RoomNode* n, bool includeSelf = false) const;
    bool hasParentType(const rt::String& type) const;
    // Whether the node (with includeSelf) or an ancestor is a gate room.
    bool hasParentMetaGate(bool includeSelf) const;
    // Steps up to the nearest ancestor of the type; 999 when none.
    rt::Int parentDistanceType(const rt::String& type, bool includeSelf) const;
    // Steps over parent and children links (not Z links) to the nearest node passing cond;
    // 999 when none.
    rt::Int calcDistanceCond(const rt::Fn<bool(RoomNode*)>& cond, bool includeSelf);
    rt::Int calcTypeDistance(const rt::String& type, bool includeSelf);
    RoomNode* getRoot();
    // Pre-order over the node and its ordinary subtree.
    RoomNode* searchChildren(const rt::String& type);
    rt::Int countParents() const;
    // The size of the ordinary subtree, counting only direct children that pass the filter.
    rt::Int countChildrenRec(const rt::Fn<bool(RoomNode*)>& filter = nullptr) const;

    LevelStruct* struct_ = nullptr;  // null for detached copies
    rt::String uid;
    rt::DynRecord* forcedTemplate = nullptr;  // row of the room sheet
    rt::String rType;
    RoomTemplate* template_ = nullptr;  // chosen by the map generator
    rt::Int flags = 0;                  // bit (RoomFlag index AND 31)
    rt::String exitLevel;
    rt::String exitName;
    std::optional<rt::Int> exitColor;
    rt::Int group = 1;  // index into the room sheet's group names
    rt::Array<RoomNode*>* children = new rt::Array<RoomNode*>();
    rt::Array<RoomNode*>* zChildren = new rt::Array<RoomNode*>();
    RoomNode* parent = nullptr;
    LinkConstraint parentLinkConstraint = LinkConstraint::All;
    bool isZRoot = false;
    rt::Array<ZLink*>* zLinks = new rt::Array<ZLink*>();
    RoomNode* subTeleportTo = nullptr;
    rt::Int childPriority = 0;
    double fillerWeight = 1.0;
    GenData* genData = new GenData();
    rt::Array<NpcId>* npcs = new rt::Array<NpcId>();
    rt::Int id = 0;  // breadth-first index, then the room id given by the map builder
    rt::Int spawnDistance = 0;
    RoomTemplateLink* parentLink = nullptr;
    rt::Array<RoomTemplateLink*>* childrenLinks = new rt::Array<RoomTemplateLink*>();
    rt::Int x = 0;  // cells
    rt::Int y = 0;
    rt::Int errors = 0;  // placement failures during one map attempt

private:
    RoomNode* resolve(const rt::String& uid) const;
    rt::Array<RoomNode*>* listOf(RoomNode* p) const { return isZRoot ? p->zChildren : p->children; }
};

}  // namespace level
