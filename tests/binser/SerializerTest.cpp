#include "binser/Serializer.h"

#include <gtest/gtest.h>

#include <string>

#include "Hex.h"
#include "TestClasses.h"
#include "binser/ClassInfo.h"
#include "binser/Codec.h"
#include "binser/EnumSer.h"
#include "binser/FieldAccess.h"
#include "binser/PropTypeDesc.h"
#include "binser/Schema.h"
#include "binser/StructSerializable.h"
#include "rt/Error.h"

using binser::PropTypeDesc;
using binser::Serializer;
using bintest::hex;
using bintest::unhex;

namespace {

// The bytes of one value written by the type-driven writer.
std::string written(const rt::Dyn& v, const char16_t* type) {
    auto* s = new Serializer();
    s->begin();
    s->writeValue(v, PropTypeDesc::parse(rt::String::fromUnits(type)));
    return hex(s->end());
}

rt::Dyn readBack(const std::string& bytes, const char16_t* type) {
    auto* s = new Serializer();
    s->setInput(unhex(bytes), 0);
    rt::Dyn v = s->readValue(PropTypeDesc::parse(rt::String::fromUnits(type)));
    EXPECT_EQ(s->remaining(), 0) << bytes;
    return v;
}

// The text of the error reading the bytes as the type gives, or "" when it reads.
std::string readError(const std::string& bytes, const char16_t* type) {
    try {
        readBack(bytes, type);
    } catch (const rt::Error& e) {
        return e.what();
    }
    return "";
}

// Writes the root with a serialiser of its own and returns the content bytes.
template <class T>
rt::Bytes* writeRoot(T* root) {
    auto* s = new Serializer();
    s->begin();
    s->addKnownRef(root);
    return s->end();
}

template <class T>
T* readRoot(rt::Bytes* bytes) {
    auto* s = new Serializer();
    s->setInput(bytes, 0);
    T* v = s->getRefOf<T>();
    EXPECT_EQ(s->remaining(), 0);
    return v;
}

}  // namespace

TEST(binser_Serializer, WritesValuesInTheirCompactForms) {
    bintest::useTestClasses();
    struct Case {
        rt::Dyn value;
        const char16_t* type;
        std::string bytes;
    };
    auto* ints = new rt::DynArray();
    for (int i = 1; i <= 3; i++) ints->push(rt::Dyn(i));
    for (const Case& c : {
             Case{rt::Dyn(0), u"PInt", "00"},
             Case{rt::Dyn(127), u"PInt", "7F"},
             Case{rt::Dyn(128), u"PInt", "80 80 00 00 00"},
             Case{rt::Dyn(-1), u"PInt", "80 FF FF FF FF"},
             Case{rt::Dyn(u""), u"PString", "01"},
             Case{rt::Dyn(), u"PString", "00"},
             Case{rt::Dyn(u"abc"), u"PString", "04 61 62 63"},
             Case{rt::Dyn(u"é"), u"PString", "03 C3 A9"},
             Case{rt::Dyn(new rt::DynArray()), u"PArray(PInt)", "01"},
             Case{rt::Dyn(), u"PArray(PInt)", "00"},
             Case{rt::Dyn(ints), u"PArray(PInt)", "04 01 02 03"},
             Case{rt::Dyn(), u"PNull(PInt)", "00"},
             Case{rt::Dyn(5), u"PNull(PInt)", "01 05"},
             Case{rt::Dyn(true), u"PBool", "01"},
             Case{rt::Dyn(0.5), u"PFloat", "00 00 00 3F"},
             Case{rt::Dyn(static_cast<rt::Object*>(new binser::Int64Value(-2))), u"PInt64", "FE FF FF FF FF FF FF FF"},
         }) {
        EXPECT_EQ(written(c.value, c.type), c.bytes) << c.value.toString().toStdString();
        rt::Dyn back = readBack(c.bytes, c.type);
        if (c.value.kind() == rt::Dyn::Kind::Array) {
            ASSERT_EQ(back.kind(), rt::Dyn::Kind::Array);
            EXPECT_EQ(back.asArray()->length(), c.value.asArray()->length());
        } else if (c.value.kind() == rt::Dyn::Kind::Object) {
            EXPECT_EQ(static_cast<binser::Int64Value*>(back.asObject())->value, -2);
        } else {
            EXPECT_EQ(back, c.value) << c.bytes;
        }
    }
}

