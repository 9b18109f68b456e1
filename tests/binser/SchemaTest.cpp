#include "binser/Schema.h"

#include <gtest/gtest.h>

#include <string>

#include "Hex.h"
#include "TestClasses.h"
#include "binser/ClassInfo.h"
#include "binser/PropTypeDesc.h"
#include "binser/SavedClass.h"
#include "binser/Serializer.h"
#include "rt/Error.h"
#include "rt/Zlib.h"

using binser::ClassInfo;
using binser::Schema;
using binser::Serializer;
using bintest::hex;
using bintest::unhex;

namespace bintest {

// A final class with a four-letter saved name.
class Four : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v) {
        v(u"n", n);
    }
    rt::Int n = 0;
};

// Its initial value makes an object of its own: every new kit comes with a new part.
class Kit : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v) {
        v(u"part", part);
    }
    Four* part = new Four();
};

}  // namespace bintest

VV_CLASS_NAMED(bintest::Four, u"Four");
VV_CLASS_NAMED(bintest::Kit, u"Kit");

namespace {

// A registry of the schema class, then placeholders, then the given classes.
void useRegistry(int placeholders, std::initializer_list<ClassInfo*> list) {
    Serializer::resetRegistry();
    Serializer::registerClass(&Schema::__class);
    for (int i = 0; i < placeholders; i++)
        Serializer::registerClass(ClassInfo::placeholder(u"pad.P" + rt::String::ofInt(i), true));
    for (ClassInfo* c : list) Serializer::registerClass(c);
    Serializer::initClassIDS();
    Serializer::resetCounters();
}

rt::Bytes* saveBlob(binser::Serializable* root) {
    auto* s = new Serializer();
    s->beginSave();
    s->addKnownRef(root);
    return s->endSave();
}

template <class T>
T* loadBlob(rt::Bytes* blob, Serializer* s = new Serializer()) {
    s->beginLoad(blob);
    auto* v = s->getRefOf<T>();
    EXPECT_EQ(s->remaining(), 0);
    s->endLoad();
    return v;
}

std::string loadError(rt::Bytes* blob) {
    try {
        (new Serializer())->beginLoad(blob);
    } catch (const rt::Error& e) {
        return e.what();
    }
    return "";
}

// The object ids of the schemas in the blob's schema section, in their order.
rt::Array<rt::Int>* schemaIds(rt::Bytes* blob) {
    auto* r = new Serializer();
    r->setInput(blob, 0);
    r->getString();
    r->getByte();
    while (!r->getString().isNull()) {
        r->getByte();
        r->getByte();
        r->getInt32();
    }
    rt::Int end = r->getInt();
    end += r->inPos;
    auto* ids = new rt::Array<rt::Int>();
    while (r->inPos < end) ids->push(r->getRefOf<Schema>()->__uid);
    return ids;
}

std::string checksumBytes(rt::Int sum) {
    auto u = static_cast<rt::UInt>(sum);
    char b[16];
    std::snprintf(b, sizeof b, "%02X %02X %02X %02X", u & 0xFF, (u >> 8) & 0xFF, (u >> 16) & 0xFF, u >> 24);
    return b;
}

}  // namespace

TEST(binser_Schema, AnEmptyBlobIsTheHeaderAlone) {
    bintest::useTestClasses();
    auto* s = new Serializer();
    s->beginSave();
    EXPECT_EQ(hex(s->endSave()), "04 48 58 53 01 00 00");
}

TEST(binser_Schema, ABlobNamesEachClassWithItsIndexAndChecksumThenTheSchemas) {
    useRegistry(5, {&bintest::Four::__class});
    ASSERT_EQ(bintest::Four::__class.clid, 6);
    auto* four = new bintest::Four();
    four->n = 9;
    rt::Int fourId = four->__uid;
    rt::Bytes* blob = saveBlob(four);

    ASSERT_EQ(fourId, 1);
    Schema* schema = four->getSerializeSchema();
    // Header; the schema section of 7 bytes: the schema object (a final class: its id 2, then
    // isFinal, the names ["n"] and the types [PInt]); the content: the object's id and its field.
    EXPECT_EQ(hex(blob), "04 48 58 53 01 05 46 6F 75 72 00 06 " + checksumBytes(schema->get_checkSum()) +
                             " 00 07 02 01 02 02 6E 02 01 01 09");

    auto* back = loadBlob<bintest::Four>(blob);
    EXPECT_EQ(back->n, 9);
    EXPECT_EQ(back->__uid, fourId);
}

