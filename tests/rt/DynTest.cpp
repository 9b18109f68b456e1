#include "rt/Dyn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rt/Error.h"
#include "rt/Gc.h"
#include "support/Errors.h"

using rt::Dyn;
using Kind = rt::Dyn::Kind;

namespace {

class Thing : public rt::Object {};

using vvtest::errorOf;

}  // namespace

TEST(rt_Dyn, ConstructorsGiveTheirKind) {
    auto* thing = new Thing();
    struct Case {
        Dyn value;
        Kind kind;
    };
    for (const Case& c : {Case{Dyn(), Kind::Null}, Case{Dyn(nullptr), Kind::Null}, Case{Dyn(false), Kind::Bool},
                          Case{Dyn(0), Kind::Int}, Case{Dyn(0.0), Kind::Float}, Case{Dyn(u""), Kind::String},
                          Case{Dyn::array(), Kind::Array}, Case{Dyn::record(), Kind::Record},
                          Case{Dyn(static_cast<rt::Object*>(thing)), Kind::Object},
                          // A null reference of any kind is the Null value.
                          Case{Dyn(rt::String()), Kind::Null}, Case{Dyn(static_cast<rt::DynArray*>(nullptr)), Kind::Null},
                          Case{Dyn(static_cast<rt::DynRecord*>(nullptr)), Kind::Null},
                          Case{Dyn(static_cast<rt::Object*>(nullptr)), Kind::Null},
                          // An array or record seen only as an Object keeps its own kind.
                          Case{Dyn(static_cast<rt::Object*>(new rt::DynArray())), Kind::Array},
                          Case{Dyn(static_cast<rt::Object*>(new rt::DynRecord())), Kind::Record}}) {
        EXPECT_EQ(c.value.kind(), c.kind) << Dyn::kindName(c.kind).toStdString();
        EXPECT_EQ(c.value.isNull(), c.kind == Kind::Null);
    }
}

TEST(rt_Dyn, AccessorsReturnTheValue) {
    auto* arr = new rt::DynArray();
    auto* rec = new rt::DynRecord();
    auto* thing = new Thing();
    EXPECT_TRUE(Dyn(true).asBool());
    EXPECT_EQ(Dyn(-7).asInt(), -7);
    EXPECT_EQ(Dyn(2.5).asFloat(), 2.5);
    EXPECT_EQ(Dyn(3).asFloat(), 3.0);  // an Int is a number too
    EXPECT_EQ(Dyn(u"héllo").asString(), rt::String(u"héllo"));
    EXPECT_EQ(Dyn(arr).asArray(), arr);
    EXPECT_EQ(Dyn(rec).asRecord(), rec);
    EXPECT_EQ(Dyn(static_cast<rt::Object*>(thing)).asObject(), thing);
    // Reference kinds give Null back as a null reference.
    EXPECT_TRUE(Dyn().asString().isNull());
    EXPECT_EQ(Dyn().asArray(), nullptr);
    EXPECT_EQ(Dyn().asRecord(), nullptr);
    EXPECT_EQ(Dyn().asObject(), nullptr);
}

