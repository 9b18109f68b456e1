#include "binser/Convert.h"

#include <gtest/gtest.h>

#include <optional>

#include "TestClasses.h"
#include "binser/ClassInfo.h"
#include "binser/PropTypeDesc.h"
#include "binser/SavedClass.h"
#include "binser/Serializer.h"
#include "rt/Error.h"

using binser::ClassInfo;
using binser::Convert;
using binser::PropTypeDesc;
using binser::Schema;
using binser::Serializer;

// Two builds of the same saved classes: what an older build wrote (v1) and what this one reads (v2).
namespace bintest::v1 {

class Rec : public rt::Object {
public:
    template <class V>
    void visitFields(V& v) {
        v(u"x", x);
        v(u"y", y);
    }
    rt::Int x = 0;
    rt::String y;
};

class Thing : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v) {
        v(u"i", i);
        v(u"f", f);
        v(u"b", b);
        v(u"ni", ni);
        v(u"on", on);
        v(u"off", off);
        v(u"fl", fl);
        v(u"a", a);
        v(u"ints", ints);
        v(u"rec", rec);
        v(u"gone", gone);
        v(u"same", same);
    }
    rt::Int i = 3;
    double f = -2.75;
    bool b = true;
    rt::Int ni = 4;
    std::optional<rt::Int> on = 5;
    std::optional<rt::Int> off;
    rt::Int fl = 6;
    rt::Int a = 7;
    rt::Array<rt::Int>* ints = rt::Array<rt::Int>::of({1, 2});
    Rec* rec = nullptr;
    rt::String gone = u"dropped";
    Point* same = nullptr;
};

class Named : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v) {
        v(u"s", s);
    }
    rt::String s = u"12";
};

// Final in this build.
class Part : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v) {
        v(u"w", w);
    }
    rt::Int w = 0;
};

class Holder : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v) {
        v(u"part", part);
        v(u"again", again);
    }
    Part* part = nullptr;
    Part* again = nullptr;
};

}  // namespace bintest::v1

namespace bintest::v2 {

class Rec : public rt::Object {
public:
    template <class V>
    void visitFields(V& v) {
        v(u"x", x);
        v(u"z", z);
        v(u"w", w, binser::OPT);
    }
    double x = 0;
    rt::Int z = 0;
    rt::String w = u"unset";
};

class Thing : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v) {
        v(u"same", same);
        v(u"i", i);
        v(u"f", f);
        v(u"b", b);
        v(u"ni", ni);
        v(u"on", on);
        v(u"off", off);
        v(u"fl", fl);
        v(u"b2", b2);
        v(u"ints", ints);
        v(u"rec", rec);
        v(u"arr", arr);
        v(u"ref", ref);
        v(u"map", map);
    }
    Point* same = nullptr;
    double i = 0;
    rt::Int f = 0;
    rt::Int b = 0;
    std::optional<rt::Int> ni;
    rt::Int on = 0;
    rt::Int off = -1;
    binser::EnumFlags<Direction>* fl = nullptr;
    rt::Int b2 = 99;
    rt::Array<double>* ints = nullptr;
    Rec* rec = nullptr;
    rt::Array<rt::Int>* arr = nullptr;
    Point* ref = new Point();
    rt::Map<rt::String, rt::Int>* map = nullptr;
};

class Named : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v) {
        v(u"s", s);
    }
    rt::Int s = 0;
};

// Has a subclass in this build.
class Part : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v) {
        v(u"w", w);
    }
    rt::Int w = 0;
};

class BigPart : public Part {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V&) {}
};

class Holder : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v) {
        v(u"part", part);
        v(u"again", again);
    }
    Part* part = nullptr;
    Part* again = nullptr;
};

}  // namespace bintest::v2

VV_CLASS_NAMED(bintest::v1::Thing, u"bintest.Thing");
VV_CLASS_NAMED(bintest::v2::Thing, u"bintest.Thing");
VV_CLASS_NAMED(bintest::v1::Named, u"bintest.Named");
VV_CLASS_NAMED(bintest::v2::Named, u"bintest.Named");
VV_CLASS_NAMED(bintest::v1::Part, u"bintest.Part");
VV_CLASS_NAMED(bintest::v2::Part, u"bintest.Part");
VV_CLASS_NAMED(bintest::v2::BigPart, u"bintest.BigPart", bintest::v2::Part);
VV_CLASS_NAMED(bintest::v1::Holder, u"bintest.Holder");
VV_CLASS_NAMED(bintest::v2::Holder, u"bintest.Holder");

