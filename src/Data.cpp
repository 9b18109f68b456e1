#include "Data.h"

#include "cdb/Parser.h"

rt::DynRecord* Data::root = nullptr;
cdb::IndexId* Data::truelle = nullptr;
cdb::IndexId* Data::item = nullptr;
cdb::IndexId* Data::mob = nullptr;
cdb::Index* Data::weapon = nullptr;
cdb::IndexId* Data::affix = nullptr;
cdb::IndexId* Data::itemTag = nullptr;
cdb::IndexId* Data::synergyTag = nullptr;
cdb::IndexId* Data::mobTag = nullptr;
cdb::IndexId* Data::level = nullptr;
cdb::IndexId* Data::room = nullptr;
cdb::IndexId* Data::roomMarker = nullptr;
cdb::IndexId* Data::roomType = nullptr;
cdb::IndexId* Data::lightConf = nullptr;
cdb::IndexId* Data::biome = nullptr;
cdb::IndexId* Data::layer = nullptr;
cdb::IndexId* Data::scatterConf = nullptr;
cdb::IndexId* Data::blueprintDrop = nullptr;
cdb::Index* Data::dailyReward = nullptr;
cdb::IndexId* Data::tier = nullptr;
cdb::IndexId* Data::difficulty = nullptr;
cdb::Index* Data::backFrames = nullptr;
cdb::Index* Data::loreRoom = nullptr;
cdb::IndexId* Data::gui = nullptr;
cdb::Index* Data::skin = nullptr;
cdb::IndexId* Data::customHead = nullptr;
cdb::IndexId* Data::dlc = nullptr;
cdb::IndexId* Data::musicPack = nullptr;
cdb::IndexId* Data::infectionRule = nullptr;
cdb::IndexId* Data::hero = nullptr;
cdb::IndexId* Data::heroSkill = nullptr;
cdb::IndexId* Data::bossRush = nullptr;
cdb::IndexId* Data::riradInteraction = nullptr;

namespace {

// One slot per sheet, in load order: an id index or a plain one.
struct Sheet {
    const char16_t* name;
    cdb::IndexId** byId;
    cdb::Index** plain;
};

const Sheet SHEETS[] = {
    {u"truelle", &Data::truelle, nullptr},
    {u"item", &Data::item, nullptr},
    {u"mob", &Data::mob, nullptr},
    {u"weapon", nullptr, &Data::weapon},
    {u"affix", &Data::affix, nullptr},
    {u"itemTag", &Data::itemTag, nullptr},
    {u"synergyTag", &Data::synergyTag, nullptr},
    {u"mobTag", &Data::mobTag, nullptr},
    {u"level", &Data::level, nullptr},
    {u"room", &Data::room, nullptr},
    {u"roomMarker", &Data::roomMarker, nullptr},
    {u"roomType", &Data::roomType, nullptr},
    {u"lightConf", &Data::lightConf, nullptr},
    {u"biome", &Data::biome, nullptr},
    {u"layer", &Data::layer, nullptr},
    {u"scatterConf", &Data::scatterConf, nullptr},
    {u"blueprintDrop", &Data::blueprintDrop, nullptr},
    {u"dailyReward", nullptr, &Data::dailyReward},
    {u"tier", &Data::tier, nullptr},
    {u"difficulty", &Data::difficulty, nullptr},
    {u"backFrames", nullptr, &Data::backFrames},
    {u"loreRoom", nullptr, &Data::loreRoom},
    {u"gui", &Data::gui, nullptr},
    {u"skin", nullptr, &Data::skin},
    {u"customHead", &Data::customHead, nullptr},
    {u"dlc", &Data::dlc, nullptr},
    {u"musicPack", &Data::musicPack, nullptr},
    {u"infectionRule", &Data::infectionRule, nullptr},
    {u"hero", &Data::hero, nullptr},
    {u"heroSkill", &Data::heroSkill, nullptr},
    {u"bossRush", &Data::bossRush, nullptr},
    {u"riradInteraction", &Data::riradInteraction, nullptr},
};

}  // namespace

void Data::loadFrom(const rt::String& path, bool reload) {
    root = cdb::Parser::parseFrom(path, false);
    for (const Sheet& s : SHEETS) {
        rt::String name = rt::String::fromUnits(s.name);
        if (s.byId) {
            if (reload && *s.byId)
                (*s.byId)->reload(root);
            else
                *s.byId = cdb::IndexId::create(root, name);
        } else {
            *s.plain = cdb::Index::create(root, name);
        }
    }
}

rt::Array<rt::String>* Data::sheetNames() {
    auto* names = new rt::Array<rt::String>();
    for (const Sheet& s : SHEETS) names->push(rt::String::fromUnits(s.name));
    return names;
}

bool Data::isIdSheet(const rt::String& name) {
    for (const Sheet& s : SHEETS)
        if (name == rt::String::fromUnits(s.name)) return s.byId != nullptr;
    return false;
}
