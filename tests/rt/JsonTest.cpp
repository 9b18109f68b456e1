#include "rt/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "rt/Error.h"

using rt::Dyn;
using rt::Json;
using Kind = rt::Dyn::Kind;

namespace {

class Thing : public rt::Object {};

std::string compact(const Dyn& v) { return Json::stringify(v).toStdString(); }

// The message of the rt::Error that parsing throws, or "" when it parses.
std::string parseError(std::string_view text) {
    try {
        Json::parse(text);
    } catch (const rt::Error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(rt_Json, NumbersKeepTheirWrittenKind) {
    struct Case {
        const char* text;
        Kind kind;
        double value;
    };
    for (const Case& c : {
             Case{"1", Kind::Int, 1},
             Case{"1.0", Kind::Float, 1},
             Case{"-5", Kind::Int, -5},
             Case{"-0", Kind::Int, 0},
             Case{"0.5", Kind::Float, 0.5},
             Case{"1e2", Kind::Float, 100},
             Case{"1E-2", Kind::Float, 0.01},
             Case{"2147483647", Kind::Int, 2147483647.0},
             Case{"-2147483648", Kind::Int, -2147483648.0},
             // Past 32 bits an integer literal is still a number, as a Float.
             Case{"2147483648", Kind::Float, 2147483648.0},
             Case{"-2147483649", Kind::Float, -2147483649.0},
             Case{"12345678901234567890123", Kind::Float, 12345678901234567890123.0},
             Case{"0.1", Kind::Float, 0.1},
             Case{"4.871589887079045", Kind::Float, 4.871589887079045},
             // Long mantissas that a fast, approximate decimal reader gets one bit wrong.
             Case{"474.59380568556355", Kind::Float, 474.59380568556355},
             Case{"14.025674508164565", Kind::Float, 14.025674508164565},
             Case{"1.3927926388013963e-143", Kind::Float, 1.3927926388013963e-143},
             // A zero with an exponent (the library's own conversion read "0e124" as
             // -6.9e-164), and numbers below the smallest double.
             Case{"0e124", Kind::Float, 0},
             Case{"0.000e-7", Kind::Float, 0},
             Case{"1e-400", Kind::Float, 0},
             Case{"4.9e-324", Kind::Float, 4.9e-324},
         }) {
        Dyn v = Json::parse(std::string_view(c.text));
        EXPECT_EQ(v.kind(), c.kind) << c.text;
        EXPECT_EQ(v.asFloat(), c.value) << c.text;
    }
}


TEST(rt_Json, IntsAndFloatsSurviveARoundTrip) {
    Dyn v = Json::parse(u"[1, 1.0, -0.5, 3e0, 1e21, 0.1, 2147483648, -0.0]");
    std::string text = compact(v);
    EXPECT_EQ(text, "[1,1.0,-0.5,3.0,1e+21,0.1,2147483648.0,-0.0]");
    Dyn back = Json::parse(text);
    ASSERT_EQ(back.asArray()->length(), v.asArray()->length());
    for (rt::Int i = 0; i < v.asArray()->length(); i++) {
        Dyn a = (*v.asArray())[i];
        Dyn b = (*back.asArray())[i];
        EXPECT_EQ(a.kind(), b.kind()) << i;
        EXPECT_EQ(std::signbit(a.asFloat()), std::signbit(b.asFloat())) << i;
        EXPECT_EQ(a, b) << i;
    }

    // Floats made in code, including awkward ones, read back bit for bit and as Floats.
    for (double f : {1.0, -2.0, 0.1 + 0.2, 1e-7, 5e-324, 1.7976931348623157e308, 123456789012.0}) {
        Dyn back = Json::parse(compact(Dyn(f)));
        EXPECT_EQ(back.kind(), Kind::Float) << f;
        EXPECT_EQ(back.asFloat(), f);
    }
    // No JSON form: written as null.
    Dyn odd = Dyn(rt::DynArray::of({Dyn(std::nan("")), Dyn(std::numeric_limits<double>::infinity()),
                                    Dyn(-std::numeric_limits<double>::infinity())}));
    EXPECT_EQ(compact(odd), "[null,null,null]");
}

TEST(rt_Json, RecordsKeepFileOrderAndLastDuplicateWins) {
    Dyn v = Json::parse(u"{\"z\": 1, \"a\": 2, \"m\": 3, \"a\": 4}");
    EXPECT_EQ(rt::join(v.asRecord()->keys(), u",").toStdString(), "z,a,m");
    EXPECT_EQ(v.field(u"a").asInt(), 4);
    EXPECT_EQ(compact(v), R"({"z":1,"a":4,"m":3})");
}

TEST(rt_Json, NestedArraysAndRecords) {
    const char* text = R"({"a":[1,{"b":[true,null,"s"]},[]],"c":{},"d":{"e":{"f":[[2.5]]}}})";
    Dyn v = Json::parse(std::string_view(text));
    Dyn a = v.field(u"a");
    ASSERT_EQ(a.asArray()->length(), 3);
    Dyn b = (*a.asArray())[1].field(u"b");
    EXPECT_TRUE((*b.asArray())[0].asBool());
    EXPECT_TRUE((*b.asArray())[1].isNull());
    EXPECT_EQ((*b.asArray())[2].asString(), rt::String(u"s"));
    EXPECT_EQ((*a.asArray())[2].asArray()->length(), 0);
    EXPECT_EQ(v.field(u"c").asRecord()->size(), 0);
    Dyn f = v.field(u"d").field(u"e").field(u"f");
    EXPECT_EQ((*(*f.asArray())[0].asArray())[0].kind(), Kind::Float);
    EXPECT_EQ(compact(v), text);
    EXPECT_EQ(v.toString().toStdString(), "{a: [1,{b: [true,null,s]},[]], c: {}, d: {e: {f: [[2.5]]}}}");
}

TEST(rt_Json, UnicodeEscapesBecomeUtf16) {
    struct Case {
        const char* json;
        std::u16string units;
    };
    for (const Case& c : {
             Case{R"("\ud83d\ude00")", u"\U0001F600"},
             Case{R"("\u00e9\u0041")", u"éA"},
             Case{"\"\xC3\xA9\xF0\x9F\x98\x80\"", u"é\U0001F600"},  // raw UTF-8
             Case{R"("a\"b\\c\/d\n\t")", u"a\"b\\c/d\n\t"},
             Case{R"("nul\u0000inside")", std::u16string(u"nul\0inside", 10)},
         }) {
        rt::String s = Json::parse(std::string_view(c.json)).asString();
        EXPECT_EQ(std::u16string(s.data(), static_cast<std::size_t>(s.length())), c.units) << c.json;
    }
    EXPECT_EQ(Json::parse(std::string_view(R"("\ud83d\ude00")")).asString().length(), 2);
}

TEST(rt_Json, StringsAreWrittenEscapedAsUtf8) {
    const char16_t lone[] = {u'x', 0xD800, u'y', 0};
    struct Case {
        rt::String text;
        const char* json;
    };
    for (const Case& c : {
             Case{u"plain", "\"plain\""},
             Case{u"q\"b\\s\n\r\t\b\f", R"("q\"b\\s\n\r\t\b\f")"},
             Case{rt::String::fromUnits(u"\x01\x1f", 2), R"("\u0001\u001F")"},
             Case{u"é\U0001F600", "\"\xC3\xA9\xF0\x9F\x98\x80\""},
             Case{rt::String::fromUnits(lone), "\"x\xEF\xBF\xBDy\""},  // U+FFFD
         }) {
        EXPECT_EQ(compact(c.text), c.json);
    }
    // Keys are escaped the same way, and everything reads back to the same units.
    Dyn r = Dyn::record();
    r.setField(u"k\"\U0001F600", u"v\n\U0001F600");
    std::string text = compact(r);
    EXPECT_EQ(text, "{\"k\\\"\xF0\x9F\x98\x80\":\"v\\n\xF0\x9F\x98\x80\"}");
    Dyn back = Json::parse(text);
    EXPECT_EQ(back.field(u"k\"\U0001F600").asString(), rt::String(u"v\n\U0001F600"));
}

TEST(rt_Json, NumbersPastTheLargestDoubleAreRefused) {
    EXPECT_EQ(parseError("[1, 1e400]"),
              "Invalid JSON at line 1, column 5 (offset 4): Number too big to be stored in double.");
}

TEST(rt_Json, MalformedInputSaysWhatAndWhere) {
    for (const char* bad : {"", "   ", "[1,", "[1,]", "{\"a\" 1}", "{'a':1}", "{\"a\":1,}", "[1] 2", "tru",
                            "\"abc", "01", "1.", ".5", "NaN", "[1 2]", "\"\\x\"", "\"\\ud800\"", "{1:2}"}) {
        std::string msg = parseError(bad);
        EXPECT_EQ(msg.rfind("Invalid JSON at line ", 0), 0u) << "'" << bad << "' gave: " << msg;
    }
    EXPECT_EQ(parseError("[1,\n  2,,3]"),
              "Invalid JSON at line 2, column 5 (offset 8): Invalid value.");
    EXPECT_EQ(parseError("{\"a\":1} x"),
              "Invalid JSON at line 1, column 9 (offset 8): The document root must not be followed by other values.");
}

TEST(rt_Json, NestingIsBounded) {
    auto nested = [](int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); };
    Dyn deepest = Json::parse(nested(Json::MAX_DEPTH));
    EXPECT_EQ(compact(deepest), nested(Json::MAX_DEPTH));
    std::string msg = parseError(nested(Json::MAX_DEPTH + 1));
    EXPECT_NE(msg.find("nesting deeper than 512 levels"), std::string::npos) << msg;
    EXPECT_EQ(parseError(std::string(100000, '[')).empty(), false);

    // A structure built in code one level deeper cannot be written either.
    Dyn top = Dyn::array();
    Dyn at = top;
    for (int i = 0; i < Json::MAX_DEPTH; i++) {
        Dyn next = Dyn::array();
        at.asArray()->push(next);
        at = next;
    }
    EXPECT_THROW(Json::stringify(top), rt::Error);
}

TEST(rt_Json, TabIndentedOutput) {
    Dyn r = Json::parse(u"{\"name\":\"x\",\"list\":[1,2.5],\"empty\":[],\"none\":{},\"sub\":{\"ok\":true,\"n\":null}}");
    EXPECT_EQ(Json::stringify(r, u"\t").toStdString(),
              "{\n"
              "\t\"name\": \"x\",\n"
              "\t\"list\": [\n"
              "\t\t1,\n"
              "\t\t2.5\n"
              "\t],\n"
              "\t\"empty\": [],\n"
              "\t\"none\": {},\n"
              "\t\"sub\": {\n"
              "\t\t\"ok\": true,\n"
              "\t\t\"n\": null\n"
              "\t}\n"
              "}");
    EXPECT_EQ(Json::stringify(Json::parse(u"{\"a\":[1]}"), u"  ").toStdString(), "{\n  \"a\": [\n    1\n  ]\n}");
    EXPECT_EQ(Json::stringify(Dyn(3), u"\t").toStdString(), "3");
}

TEST(rt_Json, UnwritableValuesThrow) {
    Dyn withObject = Dyn::record();
    withObject.setField(u"o", Dyn(static_cast<rt::Object*>(new Thing())));
    try {
        Json::stringify(withObject);
        ADD_FAILURE() << "an object was written";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"Cannot serialize object"));
    }
    Dyn cyclic = Dyn::array();
    cyclic.asArray()->push(cyclic);
    EXPECT_THROW(Json::stringify(cyclic), rt::Error);
    // The same array twice is fine: only a container inside itself is refused.
    Dyn shared = Dyn(rt::DynArray::of({Dyn(1)}));
    EXPECT_EQ(compact(Dyn(rt::DynArray::of({shared, shared}))), "[[1],[1]]");
    for (rt::String indent : {rt::String(u"--"), rt::String(u" \t")})
        EXPECT_THROW(Json::stringify(Dyn::array(), indent), rt::Error);
}