namespace {

void useRegistry(std::initializer_list<ClassInfo*> list) {
    Serializer::resetRegistry();
    Serializer::registerClass(&Schema::__class);
    Serializer::registerClass(&bintest::Point::__class);
    for (ClassInfo* c : list) Serializer::registerClass(c);
    Serializer::initClassIDS();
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
    return v;
}

}  // namespace

TEST(binser_Convert, OldFieldsAreMatchedByNameAndConverted) {
    useRegistry({&bintest::v1::Thing::__class});
    auto* old = new bintest::v1::Thing();
    old->rec = new bintest::v1::Rec();
    old->rec->x = 5;
    old->rec->y = u"kept?";
    old->same = new bintest::Point();
    old->same->x = 11;
    rt::Bytes* blob = saveBlob(old);

    useRegistry({&bintest::v2::Thing::__class});
    auto* s = new Serializer();
    auto* t = loadBlob<bintest::v2::Thing>(blob, s);
    ASSERT_NE(s->convert, nullptr);
    EXPECT_NE(s->convert->get(bintest::v2::Thing::__class.clid), nullptr);
    EXPECT_EQ(s->convert->get(bintest::Point::__class.clid), nullptr);  // unchanged classes read directly

    EXPECT_EQ(t->same->x, 11);
    EXPECT_EQ(t->i, 3.0);            // int to float
    EXPECT_EQ(t->f, -2);             // float to int, toward zero
    EXPECT_EQ(t->b, 1);              // bool to int
    EXPECT_EQ(t->ni, 4);             // int to nullable int
    EXPECT_EQ(t->on, 5);             // nullable int to int, present
    EXPECT_EQ(t->off, 0);            // ... absent
    ASSERT_NE(t->fl, nullptr);       // int to flag set: the same type
    EXPECT_EQ(t->fl->value, 6);
    EXPECT_EQ(t->b2, 0);             // a renamed field is a new one: its type's default
    ASSERT_NE(t->ints, nullptr);     // array elements converted one by one
    EXPECT_EQ(t->ints->length(), 2);
    EXPECT_EQ((*t->ints)[1], 2.0);
    ASSERT_NE(t->rec, nullptr);      // anonymous structures field by field
    EXPECT_EQ(t->rec->x, 5.0);
    EXPECT_EQ(t->rec->z, 0);
    EXPECT_EQ(t->rec->w, rt::String(u"unset"));  // optional and new: left unset
    ASSERT_NE(t->arr, nullptr);      // new array: empty
    EXPECT_EQ(t->arr->length(), 0);
    EXPECT_EQ(t->ref, nullptr);      // new reference: absent
    ASSERT_NE(t->map, nullptr);      // new string-keyed map: empty
    EXPECT_EQ(t->map->size(), 0);
}

TEST(binser_Convert, AFieldThatCannotBeConvertedFailsTheLoad) {
    useRegistry({&bintest::v1::Named::__class});
    rt::Bytes* blob = saveBlob(new bintest::v1::Named());
    useRegistry({&bintest::v2::Named::__class});
    try {
        loadBlob<bintest::v2::Named>(blob);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "Cannot convert bintest.Named.s(12) from PString to PInt");
    }
}

