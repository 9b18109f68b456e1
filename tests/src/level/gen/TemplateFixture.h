#pragma once
// Room templates written in a test: a size, doors and reserved rectangles per template, served
// to the map generator through its catalog. Doors and exit choices follow the room map rules
// (entrances, exits and two-way doors; each choice of exits in both orders).
#include <initializer_list>

#include "level/RoomTemplateLink.h"
#include "level/RoomRect.h"
#include "level/gen/TemplateCatalog.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/String.h"

namespace fixture {

class TestTemplate : public rt::Object {
public:
    rt::DynRecord* row = nullptr;
    rt::String name;
    rt::Int wid = 0;
    rt::Int hei = 0;
    rt::Array<level::RoomTemplateLink*>* links = new rt::Array<level::RoomTemplateLink*>();
    rt::Array<level::RoomRect*>* rects = new rt::Array<level::RoomRect*>();
    rt::Int zDoors = 0;  // background-door markers
    bool flip = false;
    rt::Array<level::ColType>* cols = new rt::Array<level::ColType>();
    rt::Array<level::Marker*>* markers = new rt::Array<level::Marker*>();
    rt::Array<level::Mob*>* mobs = new rt::Array<level::Mob*>();
    rt::Array<level::RndBlock*>* rndBlocks = new rt::Array<level::RndBlock*>();

    // The cells, one string per row: '#' plain, '.' empty, '-' one-way, 'I' invisible, 'H' ladder.
    TestTemplate* draw(std::initializer_list<const char*> rows);

    // A door on an edge: 'L' left, 'R' right, 'U' top, 'D' bottom, at the given cell.
    TestTemplate* door(char side, rt::Int at, level::RoomLinkType type = level::RoomLinkType::EnterOrExit,
                       rt::Int size = 3);
    // A reserved rectangle beside the template itself.
    TestTemplate* reserve(rt::Int x, rt::Int y, rt::Int w, rt::Int h, bool canOverlap = false);
    level::RoomTemplate* handle() { return reinterpret_cast<level::RoomTemplate*>(this); }
};

class TestCatalog : public level::gen::TemplateCatalog {
public:
    // A template of a new room row (id, type, group, active).
    TestTemplate* add(const rt::String& id, const rt::String& type, rt::Int wid, rt::Int hei, rt::Int group = 1,
                      bool active = true);
    // A variant of an existing row (same row object).
    TestTemplate* addVariant(TestTemplate* of, const rt::String& name);

    rt::Array<level::RoomTemplate*>* parseAll(const rt::Fn<void()>& progress) override;
    // The template of the same row id and mirroring; null when the test made none.
    level::RoomTemplate* getTemplate(rt::DynRecord* row, bool flip) override;
    rt::DynRecord* dat(level::RoomTemplate* t) override { return of(t)->row; }
    rt::String name(level::RoomTemplate* t) override { return of(t)->name; }
    bool flip(level::RoomTemplate* t) override { return of(t)->flip; }
    rt::Int wid(level::RoomTemplate* t) override { return of(t)->wid; }
    rt::Int hei(level::RoomTemplate* t) override { return of(t)->hei; }
    rt::Array<level::RoomTemplateLink*>* links(level::RoomTemplate* t) override { return of(t)->links; }
    rt::Array<level::RoomRect*>* rects(level::RoomTemplate* t) override { return of(t)->rects; }
    rt::Array<level::ColType>* cols(level::RoomTemplate* t) override { return of(t)->cols; }
    rt::Array<level::Marker*>* markers(level::RoomTemplate* t) override { return of(t)->markers; }
    rt::Array<level::Mob*>* mobs(level::RoomTemplate* t) override { return of(t)->mobs; }
    // Every block is switched on; the draw is still made.
    rt::Array<level::RndBlock*>* getVariant(level::RoomTemplate* t, libs::Rand* rnd) override;
    bool hasLinks(level::RoomTemplate* t, rt::Int enters, rt::Int exits) override;
    bool hasZDoors(level::RoomTemplate* t, rt::Array<level::RoomNode::ZLink*>* zLinks) override;
    rt::Array<rt::Array<level::RoomTemplateLink*>*>* getExitLinkCombos(
        level::RoomTemplate* t, rt::Int count, rt::Array<level::RoomTemplateLink*>* excluded) override;

    static TestTemplate* of(level::RoomTemplate* t) { return reinterpret_cast<TestTemplate*>(t); }

    rt::Array<TestTemplate*>* all = new rt::Array<TestTemplate*>();
};

}  // namespace fixture
