#include "gcore/TextSerializer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gcore/ResTestSupport.h"
#include "gcore/TextUnserializer.h"
#include "rt/Bytes.h"

using namespace vvtest;
using gcore::TextSerializer;
using gcore::TextUnserializer;

namespace {

// A saved class: a 2D point with a name, written by its fields.
class Spot : public rt::Object, public gcore::SerialObject {
public:
    rt::String serialClassName() const override { return u"test.Spot"; }
    void serialGetFields(rt::Array<rt::String>* names, rt::Array<rt::Dyn>* values) override {
        names->push(u"x"), values->push(rt::Dyn(x));
        names->push(u"name"), values->push(rt::Dyn(name));
        names->push(u"next"), values->push(next ? rt::Dyn(static_cast<rt::Object*>(next)) : rt::Dyn());
    }
    void serialSetField(const rt::String& f, const rt::Dyn& v) override {
        if (f == rt::String(u"x")) x = v.asFloat();
        if (f == rt::String(u"name")) name = v.asString();
        if (f == rt::String(u"next")) next = dynamic_cast<Spot*>(v.asObject());
    }
    rt::Float x = 0;
    rt::String name;
    Spot* next = nullptr;
};

// A class that writes its own contents ("C"): one integer.
class Packed : public rt::Object, public gcore::SerialObject {
public:
    rt::String serialClassName() const override { return u"test.Packed"; }
    void serialGetFields(rt::Array<rt::String>*, rt::Array<rt::Dyn>*) override {}
    void serialSetField(const rt::String&, const rt::Dyn&) override {}
    bool serialIsCustom() const override { return true; }
    void serialWriteCustom(TextSerializer* s) override { s->serialize(rt::Dyn(v)); }
    void serialReadCustom(TextUnserializer* u) override { v = u->unserialize().asInt(); }
    rt::Int v = 0;
};

void registerTestTypes() {
    TextUnserializer::registerClass(u"test.Spot", [] { return static_cast<rt::Object*>(new Spot()); });
    TextUnserializer::registerClass(u"test.Packed", [] { return static_cast<rt::Object*>(new Packed()); });
    TextUnserializer::registerEnum(u"Type", rt::Array<rt::String>::of({u"TVoid", u"TInt", u"TBool", u"TFloat", u"TVec"}));
}

rt::Dyn enumValue(rt::Int index, const char16_t* ctor, std::initializer_list<rt::Dyn> args = {}) {
    return rt::Dyn(static_cast<rt::Object*>(new gcore::SerialEnum(u"Type", index, rt::String::fromUnits(ctor), rt::Array<rt::Dyn>::of(args))));
}

std::string write(const rt::Dyn& v, bool cache = false, bool enumIndex = false) {
    return str(TextSerializer::run(v, cache, enumIndex));
}

rt::Dyn read(const char* text) { return TextUnserializer::run(rt::String::fromUtf8(text)); }

}  // namespace

TEST(gcore_TextSerializer, WritesTheDocumentedForms) {
    registerTestTypes();
    auto* list = rt::DynArray::of({rt::Dyn(), rt::Dyn(1), rt::Dyn(), rt::Dyn()});
    EXPECT_EQ(write(rt::Dyn(list)), "ani1u2h");
    auto* twice = rt::DynArray::of({rt::Dyn(u"a b"), rt::Dyn(u"a b")});
    EXPECT_EQ(write(rt::Dyn(twice)), "ay5:a%20bR0h");
    EXPECT_EQ(write(rt::Dyn::record()), "og");
    EXPECT_EQ(write(enumValue(3, u"TFloat"), true, true), "jy4:Type:3:0");
    EXPECT_EQ(write(enumValue(3, u"TFloat")), "wy4:Typey6:TFloat:0");
    EXPECT_EQ(write(enumValue(4, u"TVec", {rt::Dyn(3)}), true, true), "jy4:Type:4:1i3");

    struct Case {
        rt::Dyn v;
        const char* text;
    };
    for (Case c : {Case{rt::Dyn(), "n"}, Case{rt::Dyn(true), "t"}, Case{rt::Dyn(false), "f"}, Case{rt::Dyn(0), "z"},
                   Case{rt::Dyn(-42), "i-42"}, Case{rt::Dyn(0.5), "d0.5"}, Case{rt::Dyn(std::nan("")), "k"},
                   Case{rt::Dyn(-HUGE_VAL), "m"}, Case{rt::Dyn(HUGE_VAL), "p"},
                   Case{rt::Dyn(u"\u00e9/x_y-z.w"), "y16:%C3%A9%2Fx_y-z.w"}})
        EXPECT_EQ(write(c.v), c.text) << c.text;
}

