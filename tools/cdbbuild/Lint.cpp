#include "cdbbuild/Lint.h"

#include "Cdb.h"
#include "Const.h"
#include "Data.h"
#include "cdb/ColumnType.h"
#include "cdb/MultifileLoadSave.h"
#include "cdb/Parser.h"
#include "rt/Error.h"
#include "rt/Json.h"

namespace cdbbuild {

namespace {

using Ids = rt::Map<rt::String, bool>;

// A column as the lint needs it: its name, type, whether it may be empty, and the sub-sheet
// describing its entries (List and Properties).
struct Column {
    rt::String name;
    cdb::ColumnType* type = nullptr;
    bool opt = false;
};

class Checker {
public:
    Checker(rt::DynRecord* document, rt::Array<rt::String>* problems) : problems(problems) {
        if (rt::DynArray* list = document->get(u"sheets").asArray())
            for (const rt::Dyn& s : *list) {
                rt::DynRecord* sheet = s.asRecord();
                if (!sheet) {
                    problems->push(u"a sheet that is not an object");
                    continue;
                }
                rt::String name = sheet->get(u"name").toString();
                if (sheets->exists(name)) problems->push(u"sheet " + name + u" appears twice");
                sheets->set(name, sheet);
            }
    }

    void checkColumns() {
        for (const auto& e : *sheets) {
            auto* cols = new rt::Array<Column>();
            auto* seen = new Ids();
            if (rt::DynArray* list = e.value->get(u"columns").asArray())
                for (const rt::Dyn& c : *list) {
                    rt::DynRecord* col = c.asRecord();
                    Column column;
                    column.name = col->get(u"name").toString();
                    column.opt = col->get(u"opt") == rt::Dyn(true);
                    if (seen->exists(column.name)) problem(e.key, u"column " + column.name + u" appears twice");
                    seen->set(column.name, true);
                    try {
                        column.type = cdb::Parser::getType(col->get(u"typeStr").asString());
                    } catch (const rt::Error& err) {
                        problem(e.key, u"column " + column.name + u": " + err.message());
                        continue;
                    }
                    if (column.type->kind == cdb::ColumnType::TRef && !sheets->exists(column.type->name))
                        problem(e.key, u"column " + column.name + u" refers to no sheet " + column.type->name);
                    cols->push(column);
                }
            columns->set(e.key, cols);
        }
    }

    // Ids of the top sheets: present, unique, usable as file names in the multi-file layout.
    void collectIds() {
        for (const auto& e : *sheets) {
            if (e.key.contains(u"@")) continue;
            rt::String idColumn;
            for (const Column& c : *columns->get(e.key))
                if (c.type->kind == cdb::ColumnType::TId) {
                    idColumn = c.name;
                    break;
                }
            if (idColumn.isNull()) continue;
            auto* set = new Ids();
            ids->set(e.key, set);
            rt::DynArray* lines = e.value->get(u"lines").asArray();
            if (!lines) continue;
            for (rt::Int i = 0; i < lines->length(); i++) {
                rt::DynRecord* row = (*lines)[i].asRecord();
                rt::Dyn id = row ? row->get(idColumn) : rt::Dyn();
                rt::String where = e.key + u" row " + rt::String::ofInt(i);
                if (id.kind() != rt::Dyn::Kind::String || id.asString().length() == 0) {
                    problems->push(where + u": no id");
                    continue;
                }
                rt::String text = id.asString();
                if (text.contains(u"/"))
                    problems->push(where + u": the id " + text + u" cannot name a row file");
                if (set->exists(text)) problems->push(e.key + u": the id " + text + u" is used twice");
                set->set(text, true);
            }
        }
    }

    void checkRows() {
        for (const auto& e : *sheets) {
            if (e.key.contains(u"@")) continue;
            rt::DynArray* lines = e.value->get(u"lines").asArray();
            if (!lines) {
                problem(e.key, u"no lines");
                continue;
            }
            for (rt::Int i = 0; i < lines->length(); i++)
                checkRecord(e.key, (*lines)[i], e.key + u" row " + rt::String::ofInt(i));
            // A group must hold a row: the multi-file layout cannot write an empty one.
            if (rt::DynArray* separators = e.value->get(u"separators").asArray())
                for (rt::Int i = 0; i < separators->length(); i++) {
                    rt::Int at = (*separators)[i].asInt();
                    rt::Int next = i + 1 < separators->length() ? (*separators)[i + 1].asInt() : lines->length();
                    if (at >= next) problem(e.key, u"a group title without rows after it");
                }
            if (rt::DynArray* titles = e.value->get(u"props").field(u"separatorTitles").asArray())
                for (const rt::Dyn& t : *titles) {
                    rt::String title = t.toString();
                    if (title.length() == 0 || title.contains(u"/"))
                        problem(e.key, u"the group title \"" + title + u"\" cannot name a folder");
                }
        }
    }