TEST(binser_Convert, ReferencesFollowTheStoredFinality) {
    // Written while Part was final (no class id), read where it has a subclass, and back.
    useRegistry({&bintest::v1::Part::__class, &bintest::v1::Holder::__class});
    auto* h1 = new bintest::v1::Holder();
    h1->part = new bintest::v1::Part();
    h1->part->w = 8;
    h1->again = h1->part;
    rt::Bytes* fromFinal = saveBlob(h1);

    useRegistry({&bintest::v2::Part::__class, &bintest::v2::BigPart::__class, &bintest::v2::Holder::__class});
    auto* s = new Serializer();
    auto* h2 = loadBlob<bintest::v2::Holder>(fromFinal, s);
    ASSERT_NE(s->convert, nullptr);  // finality alone changed the checksum
    EXPECT_EQ(h2->part->w, 8);
    EXPECT_EQ(h2->again, h2->part);

    auto* big = new bintest::v2::BigPart();
    big->w = 9;
    h2->part = big;
    rt::Bytes* fromOpen = saveBlob(h2);
    useRegistry({&bintest::v1::Part::__class, &bintest::v1::Holder::__class});
    // BigPart does not exist in the other build: its objects cannot be read there.
    try {
        loadBlob<bintest::v1::Holder>(fromOpen);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "Missing class bintest.BigPart found in HXS data");
    }
    useRegistry({&bintest::v2::Part::__class, &bintest::v2::BigPart::__class, &bintest::v2::Holder::__class});
    h2->part = h2->again;
    fromOpen = saveBlob(h2);
    useRegistry({&bintest::v1::Part::__class, &bintest::v1::Holder::__class});
    auto* back = loadBlob<bintest::v1::Holder>(fromOpen);
    EXPECT_EQ(back->part->w, 8);
    EXPECT_EQ(back->again, back->part);
}

TEST(binser_Convert, SameTypeAndDefaults) {
    struct Same {
        const char16_t* a;
        const char16_t* b;
        bool same;
    };
    for (const Same& c : {
             Same{u"PInt", u"PInt", true},
             Same{u"PInt", u"PFlags(PEnum(Direction))", true},
             Same{u"PFlags(PEnum(Direction))", u"PInt", true},
             Same{u"PFlags(PEnum(Direction))", u"PFlags(PEnum(UserFlag))", false},
             Same{u"PAlias(PInt)", u"PInt", true},
             Same{u"PString", u"PAlias(PString)", true},
             Same{u"PMap(PString, PInt)", u"PMap(PString, PFlags(PEnum(X)))", true},
             Same{u"PMap(PString, PInt)", u"PMap(PInt, PInt)", false},
             Same{u"PArray(PInt)", u"PVector(PInt)", false},
             Same{u"PNull(PInt)", u"PInt", false},
             Same{u"PObj([a:PInt, ?b:PString])", u"PObj([a:PInt, ?b:PString])", true},
             Same{u"PObj([a:PInt, ?b:PString])", u"PObj([a:PInt, b:PString])", false},
             Same{u"PSerializable(a.B)", u"PSerializable(a.C)", false},
             Same{u"PEnum(Direction)", u"PEnum(Direction)", true},
         }) {
        EXPECT_EQ(Convert::sameType(PropTypeDesc::parse(rt::String::fromUnits(c.a)), PropTypeDesc::parse(rt::String::fromUnits(c.b))),
                  c.same)
            << rt::String::fromUnits(c.a).toStdString() << " / " << rt::String::fromUnits(c.b).toStdString();
    }
    EXPECT_EQ(Convert::getDefault(PropTypeDesc::PFloat()), rt::Dyn(0.0));
    EXPECT_EQ(Convert::getDefault(PropTypeDesc::PBool()), rt::Dyn(false));
    EXPECT_EQ(Convert::getDefault(PropTypeDesc::parse(u"PAlias(PInt)")), rt::Dyn(0));
    EXPECT_TRUE(Convert::getDefault(PropTypeDesc::PString()).isNull());
    EXPECT_TRUE(Convert::getDefault(PropTypeDesc::parse(u"PNull(PInt)")).isNull());
}

TEST(binser_Convert, RegisteredConversionsTakeOverTheirField) {
    useRegistry({&bintest::v1::Named::__class});
    rt::Bytes* blob = saveBlob(new bintest::v1::Named());
    useRegistry({&bintest::v2::Named::__class});
    Convert::convFuns = new rt::Map<rt::String, rt::Fn<rt::Dyn(rt::Dyn)>>();
    Convert::convFuns->set(u"bintest.Named.s", [](rt::Dyn v) { return rt::Dyn(*v.asString().parseInt()); });
    auto* n = loadBlob<bintest::v2::Named>(blob);
    Convert::convFuns = nullptr;
    EXPECT_EQ(n->s, 12);
}