TEST(binser_Schema, TheSchemaClassIsNeverListed) {
    useRegistry(0, {&bintest::Four::__class});
    // A schema saved as an object of its own: its class is used but not named.
    rt::Bytes* blob = saveBlob((new bintest::Four())->getSerializeSchema());
    EXPECT_EQ(hex(blob).substr(0, 20), "04 48 58 53 01 00 00");
}

TEST(binser_Schema, ChecksumFollowsFieldsAndFinalityButNotTheId) {
    bintest::useTestClasses();
    auto make = [](bool isFinal, const char16_t* name, const char16_t* type) {
        auto* s = new Schema();
        s->isFinal = isFinal;
        s->fieldsNames->push(rt::String::fromUnits(name));
        s->fieldsTypes->push(binser::PropTypeDesc::parse(rt::String::fromUnits(type)));
        return s;
    };
    Schema* base = make(true, u"a", u"PInt");
    rt::Int sum = base->get_checkSum();
    EXPECT_EQ(make(true, u"a", u"PInt")->get_checkSum(), sum);  // another id, same sum
    EXPECT_NE(make(false, u"a", u"PInt")->get_checkSum(), sum);
    EXPECT_NE(make(true, u"b", u"PInt")->get_checkSum(), sum);
    EXPECT_NE(make(true, u"a", u"PFloat")->get_checkSum(), sum);
    // The checksum is the CRC-32 of 00 (id 0), isFinal, names, types.
    auto* s = new Serializer();
    s->begin();
    s->addByte(0);
    s->addBool(true);
    s->addLength(1);
    s->addString(u"a");
    s->addLength(1);
    s->addByte(1);
    EXPECT_EQ(sum, static_cast<rt::Int>(rt::Zlib::crc32(s->end())));
}

TEST(binser_Schema, LoadingTheSameBuildReadsNoStoredSchema) {
    bintest::useTestClasses();
    rt::Bytes* blob = saveBlob(bintest::fullBag());
    // Spoil the schema section: an unchanged build skips it by its length.
    auto* r = new Serializer();
    r->setInput(blob, 0);
    r->getString();
    r->getByte();
    while (!r->getString().isNull()) {
        r->getByte();
        r->getByte();
        r->getInt32();
    }
    rt::Int length = r->getInt();
    ASSERT_GT(length, 0);
    blob->fill(r->inPos, length, 0xEE);
    auto* s = new Serializer();
    s->beginLoad(blob);
    EXPECT_EQ(s->convert, nullptr);
    EXPECT_EQ(s->mapIndexes, nullptr);
    auto* bag = s->getRefOf<bintest::Bag>();
    EXPECT_EQ(bag->counts->get(u"cells"), 300);
    EXPECT_EQ(s->remaining(), 0);
}

TEST(binser_Schema, StoredClassIndicesAreMappedByName) {
    useRegistry(8, {&bintest::Shape::__class, &bintest::Circle::__class, &bintest::Point::__class});
    ASSERT_EQ(bintest::Shape::__class.clid, 9);
    ASSERT_EQ(bintest::Circle::__class.clid, 10);
    auto* c = new bintest::Circle();
    c->origin = new bintest::Point();
    c->origin->x = 4;
    c->radius = 8;
    // A struct reference carries the class index itself.
    auto* s = new Serializer();
    s->beginSave();
    s->addKnownRef(c);
    s->addStruct(c->origin->asObject());
    rt::Bytes* blob = s->endSave();

    // The next build registers two more classes first: Circle moves from 10 to 12.
    useRegistry(10, {&bintest::Shape::__class, &bintest::Circle::__class, &bintest::Point::__class});
    ASSERT_EQ(bintest::Circle::__class.clid, 12);
    s = new Serializer();
    s->beginLoad(blob);
    ASSERT_NE(s->mapIndexes, nullptr);
    EXPECT_EQ(s->mapIndexes->get(10), 12);
    EXPECT_EQ(s->convert, nullptr);
    auto* back = s->getRefOf<bintest::Circle>();
    EXPECT_EQ(back->radius, 8.0);
    EXPECT_EQ(back->origin->x, 4);
    EXPECT_EQ(s->getStruct(), back->origin->asObject());
}