TEST(binser_Serializer, AnonymousStructureWritesAMaskOfItsPresentFields) {
    bintest::useTestClasses();
    // a (int 1), b (string, absent), c ("x"): only c of the two nullable fields is present.
    rt::Dyn r = rt::Dyn::record();
    r.setField(u"a", rt::Dyn(1));
    r.setField(u"c", rt::Dyn(u"x"));
    const char16_t* type = u"PObj([a:PInt, b:PString, c:PString])";
    EXPECT_EQ(written(r, type), "03 01 02 78");
    rt::Dyn back = readBack("03 01 02 78", type);
    EXPECT_EQ(back.field(u"a"), rt::Dyn(1));
    EXPECT_FALSE(back.hasField(u"b"));
    EXPECT_EQ(back.field(u"c"), rt::Dyn(u"x"));
    EXPECT_EQ(written(rt::Dyn(), type), "00");

    // The same through a class's anonymous-structure field.
    auto* stats = new bintest::Stats();
    stats->hp = 2;
    auto* s = new Serializer();
    s->begin();
    binser::Codec<bintest::Stats*>::write(s, stats);
    EXPECT_EQ(hex(s->end()), "01 02");  // neither label nor tags present: mask 0, then hp
}

TEST(binser_Serializer, SharedAndCyclicObjectsAreWrittenOnceAndKeepIdentity) {
    bintest::useTestClasses();
    auto* owner = new bintest::Owner();
    owner->name = u"o";
    auto* pet = new bintest::Pet();
    pet->name = u"p";
    owner->pet = pet;
    pet->owner = owner;
    // owner: id 1, name, pet: id 2, name, owner: the id alone.
    rt::Bytes* bytes = writeRoot(owner);
    EXPECT_EQ(hex(bytes), "01 02 6F 02 02 70 01");
    auto* back = readRoot<bintest::Owner>(bytes);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->pet, nullptr);
    EXPECT_EQ(back->pet->owner, back);
    EXPECT_EQ(back->pet->name, rt::String(u"p"));

    bintest::Bag* bag = bintest::fullBag();
    auto* bagBack = readRoot<bintest::Bag>(writeRoot(bag));
    auto* circle = static_cast<bintest::Circle*>((*bagBack->shapes)[0]);
    EXPECT_EQ(circle->origin, (*bagBack->shapes)[1]->origin);
    EXPECT_EQ(circle->origin, bagBack->byId->get(-1));
}

TEST(binser_Serializer, OnlyReferencesToClassesWithRelativesCarryAClassId) {
    bintest::useTestClasses();
    auto* p = new bintest::Point();
    p->x = 3;
    // Point is final: id, then its fields.
    EXPECT_EQ(hex(writeRoot(p)), "01 03 00 00 00 00");
    EXPECT_TRUE(Serializer::isClassFinal(bintest::Point::__class.clid));

    auto* c = new bintest::Circle();
    c->name = u"c";
    rt::Int id = binser::ClassInfo::nameId(u"bintest.Circle");
    char expected[64];
    std::snprintf(expected, sizeof expected, "02 %02X %02X 02 63 00 00 00 C0 3F", id >> 8, id & 0xFF);
    EXPECT_EQ(hex(writeRoot(c)), expected);

    // A field declared as the base class reads back an object of the actual class.
    auto* s = new Serializer();
    s->setInput(unhex(expected), 0);
    binser::Serializable* back = s->getRefOf<bintest::Shape>();
    auto* circle = dynamic_cast<bintest::Circle*>(back->asObject());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius, 1.5);
}

TEST(binser_Serializer, EveryFieldKindRoundTrips) {
    bintest::useTestClasses();
    bintest::Bag* b = bintest::fullBag();
    auto* r = readRoot<bintest::Bag>(writeRoot(b));
    EXPECT_EQ(r->dir, bintest::Direction::Left);
    EXPECT_EQ(r->maybeDir, bintest::Direction::Right);
    ASSERT_NE(r->loot, nullptr);
    EXPECT_EQ(r->loot->kind, bintest::LootType::Kind::Ammo);
    EXPECT_EQ(r->loot->name, rt::String(u"arrows"));
    EXPECT_EQ(r->loot->item->id, rt::String(u"Sword"));
    EXPECT_EQ(r->counts->get(u"cells"), 300);
    EXPECT_EQ(r->counts->keys()->first(), rt::String(u"gold"));
    EXPECT_EQ(r->byDir->get(bintest::Direction::Up), rt::String(u"north"));
    EXPECT_EQ(r->shapes->length(), 3);
    EXPECT_EQ((*r->shapes)[2], nullptr);
    EXPECT_EQ(r->stats->hp, 40);
    EXPECT_TRUE(r->stats->label.isNull());
    EXPECT_EQ((*r->stats->tags)[1], rt::String(u"ü"));
    EXPECT_EQ(r->bonus, 12);
    EXPECT_FALSE(r->chance.has_value());
    EXPECT_EQ(r->extra.field(u"k"), rt::Dyn(1.5));
    EXPECT_EQ(r->big, -1234567890123LL);
    EXPECT_TRUE(r->blob->equals(b->blob));
    EXPECT_TRUE(r->flags->has(bintest::Direction::Down));
    EXPECT_FALSE(r->flags->has(bintest::Direction::Left));
    EXPECT_EQ(r->slots->length(), 3);
    EXPECT_EQ((*r->slots)[1], 200);
}

