#include "tool/BankTool.h"

#include "Data.h"
#include "cdb/Row.h"
#include "pr/Game.h"
#include "rt/Error.h"
#include "tool/GameData.h"

namespace tool {

namespace {

// The bank's place is a fact of the running game's run; asked with no game, the call fails
// the way any missing object does instead of reading through a null pointer.
GameData* runData() {
    if (!pr::Game::ME || !pr::Game::ME->data) rt::throwNull(u"No game is running");
    return pr::Game::ME->data;
}

rt::DynRecord* levelRow(const rt::String& id) { return Data::level->resolve(id); }

// The level rows one transition after a level row, in the order of its `nextLevels`.
rt::Array<rt::DynRecord*>* nextRows(rt::DynRecord* row) {
    auto* out = new rt::Array<rt::DynRecord*>();
    if (rt::DynArray* next = cdb::Row::getList(row, u"nextLevels"))
        for (const rt::Dyn& e : *next) out->push(levelRow(cdb::Row::getString(e.asRecord(), u"level")));
    return out;
}

}  // namespace

bool BankTool::hasGeneratedBank() { return !runData()->bankReplacedLevel.isNull(); }

rt::Int BankTool::getBankDepth() { return cdb::Row::getInt(levelRow(runData()->bankReplacedLevel), u"mapDepth"); }

rt::Array<rt::String>* BankTool::getTransitionsFromBank() {
    auto* ids = new rt::Array<rt::String>();
    rt::String entrance = runData()->bankEntranceLevel;
    if (entrance.isNull()) return ids;
    for (rt::DynRecord* first : *nextRows(levelRow(entrance)))
        for (rt::DynRecord* second : *nextRows(first))
            for (rt::DynRecord* third : *nextRows(second)) ids->push(cdb::Row::getString(third, u"id"));
    return ids;
}

}  // namespace tool
