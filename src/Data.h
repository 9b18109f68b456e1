#pragma once
// The game database once loaded: the parsed document and one index per sheet the game reads.
// Every other part reaches data-sheet rows through these indexes (Data::item, Data::mob,
// Data::gui...), directly or through the lookups of Cdb and the row accessors of _Data.
#include "cdb/Index.h"
#include "cdb/IndexId.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/String.h"

class Data {
public:
    // -- loading --
    // Parses the database at a resource path and (re)builds every index, in the order of the
    // fields below. With reload, the id indexes that exist already keep their row objects (see
    // cdb::IndexId::reload); plain indexes are always made anew. A sheet the document lacks
    // fails the load; the indexes before it are in place by then.
    static void loadFrom(const rt::String& path, bool reload = false);

    // -- the sheets --
    // The sheet names the game indexes, in load order (a new array on every call).
    static rt::Array<rt::String>* sheetNames();
    // Whether the sheet of that name gets an id index (false for plain ones and unknown names).
    static bool isIdSheet(const rt::String& name);

    static rt::DynRecord* root;

    static cdb::IndexId* truelle;
    static cdb::IndexId* item;
    static cdb::IndexId* mob;
    static cdb::Index* weapon;
    static cdb::IndexId* affix;
    static cdb::IndexId* itemTag;
    static cdb::IndexId* synergyTag;
    static cdb::IndexId* mobTag;
    static cdb::IndexId* level;
    static cdb::IndexId* room;
    static cdb::IndexId* roomMarker;
    static cdb::IndexId* roomType;
    static cdb::IndexId* lightConf;
    static cdb::IndexId* biome;
    static cdb::IndexId* layer;
    static cdb::IndexId* scatterConf;
    static cdb::IndexId* blueprintDrop;
    static cdb::Index* dailyReward;
    static cdb::IndexId* tier;
    static cdb::IndexId* difficulty;
    static cdb::Index* backFrames;
    static cdb::Index* loreRoom;
    static cdb::IndexId* gui;
    static cdb::Index* skin;
    static cdb::IndexId* customHead;
    static cdb::IndexId* dlc;
    static cdb::IndexId* musicPack;
    static cdb::IndexId* infectionRule;
    static cdb::IndexId* hero;
    static cdb::IndexId* heroSkill;
    static cdb::IndexId* bossRush;
    static cdb::IndexId* riradInteraction;
};