TEST(binser_Serializer, FloatsTravelInSinglePrecision) {
    bintest::useTestClasses();
    auto* p = new bintest::Point();
    p->y = 0.1;
    auto* back = readRoot<bintest::Point>(writeRoot(p));
    EXPECT_EQ(back->y, static_cast<double>(0.1f));
    EXPECT_NE(back->y, 0.1);
    // Beyond the float range the value saturates to infinity, as the hardware rounds it.
    EXPECT_EQ(written(rt::Dyn(1e300), u"PFloat"), "00 00 80 7F");
    EXPECT_EQ(written(rt::Dyn(-1e300), u"PFloat"), "00 00 80 FF");
}

TEST(binser_Serializer, ObjectIdsCountUpAndLoadingRaisesThePastReadIds) {
    bintest::useTestClasses();
    EXPECT_EQ((new bintest::Point())->__uid, 1);
    EXPECT_EQ((new bintest::Point())->__uid, 2);
    Serializer::SEQ = 3;
    EXPECT_EQ((new bintest::Point())->__uid, (3 << 24) | 3);
    Serializer::resetCounters();

    auto* p = new bintest::Point();
    p->__uid = 5000;
    rt::Bytes* bytes = writeRoot(p);
    Serializer::resetCounters();
    auto* back = readRoot<bintest::Point>(bytes);
    EXPECT_EQ(back->__uid, 5000);
    EXPECT_GT((new bintest::Point())->__uid, 5000);
}

TEST(binser_Serializer, RemappingGivesCompactIdsInWritingOrder) {
    bintest::useTestClasses();
    for (int i = 0; i < 40; i++) new bintest::Point();  // ids used up elsewhere
    auto* owner = new bintest::Owner();
    auto* pet = new bintest::Pet();
    owner->pet = pet;
    pet->owner = owner;
    rt::Int ownerId = owner->__uid, petId = pet->__uid;
    Serializer::resetCounters();
    auto* s = new Serializer();
    EXPECT_TRUE(s->set_remapIds(true));
    s->begin();
    s->addKnownRef(owner);
    EXPECT_EQ(hex(s->end()), "01 00 02 00 01");
    EXPECT_EQ(owner->__uid, 1);
    EXPECT_EQ(pet->__uid, 2);
    EXPECT_EQ(s->remapObjs->get(owner), ownerId);
    EXPECT_EQ(s->remapObjs->get(pet), petId);
}

TEST(binser_Serializer, DynamicValuesUseTagBytes) {
    bintest::useTestClasses();
    rt::Dyn rec = rt::Dyn::record();
    rec.setField(u"a", rt::Dyn(1));
    rt::Dyn arr = rt::Dyn::array();
    arr.asArray()->push(rt::Dyn(false));
    arr.asArray()->push(rt::Dyn(u"s"));
    arr.asArray()->push(rt::Dyn(static_cast<rt::Object*>(rt::Bytes::ofText(u"z"))));
    struct Case {
        rt::Dyn v;
        std::string bytes;
    };
    for (const Case& c : {Case{rt::Dyn(), "00"}, Case{rt::Dyn(true), "02"}, Case{rt::Dyn(5), "03 05"},
                          Case{rt::Dyn(0.5), "04 00 00 00 3F"}, Case{rec, "05 01 02 61 03 01"},
                          Case{arr, "07 03 01 06 02 73 08 02 7A"}}) {
        EXPECT_EQ(written(c.v, u"PDynamic"), c.bytes);
        EXPECT_EQ(written(readBack(c.bytes, u"PDynamic"), u"PDynamic"), c.bytes);
    }
    rt::Dyn direction(static_cast<rt::Object*>(binser::EnumSer::byEnumName(u"Direction")->make(2)));
    try {
        written(direction, u"PDynamic");
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "Unsupported dynamic TEnum(Direction)");
    }
    EXPECT_EQ(readError("09", u"PDynamic"), "Invalid dynamic prefix 9");
}