    void checkRequired(rt::Map<rt::String, rt::Array<rt::String>*>* required) {
        for (const auto& e : *required) {
            Ids* set = ids->get(e.key);
            if (!set) {
                problems->push(u"rows are required of " + e.key + u", which has no ids");
                continue;
            }
            for (const rt::String& id : *e.value)
                if (!set->exists(id)) problems->push(u"the game reads " + e.key + u" " + id + u", which is missing");
        }
    }

private:
    void problem(const rt::String& sheet, const rt::String& text) { problems->push(sheet + u": " + text); }

    void checkRecord(const rt::String& sheet, const rt::Dyn& value, const rt::String& where) {
        rt::DynRecord* record = value.asRecord();
        if (value.kind() != rt::Dyn::Kind::Record) {
            problems->push(where + u": not an object");
            return;
        }
        rt::Array<Column>* cols = columns->get(sheet);
        if (!cols) return;
        for (const auto& member : *record) {
            bool known = false;
            for (const Column& c : *cols) known = known || c.name == member.key;
            if (!known) problems->push(where + u": no column " + member.key);
        }
        for (const Column& c : *cols) {
            if (!record->exists(c.name)) continue;
            rt::Dyn v = record->get(c.name);
            rt::String at = where + u"." + c.name;
            if (v.isNull()) {
                if (!c.opt) problems->push(at + u": null in a column that is not optional");
                continue;
            }
            checkValue(sheet + u"@" + c.name, c, v, at);
        }
    }

    void expect(bool ok, const rt::String& at, const char16_t* what) {
        if (!ok) problems->push(at + u": expected " + rt::String::fromUnits(what));
    }

    void checkValue(const rt::String& subSheet, const Column& c, const rt::Dyn& v, const rt::String& at) {
        using K = rt::Dyn::Kind;
        switch (c.type->kind) {
        case cdb::ColumnType::TId:
        case cdb::ColumnType::TString:
        case cdb::ColumnType::TFile: expect(v.kind() == K::String, at, u"a string"); break;
        case cdb::ColumnType::TBool: expect(v.kind() == K::Bool, at, u"a boolean"); break;
        case cdb::ColumnType::TInt: expect(v.kind() == K::Int, at, u"an integer"); break;
        case cdb::ColumnType::TFloat: expect(v.isNumber(), at, u"a number"); break;
        case cdb::ColumnType::TColor:
            expect(v.kind() == K::Int && v.asInt() >= 0 && v.asInt() <= 0xFFFFFF, at, u"a colour 0xRRGGBB");
            break;
        case cdb::ColumnType::TEnum:
            expect(v.kind() == K::Int && v.asInt() >= 0 && v.asInt() < c.type->values->length(), at,
                   u"the index of one of the enum's values");
            break;
        case cdb::ColumnType::TFlags: {
            rt::Int n = c.type->values->length();
            expect(v.kind() == K::Int && v.asInt() >= 0 && (n >= 31 || v.asInt() < (1 << n)), at,
                   u"a set of the column's flags");
            break;
        }
        case cdb::ColumnType::TRef: {
            if (v.kind() != K::String || v.asString().length() == 0) {
                expect(false, at, u"the id of a row (leave the column out for none)");
                break;
            }
            Ids* target = ids->get(c.type->name);
            if (!target)
                problems->push(at + u": refers into " + c.type->name + u", which has no ids");
            else if (!target->exists(v.asString()))
                problems->push(at + u": refers to " + c.type->name + u" " + v.asString() + u", which is missing");
            break;
        }
        case cdb::ColumnType::TTilePos: checkTilePos(v, at); break;
        case cdb::ColumnType::TList: {
            rt::DynArray* entries = v.kind() == K::Array ? v.asArray() : nullptr;
            expect(entries != nullptr, at, u"a list");
            if (!entries) break;
            for (rt::Int i = 0; i < entries->length(); i++)
                checkEntry(subSheet, (*entries)[i], at + u"[" + rt::String::ofInt(i) + u"]");
            break;
        }
        case cdb::ColumnType::TProperties:
            expect(v.kind() == K::Record, at, u"an object");
            if (v.kind() == K::Record) checkEntry(subSheet, v, at);
            break;
        default: break;  // Dynamic and TileLayer hold anything; refused types were reported
        }
    }

