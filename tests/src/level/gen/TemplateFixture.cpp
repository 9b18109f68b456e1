#include "src/level/gen/TemplateFixture.h"

#include <cstring>

#include "libs/Rand.h"
#include "tool/CPoint.h"
#include "rt/Error.h"

namespace fixture {

using level::LinkDirection;
using level::RoomLinkType;
using level::RoomTemplateLink;

TestTemplate* TestTemplate::door(char side, rt::Int at, RoomLinkType type, rt::Int size) {
    switch (side) {
        case 'L': links->push(new RoomTemplateLink(0, at, size, false, type, LinkDirection::Left)); break;
        case 'R': links->push(new RoomTemplateLink(wid - 1, at, size, false, type, LinkDirection::Right)); break;
        case 'U': links->push(new RoomTemplateLink(at, 0, size, true, type, LinkDirection::Up)); break;
        default: links->push(new RoomTemplateLink(at, hei - 1, size, true, type, LinkDirection::Down)); break;
    }
    // The door's cells along its edge: upwards from a side door cell, rightwards from a top or bottom one.
    RoomTemplateLink* l = links->last();
    for (rt::Int i = 0; i < size; i++)
        l->deziz->push(l->vert ? new tool::CPoint(l->doorX + i, l->doorY) : new tool::CPoint(l->doorX, l->doorY - i));
    return this;
}

TestTemplate* TestTemplate::draw(std::initializer_list<const char*> rows) {
    cols = new rt::Array<level::ColType>();
    for (const char* row : rows) {
        for (size_t x = 0; x < std::strlen(row); x++) {
            switch (row[x]) {
                case '#': cols->push(level::ColType::Plain); break;
                case '-': cols->push(level::ColType::OneWay); break;
                case 'I': cols->push(level::ColType::Invisible); break;
                case 'H': cols->push(level::ColType::Ladder); break;
                default: cols->push(level::ColType::Empty); break;
            }
        }
    }
    return this;
}

TestTemplate* TestTemplate::reserve(rt::Int x, rt::Int y, rt::Int w, rt::Int h, bool canOverlap) {
    rects->push(new level::RoomRect(nullptr, x, y, w, h, canOverlap));
    return this;
}

TestTemplate* TestCatalog::add(const rt::String& id, const rt::String& type, rt::Int wid, rt::Int hei, rt::Int group,
                               bool active) {
    auto* t = new TestTemplate();
    t->row = new rt::DynRecord();
    t->row->set(u"id", rt::Dyn(id));
    t->row->set(u"type", rt::Dyn(type));
    t->row->set(u"group", rt::Dyn(group));
    t->row->set(u"active", rt::Dyn(active));
    t->name = id;
    t->wid = wid;
    t->hei = hei;
    t->rects->push(new level::RoomRect(nullptr, 0, 0, wid, hei));
    t->cols = new rt::Array<level::ColType>(wid * hei);
    all->push(t);
    return t;
}

TestTemplate* TestCatalog::addVariant(TestTemplate* of, const rt::String& name) {
    auto* t = new TestTemplate();
    t->row = of->row;
    t->name = name;
    t->wid = of->wid;
    t->hei = of->hei;
    t->rects->push(new level::RoomRect(nullptr, 0, 0, of->wid, of->hei));
    t->cols = of->cols;
    all->push(t);
    return t;
}

rt::Array<level::RoomTemplate*>* TestCatalog::parseAll(const rt::Fn<void()>&) {
    auto* out = new rt::Array<level::RoomTemplate*>();
    for (TestTemplate* t : *all) out->push(t->handle());
    return out;
}

rt::Array<level::RndBlock*>* TestCatalog::getVariant(level::RoomTemplate* t, libs::Rand* rnd) {
    rnd->random(1 << of(t)->rndBlocks->length());
    return of(t)->rndBlocks;
}

level::RoomTemplate* TestCatalog::getTemplate(rt::DynRecord* row, bool flip) {
    rt::String id = row->get(u"id").asString();
    for (TestTemplate* t : *all)
        if (t->row->get(u"id").asString() == id && t->flip == flip) return t->handle();
    return nullptr;
}

bool TestCatalog::hasLinks(level::RoomTemplate* t, rt::Int enters, rt::Int exits) {
    rt::Int e = 0, x = 0, b = 0;
    for (RoomTemplateLink* l : *of(t)->links) {
        if (l->type == RoomLinkType::Enter) e++;
        else if (l->type == RoomLinkType::Exit) x++;
        else b++;
    }
    if (e >= enters && x >= exits) return true;
    return b + std::min<rt::Int>(0, e - enters) + std::min<rt::Int>(0, x - exits) >= 0;
}

bool TestCatalog::hasZDoors(level::RoomTemplate* t, rt::Array<level::RoomNode::ZLink*>* zLinks) {
    return zLinks->length() <= of(t)->zDoors;
}

rt::Array<rt::Array<RoomTemplateLink*>*>* TestCatalog::getExitLinkCombos(level::RoomTemplate* t, rt::Int count,
                                                                         rt::Array<RoomTemplateLink*>* excluded) {
    auto* cands = new rt::Array<RoomTemplateLink*>();
    for (RoomTemplateLink* l : *of(t)->links)
        if (l->type != RoomLinkType::Enter && !excluded->contains(l)) cands->push(l);
    if (cands->length() < count) throw rt::Error(u"not enough exits for template " + of(t)->name);
    auto* out = new rt::Array<rt::Array<RoomTemplateLink*>*>();
    if (count == 0) {
        out->push(new rt::Array<RoomTemplateLink*>());
    } else if (count == 1) {
        for (RoomTemplateLink* l : *cands) out->push(rt::Array<RoomTemplateLink*>::of({l}));
    } else if (count == 2) {
        for (rt::Int i = 0; i < cands->length(); i++)
            for (rt::Int j = i + 1; j < cands->length(); j++) {
                out->push(rt::Array<RoomTemplateLink*>::of({(*cands)[i], (*cands)[j]}));
                out->push(rt::Array<RoomTemplateLink*>::of({(*cands)[j], (*cands)[i]}));
            }
    } else {
        throw rt::Error(u"test templates choose at most two exits");
    }
    return out;
}

}  // namespace fixture