TEST(rt_Dyn, WrongKindThrowsNamingBothKinds) {
    auto* thing = new Thing();
    struct Case {
        std::string message;
        std::string expected;
    };
    Case cases[] = {
        {errorOf([] { Dyn(u"1").asInt(); }), "Expected Int but got String"},
        {errorOf([] { Dyn(1.0).asInt(); }), "Expected Int but got Float"},
        {errorOf([] { Dyn().asInt(); }), "Expected Int but got Null"},
        {errorOf([] { Dyn(1).asBool(); }), "Expected Bool but got Int"},
        {errorOf([] { Dyn().asBool(); }), "Expected Bool but got Null"},
        {errorOf([] { Dyn(u"1.5").asFloat(); }), "Expected Float but got String"},
        {errorOf([] { Dyn(true).asFloat(); }), "Expected Float but got Bool"},
        {errorOf([] { Dyn(5).asString(); }), "Expected String but got Int"},
        {errorOf([] { Dyn::record().asArray(); }), "Expected Array but got Record"},
        {errorOf([] { Dyn::array().asRecord(); }), "Expected Record but got Array"},
        {errorOf([] { Dyn::array().asObject(); }), "Expected Object but got Array"},
        {errorOf([&] { Dyn(static_cast<rt::Object*>(thing)).asRecord(); }), "Expected Record but got Object"},
        {errorOf([] { Dyn(3).field(u"x"); }), "Expected Record but got Int"},
        {errorOf([] { Dyn(u"s").setField(u"x", 1); }), "Expected Record but got String"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.message, c.expected);
}

TEST(rt_Dyn, RecordFieldsKeepInsertionOrder) {
    Dyn r = Dyn::record();
    r.setField(u"z", 1);
    r.setField(u"a", u"x");
    r.setField(u"m", Dyn::array());
    r.setField(u"a", 2.5);  // replaced where it is, not moved to the end
    ASSERT_EQ(r.asRecord()->size(), 3);
    auto* keys = r.asRecord()->keys();
    EXPECT_EQ(rt::join(keys, u","), rt::String(u"z,a,m"));
    EXPECT_EQ(r.field(u"a"), Dyn(2.5));
    EXPECT_TRUE(r.hasField(u"z"));
    EXPECT_FALSE(r.hasField(u"missing"));
    EXPECT_TRUE(r.field(u"missing").isNull());

    // A copy shares the record.
    Dyn alias = r;
    alias.setField(u"late", true);
    EXPECT_TRUE(r.field(u"late").asBool());

    // Reading through Null finds nothing; writing through it is a null access.
    EXPECT_TRUE(Dyn().field(u"a").isNull());
    EXPECT_FALSE(Dyn().hasField(u"a"));
    try {
        Dyn().setField(u"a", 1);
        ADD_FAILURE() << "setField on Null did not throw";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.kind(), rt::ErrorKind::NullReference);
    }
}

TEST(rt_Dyn, EqualityByValueForNumbersAndTextByIdentityForContainers) {
    Dyn arr = Dyn::array();
    Dyn rec = Dyn::record();
    auto* thing = new Thing();
    Dyn obj(static_cast<rt::Object*>(thing));
    struct Case {
        Dyn a;
        Dyn b;
        bool equal;
    };
    for (const Case& c : {
             Case{Dyn(1), Dyn(1.0), true},
             Case{Dyn(1.0), Dyn(1), true},
             Case{Dyn(1), Dyn(1.5), false},
             Case{Dyn(-3), Dyn(-3), true},
             Case{Dyn(0.1 + 0.2), Dyn(0.3), false},
             Case{Dyn(std::nan("")), Dyn(std::nan("")), false},
             Case{Dyn(), Dyn(), true},
             Case{Dyn(), Dyn(0), false},
             Case{Dyn(), Dyn(false), false},
             Case{Dyn(true), Dyn(1), false},
             Case{Dyn(true), Dyn(true), true},
             Case{Dyn(u"1"), Dyn(1), false},
             // Same text in different buffers.
             Case{Dyn(u"abc"), Dyn(rt::String::fromUtf8("abc")), true},
             Case{Dyn(u"abc"), Dyn(u"abd"), false},
             Case{Dyn(u""), Dyn(), false},
             Case{arr, arr, true},
             Case{arr, Dyn::array(), false},
             Case{rec, rec, true},
             Case{rec, Dyn::record(), false},
             Case{obj, obj, true},
             Case{obj, Dyn(static_cast<rt::Object*>(new Thing())), false},
         }) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.toString().toStdString() << " vs " << c.b.toString().toStdString();
    }
    // Arrays find their Dyn elements by the same rule.
    auto* list = rt::DynArray::of({Dyn(u"a"), Dyn(2)});
    EXPECT_EQ(list->indexOf(Dyn(2.0)), 1);
}

