#include "TestClasses.h"

#include "binser/SavedClass.h"
#include "binser/Schema.h"
#include "binser/Serializer.h"

namespace bintest {

LootType* LootType::moneyGold(rt::Int amount) {
    auto* v = new LootType();
    v->kind = Kind::MoneyGold;
    v->amount = amount;
    return v;
}

LootType* LootType::healDrop(double ratio) {
    auto* v = new LootType();
    v->kind = Kind::HealDrop;
    v->ratio = ratio;
    return v;
}

LootType* LootType::ammo(Item* item, rt::String name) {
    auto* v = new LootType();
    v->kind = Kind::Ammo;
    v->item = item;
    v->name = name;
    return v;
}

template <class V>
void Item::visitFields(V& v) {
    v(u"id", id);
    v(u"level", level);
}

template <class V>
void Point::visitFields(V& v) {
    v(u"x", x);
    v(u"y", y);
}

template <class V>
void Shape::visitFields(V& v) {
    v(u"name", name);
    v(u"origin", origin);
}

template <class V>
void Circle::visitFields(V& v) {
    v(u"radius", radius);
}

template <class V>
void Bag::visitFields(V& v) {
    v(u"dir", dir);
    v(u"maybeDir", maybeDir);
    v(u"loot", loot);
    v(u"counts", counts);
    v(u"byId", byId);
    v(u"byDir", byDir);
    v(u"shapes", shapes);
    v(u"stats", stats);
    v(u"bonus", bonus);
    v(u"chance", chance);
    v(u"extra", extra);
    v(u"big", big);
    v(u"blob", blob);
    v(u"flags", flags);
    v(u"slots", slots);
}

template <class V>
void Owner::visitFields(V& v) {
    v(u"name", name);
    v(u"pet", pet);
}

template <class V>
void Pet::visitFields(V& v) {
    v(u"name", name);
    v(u"owner", owner);
}

void useTestClasses() {
    binser::Serializer::resetRegistry();
    for (binser::ClassInfo* c : {&binser::Schema::__class, &Item::__class, &Point::__class, &Shape::__class,
                                 &Circle::__class, &Bag::__class, &Owner::__class, &Pet::__class})
        binser::Serializer::registerClass(c);
    binser::Serializer::initClassIDS();
    binser::Serializer::resetCounters();
}

Bag* fullBag() {
    auto* p = new Point();
    p->x = 7;
    p->y = 0.25;
    auto* c = new Circle();
    c->name = u"wheel";
    c->origin = p;
    c->radius = 2.5;
    auto* s = new Shape();
    s->origin = p;
    auto* item = new Item();
    item->id = u"Sword";
    item->level = 3;

    auto* b = new Bag();
    b->dir = Direction::Left;
    b->maybeDir = Direction::Right;
    b->loot = LootType::ammo(item, u"arrows");
    b->counts->set(u"gold", 5);
    b->counts->set(u"cells", 300);
    b->byId = new rt::Map<rt::Int, Point*>();
    b->byId->set(-1, p);
    b->byDir = new rt::Map<Direction, rt::String>();
    b->byDir->set(Direction::Up, u"north");
    b->shapes->push(c);
    b->shapes->push(s);
    b->shapes->push(nullptr);
    b->stats = new Stats();
    b->stats->hp = 40;
    b->stats->tags = rt::Array<rt::String>::of({u"a", u"ü"});
    b->bonus = 12;
    b->extra = rt::Dyn::record();
    b->extra.setField(u"k", rt::Dyn(1.5));
    b->big = -1234567890123LL;
    b->blob = rt::Bytes::ofText(u"\x01\x02");
    b->flags = new binser::EnumFlags<Direction>(0b1010);
    b->slots = new binser::Vector<rt::Int>(3);
    (*b->slots)[1] = 200;
    return b;
}

}  // namespace bintest

VV_CLASS_NAMED(bintest::Item, u"tool.InventItem");
VV_CLASS(bintest::Point);
VV_CLASS(bintest::Shape);
VV_CLASS(bintest::Circle, bintest::Shape);
VV_CLASS(bintest::Bag);
VV_CLASS(bintest::Owner);
VV_CLASS(bintest::Pet);