namespace {

// A value saved by its own code: one int.
class Tag : public rt::Object, public binser::StructSerializable {
public:
    rt::String getStructClassName() const override { return u"bintest.Tag"; }
    void customSerialize(Serializer* s) override { s->addInt(n); }
    void customUnserialize(Serializer* s) override { n = s->getInt(); }
    rt::Object* asObject() override { return this; }
    rt::Int n = 0;
};

}  // namespace

TEST(binser_Serializer, StructValuesAreWrittenByClassNameThenByPosition) {
    bintest::useTestClasses();
    binser::StructSerializable::registerStructClass(u"bintest.Tag", []() -> binser::StructSerializable* { return new Tag(); });
    auto* tag = new Tag();
    tag->n = 9;
    auto* arr = new rt::DynArray();
    arr->push(rt::Dyn(static_cast<rt::Object*>(tag)));
    arr->push(rt::Dyn(static_cast<rt::Object*>(tag)));
    arr->push(rt::Dyn());
    std::string bytes = written(rt::Dyn(arr), u"PArray(PStruct)");
    EXPECT_EQ(bytes, "04 03 0C 62 69 6E 74 65 73 74 2E 54 61 67 09 FF 02 00 00");
    rt::Dyn back = readBack(bytes, u"PArray(PStruct)");
    rt::Object* first = (*back.asArray())[0].asObject();
    EXPECT_EQ(first, (*back.asArray())[1].asObject());
    EXPECT_EQ(static_cast<Tag*>(first)->n, 9);

    // A saved object among structs is written with its class index (Point is class 2).
    auto* p = new bintest::Point();
    ASSERT_EQ(p->__uid, 1);
    EXPECT_EQ(written(rt::Dyn(static_cast<rt::Object*>(p)), u"PStruct"), "01 01 00 02 00 00 00 00 00");
    EXPECT_EQ(readError("03 04 61 62 63", u"PStruct"), "Missing struct class abc");
    EXPECT_EQ(readError("04", u"PStruct"), "assert");
    EXPECT_EQ(readError("03 0C 62 69 6E 74 65 73 74 2E 54 61 67 09 00", u"PStruct").rfind("Invalid customUnserialize for ", 0), 0u);
}

TEST(binser_Serializer, RefusesInputThatLiesAboutItsLength) {
    bintest::useTestClasses();
    struct Case {
        std::string bytes;
        const char16_t* type;
        const char* error;  // start of the message
    };
    for (const Case& c : {
             Case{"", u"PInt", "Unexpected end of data"},
             Case{"80 01 02", u"PInt", "Unexpected end of data"},
             Case{"00 00", u"PFloat", "Unexpected end of data"},
             Case{"", u"PBool", "Unexpected end of data"},
             Case{"00 00 00 00", u"PInt64", "Unexpected end of data"},
             Case{"05 61", u"PString", "Invalid length 4"},
             Case{"80 FF FF FF 7F", u"PBytes", "Invalid length"},
             Case{"80 FE FF FF FF", u"PArray(PInt)", "Invalid length -2"},
             Case{"0A 01", u"PArray(PInt)", "Invalid length 9"},
             Case{"80 00 00 00 80", u"PMap(PInt, PInt)", "Invalid length"},
             Case{"06 01 01", u"PVector(PBool)", "Invalid length 5"},
             Case{"07 80 FF FF FF FF", u"PDynamic", "Invalid length -1"},
             Case{"05 05 01", u"PDynamic", "Invalid length 5"},
             Case{"02 00 00", u"PArray(PFloat)", "Unexpected end of data"},
             Case{"01", u"PNull(PInt)", "Unexpected end of data"},
             Case{"", u"PEnum(Direction)", "Unexpected end of data"},
             Case{"", u"PDynamic", "Unexpected end of data"},
         }) {
        std::string e = readError(c.bytes, c.type);
        EXPECT_EQ(e.rfind(c.error, 0), 0u) << "[" << c.bytes << "] gave: " << e;
    }
}