TEST(gcore_TextSerializer, SharedRecordsAreWrittenOnceThenByNumber) {
    rt::Dyn shared = rt::Dyn::record();
    shared.setField(u"k", rt::Dyn(1));
    rt::Dyn outer = rt::Dyn(rt::DynArray::of({shared, shared}));
    EXPECT_EQ(write(outer, true), "aoy1:ki1gr1h");  // the list is 0, the record 1
    EXPECT_EQ(write(outer, false), "aoy1:ki1goR0i1gh");

    rt::Dyn back = read("aoy1:ki1gr1h");
    EXPECT_EQ((*back.asArray())[0].asRecord(), (*back.asArray())[1].asRecord());
}

TEST(gcore_TextSerializer, ValuesComeBackWithTheirKinds) {
    registerTestTypes();
    rt::Dyn rec = rt::Dyn::record();
    rec.setField(u"int", rt::Dyn(7));
    rec.setField(u"float", rt::Dyn(3.0));  // stays a float
    rec.setField(u"tiny", rt::Dyn(1e-300));
    rec.setField(u"text", rt::Dyn(u"#%:+ \u65e5\u672c"));
    rec.setField(u"list", rt::Dyn(rt::DynArray::of({rt::Dyn(), rt::Dyn(u"x"), rt::Dyn()})));
    rt::Bytes* bytes = bytesOf({0, 1, 2, 250, 251, 252, 253});
    rec.setField(u"bytes", rt::Dyn(static_cast<rt::Object*>(bytes)));
    auto* smap = new gcore::SerialStringMap();
    smap->set(u"a", rt::Dyn(1));
    rec.setField(u"smap", rt::Dyn(static_cast<rt::Object*>(smap)));
    auto* imap = new gcore::SerialIntMap();
    imap->set(-3, rt::Dyn(u"minus three"));
    rec.setField(u"imap", rt::Dyn(static_cast<rt::Object*>(imap)));
    rec.setField(u"date", rt::Dyn(static_cast<rt::Object*>(new gcore::SerialDate(rt::Date::fromTime(1.7e12)))));
    rec.setField(u"enum", enumValue(4, u"TVec", {rt::Dyn(2)}));

    for (bool cache : {false, true})
        for (bool enumIndex : {false, true}) {
            rt::String text = TextSerializer::run(rec, cache, enumIndex);
            rt::Dyn back = TextUnserializer::run(text);
            EXPECT_EQ(str(TextSerializer::run(back, cache, enumIndex)), str(text));  // same text again
            EXPECT_EQ(back.field(u"int").kind(), rt::Dyn::Kind::Int);
            EXPECT_EQ(back.field(u"float").kind(), rt::Dyn::Kind::Float);
            EXPECT_EQ(back.field(u"tiny").asFloat(), 1e-300);
            EXPECT_EQ(str(back.field(u"text").asString()), "#%:+ \xe6\x97\xa5\xe6\x9c\xac");
            EXPECT_EQ(back.field(u"list").asArray()->length(), 3);
            auto* b = dynamic_cast<rt::Bytes*>(back.field(u"bytes").asObject());
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->equals(bytes));
            EXPECT_NE(dynamic_cast<gcore::SerialStringMap*>(back.field(u"smap").asRecord()), nullptr);
            auto* im = dynamic_cast<gcore::SerialIntMap*>(back.field(u"imap").asObject());
            ASSERT_NE(im, nullptr);
            EXPECT_EQ(str(im->get(-3).asString()), "minus three");
            EXPECT_EQ(dynamic_cast<gcore::SerialDate*>(back.field(u"date").asObject())->date.getTime(), 1.7e12);
            auto* e = dynamic_cast<gcore::SerialEnum*>(back.field(u"enum").asObject());
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->index, 4);
            EXPECT_EQ(str(e->constructor), "TVec");
        }
}