TEST(binser_Schema, ARemovedClassFailsTheLoadByName) {
    bintest::useTestClasses();
    auto* o = new bintest::Owner();
    o->pet = new bintest::Pet();
    rt::Bytes* blob = saveBlob(o);
    useRegistry(0, {&bintest::Owner::__class});
    EXPECT_EQ(loadError(blob), "Missing class bintest.Pet found in HXS data");
    // A class the registry knows by name only is just as missing.
    Serializer::resetRegistry();
    Serializer::registerClass(&Schema::__class);
    Serializer::registerClass(&bintest::Owner::__class);
    Serializer::registerClass(ClassInfo::placeholder(u"bintest.Pet", true));
    EXPECT_EQ(loadError(blob), "Missing class bintest.Pet found in HXS data");
}

TEST(binser_Schema, RefusesWhatIsNoBlob) {
    bintest::useTestClasses();
    EXPECT_EQ(loadError(unhex("04 48 58 54 01 00 00")), "Invalid HXS data");
    EXPECT_EQ(loadError(unhex("04 48 58 53 02 00 00")), "Unsupported HXS version 2");
    EXPECT_EQ(loadError(unhex("04 48 58 53")), "Unsupported HXS version 0");
    EXPECT_EQ(loadError(unhex("04 48 58 53 01 00 05 00")).rfind("Invalid schema section length 5", 0), 0u);
    auto* s = new Serializer();
    s->beginSave();
    s->addInt(1);
    try {
        s->endSave(2);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.kind(), rt::ErrorKind::OutOfRange);
    }
}

TEST(binser_Schema, APrefixStaysInFrontOfTheHeader) {
    bintest::useTestClasses();
    auto* s = new Serializer();
    s->beginSave();
    s->addInt32(0x01020304);
    s->addKnownRef(new bintest::Point());
    rt::Bytes* blob = s->endSave(4);
    EXPECT_EQ(hex(blob).substr(0, 26), "04 03 02 01 04 48 58 53 01");
    s = new Serializer();
    s->beginLoad(blob, 4);
    EXPECT_NE(s->getRefOf<bintest::Point>(), nullptr);
}

TEST(binser_Schema, OnlyTheSchemasOfABlobTakeObjectIds) {
    useRegistry(0, {&bintest::Four::__class, &bintest::Kit::__class});
    auto* kit = new bintest::Kit();
    ASSERT_EQ(kit->__uid, 1);
    ASSERT_EQ(kit->part->__uid, 2);

    // Saving asks a blank kit for its schema; that kit and the part it comes with take no id, so
    // the two schemas written take the next two ids and the next object the one after.
    rt::Bytes* blob = saveBlob(kit);
    rt::Array<rt::Int>* ids = schemaIds(blob);
    ASSERT_EQ(ids->length(), 2);
    EXPECT_EQ(ids->get(0), 3);
    EXPECT_EQ(ids->get(1), 4);
    EXPECT_EQ((new bintest::Four())->__uid, 5);
    // Saved again unchanged, the blob differs only by the ids of its new schemas.
    rt::Bytes* again = saveBlob(kit);
    ids = schemaIds(again);
    EXPECT_EQ(ids->get(0), 6);
    EXPECT_EQ(ids->get(1), 7);
    ASSERT_EQ(again->length(), blob->length());
    for (rt::Int k = 0; k < blob->length(); k++) {
        if (blob->get(k) != again->get(k)) {
            EXPECT_TRUE(blob->get(k) == 3 || blob->get(k) == 4) << "byte " << k;
            EXPECT_EQ(again->get(k), blob->get(k) + 3) << "byte " << k;
        }
    }

    // Loading compares the checksum of each class's current schema (ids 8 and 9); the kit it
    // makes comes with a part of its own (id 10) before the stored part replaces it.
    auto* back = loadBlob<bintest::Kit>(blob);
    EXPECT_EQ(back->__uid, 1);
    EXPECT_EQ(back->part->__uid, 2);
    EXPECT_EQ((new bintest::Four())->__uid, 11);
}