TEST(binser_Serializer, RefusesNestingDeeperThanTheBound) {
    bintest::useTestClasses();
    // Dynamic arrays each holding the next.
    std::string deep;
    for (int i = 0; i < Serializer::MAX_DEPTH + 5; i++) deep += "07 01 ";
    deep += "00";
    EXPECT_EQ(readError(deep, u"PDynamic").rfind("Data nested deeper than", 0), 0u);

    // A chain of objects: writing refuses what reading would refuse, and a chain within the bound
    // comes back whole.
    auto chain = [](int pairs) {
        auto* first = new bintest::Owner();
        bintest::Owner* o = first;
        for (int i = 0; i < pairs; i++) {
            o->pet = new bintest::Pet();
            if (i + 1 < pairs) o->pet->owner = new bintest::Owner();
            o = o->pet->owner;
        }
        return first;
    };
    try {
        writeRoot(chain(Serializer::MAX_DEPTH));
        FAIL() << "a chain deeper than the bound was written";
    } catch (const rt::Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Data nested deeper than", 0), 0u);
    }
    auto* back = readRoot<bintest::Owner>(writeRoot(chain(Serializer::MAX_DEPTH / 2 - 1)));
    int length = 0;
    for (bintest::Owner* o = back; o; o = o->pet ? o->pet->owner : nullptr) length++;
    EXPECT_EQ(length, Serializer::MAX_DEPTH / 2 - 1);
}

TEST(binser_Serializer, AReferenceMustBeOfTheDeclaredClass) {
    bintest::useTestClasses();
    // An owner whose pet is the owner itself, by id.
    auto* s = new Serializer();
    s->setInput(unhex("01 00 01"), 0);
    try {
        s->getRefOf<bintest::Owner>();
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "Class bintest.Owner found in HXS data where bintest.Pet was expected");
    }
    // A reference whose class id names a class that is no shape.
    binser::Serializer::resetRegistry();
    for (binser::ClassInfo* c : {&binser::Schema::__class, &bintest::Shape::__class, &bintest::Circle::__class})
        Serializer::registerClass(c);
    Serializer::registerClass(binser::ClassInfo::placeholder(u"bintest.Other", false));
    rt::Int other = binser::ClassInfo::nameId(u"bintest.Other");
    char bytes[32];
    std::snprintf(bytes, sizeof bytes, "05 %02X %02X", other >> 8, other & 0xFF);
    s = new Serializer();
    s->setInput(unhex(bytes), 0);
    try {
        s->getRefOf<bintest::Shape>();
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "Class bintest.Other found in HXS data where bintest.Shape was expected");
    }
    s->setInput(unhex("05 FF FF"), 0);
    try {
        s->getRefOf<bintest::Shape>();
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "Invalid class id 65535 in HXS data");
    }
}

TEST(binser_Serializer, ClassDeclarationAndTypeDrivenPathsWriteTheSameBytes) {
    bintest::useTestClasses();
    bintest::Bag* bag = bintest::fullBag();
    rt::Bytes* typed = writeRoot(bag);

    // The same object written field by field from its schema and its by-name values.
    Serializer::resetCounters();
    bintest::Bag* again = bintest::fullBag();
    binser::Schema* schema = again->getSerializeSchema();
    auto* s = new Serializer();
    s->begin();
    s->refs->set(again->__uid, again);
    s->addObjRef(again);
    for (rt::Int i = 0; i < schema->fieldsNames->length(); i++)
        s->writeValue(binser::FieldAccess::get(again, (*schema->fieldsNames)[i]), (*schema->fieldsTypes)[i]);
    EXPECT_EQ(hex(s->end()), hex(typed));

    // And read back by the type-driven reader, then written again.
    s = new Serializer();
    s->setInput(typed, 0);
    ASSERT_EQ(s->getInt(), again->__uid);
    auto* w = new Serializer();
    w->begin();
    w->addObjRef(again);
    for (PropTypeDesc* t : *schema->fieldsTypes) w->writeValue(s->readValue(t), t);
    EXPECT_EQ(s->remaining(), 0);
    EXPECT_EQ(hex(w->end()), hex(typed));
}

TEST(binser_Serializer, FieldsAreReachableByName) {
    bintest::useTestClasses();
    auto* c = new bintest::Circle();
    auto* names = binser::FieldAccess::names(c);
    ASSERT_EQ(names->length(), 3);
    EXPECT_EQ((*names)[0], rt::String(u"name"));  // the base class first
    EXPECT_EQ((*names)[2], rt::String(u"radius"));
    binser::FieldAccess::set(c, u"radius", rt::Dyn(4.0));
    EXPECT_EQ(c->radius, 4.0);
    EXPECT_EQ(binser::FieldAccess::get(c, u"name"), rt::Dyn(u"shape"));
    EXPECT_FALSE(binser::FieldAccess::has(c, u"nope"));
    try {
        binser::FieldAccess::get(c, u"nope");
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "Class bintest.Circle saves no field nope");
    }
}