TEST(rt_Dyn, ToStringOfNestedValues) {
    Dyn inner = Dyn::record();
    inner.setField(u"ok", true);
    Dyn list = Dyn::array();
    for (Dyn v : {Dyn(1), Dyn(2.5), Dyn(), Dyn(u"two words"), Dyn::array(), inner})
        list.asArray()->push(v);
    Dyn r = Dyn::record();
    r.setField(u"name", u"x");
    r.setField(u"n", 1.0);
    r.setField(u"list", list);
    r.setField(u"empty", Dyn::record());

    struct Case {
        Dyn value;
        const char* text;
    };
    for (const Case& c : {
             Case{Dyn(), "null"},
             Case{Dyn(true), "true"},
             Case{Dyn(false), "false"},
             Case{Dyn(-42), "-42"},
             Case{Dyn(1.0), "1"},
             Case{Dyn(0.1), "0.1"},
             Case{Dyn(1e21), "1e+21"},
             Case{Dyn(u"plain"), "plain"},
             Case{Dyn::array(), "[]"},
             Case{list, "[1,2.5,null,two words,[],{ok: true}]"},
             Case{r, "{name: x, n: 1, list: [1,2.5,null,two words,[],{ok: true}], empty: {}}"},
         }) {
        EXPECT_EQ(c.value.toString().toStdString(), c.text);
    }
}

TEST(rt_Dyn, ToStringOfObjectsAndCycles) {
    Dyn obj(static_cast<rt::Object*>(new Thing()));
    EXPECT_EQ(obj.toString().toStdString(), "[object]");
    Dyn::setObjectPrinter([](rt::Object* o) { return rt::String(u"Thing"); });
    EXPECT_EQ(Dyn(rt::DynArray::of({obj, obj})).toString().toStdString(), "[Thing,Thing]");
    Dyn::setObjectPrinter(nullptr);

    // A container inside itself is shown once, not followed for ever.
    Dyn a = Dyn::array();
    a.asArray()->push(1);
    a.asArray()->push(a);
    EXPECT_EQ(a.toString().toStdString(), "[1,...]");
    Dyn r = Dyn::record();
    r.setField(u"self", r);
    EXPECT_EQ(r.toString().toStdString(), "{self: ...}");
    // The same container twice side by side is not a cycle.
    Dyn shared = Dyn(rt::DynArray::of({Dyn(7)}));
    Dyn pair = Dyn(rt::DynArray::of({shared, shared}));
    EXPECT_EQ(pair.toString().toStdString(), "[[7],[7]]");
}

TEST(rt_Dyn, CollectedValuesStayAliveInsideArraysAndRecords) {
    // Only the Dyn values point at these strings and containers: if the collector could not
    // see through them, the texts would be overwritten after a collection.
    Dyn root = Dyn::array();
    for (rt::Int i = 0; i < 200; i++) {
        Dyn rec = Dyn::record();
        rec.setField(rt::String::fromUtf8("key" + std::to_string(i)), rt::String::fromUtf8("value " + std::to_string(i)));
        rec.setField(u"list", rt::DynArray::of({Dyn(rt::String::fromUtf8(std::to_string(i * 3)))}));
        root.asArray()->push(rec);
    }
    rt::collect();
    for (rt::Int i = 0; i < 2000; i++) rt::String::fromUtf8("garbage garbage garbage " + std::to_string(i));
    rt::collect();
    for (rt::Int i = 0; i < 200; i++) {
        Dyn rec = (*root.asArray())[i];
        std::string k = "key" + std::to_string(i);
        EXPECT_EQ(rec.field(rt::String::fromUtf8(k)).asString().toStdString(), "value " + std::to_string(i));
        EXPECT_EQ(rec.field(u"list").toString().toStdString(), "[" + std::to_string(i * 3) + "]");
    }
}