    // A list entry or properties record: checked against its sub-sheet when the source
    // describes one; free-form otherwise.
    void checkEntry(const rt::String& subSheet, const rt::Dyn& v, const rt::String& at) {
        if (v.kind() != rt::Dyn::Kind::Record) {
            problems->push(at + u": not an object");
            return;
        }
        if (columns->exists(subSheet)) checkRecord(subSheet, v, at);
    }

    void checkTilePos(const rt::Dyn& v, const rt::String& at) {
        rt::DynRecord* r = v.kind() == rt::Dyn::Kind::Record ? v.asRecord() : nullptr;
        bool ok = r && r->get(u"file").kind() == rt::Dyn::Kind::String;
        for (const char16_t* k : {u"size", u"x", u"y"})
            ok = ok && r->get(rt::String::fromUnits(k)).kind() == rt::Dyn::Kind::Int;
        if (ok)
            for (const auto& m : *r) {
                bool known = m.key == u"file" || m.key == u"size" || m.key == u"x" || m.key == u"y";
                bool optional = m.key == u"width" || m.key == u"height";
                ok = ok && (known || (optional && m.value.kind() == rt::Dyn::Kind::Int));
            }
        expect(ok, at, u"a tile position {file, size, x, y, optional width and height}");
    }

    rt::Array<rt::String>* problems;
    rt::Map<rt::String, rt::DynRecord*>* sheets = new rt::Map<rt::String, rt::DynRecord*>();
    rt::Map<rt::String, rt::Array<Column>*>* columns = new rt::Map<rt::String, rt::Array<Column>*>();
    rt::Map<rt::String, Ids*>* ids = new rt::Map<rt::String, Ids*>();
};

// The rows, groups and titles of every sheet, as comparable text.
rt::String rowsText(rt::DynRecord* root) {
    auto* out = new rt::DynArray();
    for (const rt::Dyn& s : *root->get(u"sheets").asArray()) {
        auto* sheet = new rt::DynRecord();
        sheet->set(u"name", s.field(u"name"));
        sheet->set(u"lines", s.field(u"lines"));
        sheet->set(u"separators", s.field(u"separators"));
        sheet->set(u"separatorTitles", s.field(u"props").field(u"separatorTitles"));
        out->push(rt::Dyn(sheet));
    }
    return rt::Json::stringify(rt::Dyn(out));
}

// Loads the database of dir as the game does and asks what the game asks at boot.
rt::String loadAsGame(const rt::String& dir, const rt::String& layout, rt::Array<rt::String>* problems) {
    cdb::MultifileLoadSave::readFromDirectory(dir);
    try {
        Data::loadFrom(Const::CDB_PATH);
        // Every difficulty must give the monster tiers of the first level.
        for (rt::Int d = 0; d < Data::difficulty->all->length(); d++) Cdb::getMobTier(u"PrisonStart", d);
        // The hero-life tables come from two tuning rows.
        Const::invalidateCache();
        Const::initCache();
        return rowsText(Data::root);
    } catch (const rt::Error& e) {
        problems->push(layout + u" layout: " + e.message());
        return rt::String();
    }
}

}  // namespace

rt::Array<rt::String>* Lint::checkDocument(rt::DynRecord* document,
                                           rt::Map<rt::String, rt::Array<rt::String>*>* requiredRows) {
    auto* problems = new rt::Array<rt::String>();
    Checker checker(document, problems);
    rt::DynArray* listed = document->get(u"sheets").asArray();
    for (const rt::String& name : *Data::sheetNames()) {
        bool found = false;
        if (listed)
            for (const rt::Dyn& s : *listed) found = found || s.field(u"name") == rt::Dyn(name);
        if (!found) problems->push(u"the game indexes the sheet " + name + u", which is missing");
    }
    checker.checkColumns();
    checker.collectIds();
    checker.checkRows();
    checker.checkRequired(requiredRows);
    return problems;
}

rt::Array<rt::String>* Lint::checkWritten(const rt::String& dir, const rt::String& multiDir) {
    auto* problems = new rt::Array<rt::String>();
    rt::String single = loadAsGame(dir, u"single-file", problems);
    rt::String multi = loadAsGame(multiDir, u"multi-file", problems);
    if (!single.isNull() && !multi.isNull() && !(single == multi))
        problems->push(u"the single-file and multi-file layouts hold different rows");
    return problems;
}

}  // namespace cdbbuild