TEST(gcore_TextSerializer, ClassInstancesAreMadeByNameAndCyclesKeepIdentity) {
    registerTestTypes();
    auto* a = new Spot();
    auto* b = new Spot();
    a->x = 1.5, a->name = u"a", a->next = b;
    b->x = -2, b->name = u"b", b->next = a;
    rt::String text = TextSerializer::run(rt::Dyn(static_cast<rt::Object*>(a)), true);
    EXPECT_EQ(str(text), "cy9:test.Spoty1:xd1.5y4:namey1:ay4:nextcR0R1d-2R2y1:bR4r0gg");
    auto* back = dynamic_cast<Spot*>(TextUnserializer::run(text).asObject());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->x, 1.5);
    EXPECT_EQ(str(back->next->name), "b");
    EXPECT_EQ(back->next->next, back);

    auto* p = new Packed();
    p->v = 99;
    rt::String custom = TextSerializer::run(rt::Dyn(static_cast<rt::Object*>(p)));
    EXPECT_EQ(str(custom), "Cy11:test.Packedi99g");
    EXPECT_EQ(dynamic_cast<Packed*>(TextUnserializer::run(custom).asObject())->v, 99);
}

TEST(gcore_TextSerializer, BadTextIsRefusedWithItsReason) {
    registerTestTypes();
    struct Case {
        const char* text;
        const char* error;
    };
    for (Case c : {Case{"X", "Invalid char X at position 0"}, Case{"aiQ", "Invalid char Q at position 2"},
                   Case{"cy7:nothereg", "Class not found nothere"}, Case{"wy4:Nopey1:A:0", "Enum not found Nope"},
                   Case{"jy4:Type:9:0", "Unknown enum index Type@9"}, Case{"jy4:Type:3x", "Invalid enum format"},
                   Case{"oy1:ai1", "Invalid object"}, Case{"oi1i2g", "Invalid object key"},
                   Case{"R0", "Invalid string reference"}, Case{"ar5h", "Invalid reference"},
                   Case{"y9:abc", "Invalid string length"}, Case{"y-1:", "Invalid string length"},
                   Case{"q:1i1x", "Invalid IntMap format"}, Case{"s4;AAAA", "Invalid bytes length"},
                   Case{"s9:AA", "Invalid bytes length"}, Case{"s4:A!AA", "Invalid bytes length"},
                   Case{"Cy11:test.Packedi1x", "Invalid custom data"}, Case{"a", "Invalid object"}})
        EXPECT_EQ(errorOf([&] { read(c.text); }), c.error) << c.text;

    std::string deep(100000, 'a');
    EXPECT_EQ(errorOf([&] { read(deep.c_str()); }), "Invalid object");
    auto* loop = new rt::DynArray();
    loop->push(rt::Dyn(loop));
    EXPECT_NE(errorOf([&] { write(rt::Dyn(loop)); }), "(no error)");  // without the cache it never ends
    EXPECT_EQ(write(rt::Dyn(loop), true), "ar0h");
    EXPECT_EQ(errorOf([] { write(rt::Dyn(static_cast<rt::Object*>(new rt::Object()))); }), "Cannot serialize [object]");
}

TEST(gcore_TextSerializer, ReadsOlderDateTextsAndLists) {
    rt::Dyn d = read("v2024-03-05 10:20:30");
    auto* date = dynamic_cast<gcore::SerialDate*>(d.asObject());
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->date.getHours(), 10);
    EXPECT_EQ(read("li1i2h").asArray()->length(), 2);
}
