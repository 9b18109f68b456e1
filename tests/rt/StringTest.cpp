#include <gtest/gtest.h>

#include <cmath>

#include "rt/Array.h"
#include "rt/String.h"

using rt::String;

TEST(rt_String, NullIsNotEmpty) {
    String null;
    String empty = u"";
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(empty.isNull());
    EXPECT_FALSE(null == empty);
    EXPECT_TRUE(null == String());
    EXPECT_EQ(empty.length(), 0);
    // Text built from a null value reads "null", as in every message built from values.
    EXPECT_EQ(String(u"a") + null, String(u"anull"));
    EXPECT_TRUE(null.substr(0).isNull());
}

TEST(rt_String, SurrogatePairsCountAsTwoUnitsAndRoundTripThroughUtf8) {
    // "a😀é" : 😀 is U+1F600, two UTF-16 units; é is one unit, two UTF-8 bytes.
    String s = String::fromUtf8("a\xF0\x9F\x98\x80\xC3\xA9");
    ASSERT_EQ(s.length(), 4);
    EXPECT_EQ(s.charCodeAt(1), 0xD83D);
    EXPECT_EQ(s.charCodeAt(2), 0xDE00);
    EXPECT_EQ(s.charCodeAt(3), 0xE9);
    EXPECT_EQ(s.charCodeAt(4), -1);
    EXPECT_EQ(s.toStdString(), "a\xF0\x9F\x98\x80\xC3\xA9");
    EXPECT_STREQ(s.utf8(), "a\xF0\x9F\x98\x80\xC3\xA9");
    EXPECT_EQ(String::fromCharCode(0x1F600), s.substr(1, 2));
    // Invalid bytes and lone surrogates become U+FFFD instead of corrupting the text.
    EXPECT_EQ(String::fromUtf8("x\xFFy").charCodeAt(1), 0xFFFD);
    EXPECT_EQ(String::fromUnits(u"\xD800z", 2).toStdString(), "\xEF\xBF\xBDz");
}

TEST(rt_String, SubstrAndSubstring) {
    String s = u"abcdef";
    struct Case { String got; String want; };
    for (const Case& c : {
             Case{s.substr(2), u"cdef"}, Case{s.substr(2, 2), u"cd"}, Case{s.substr(-2), u"ef"},
             Case{s.substr(-10, 2), u"ab"}, Case{s.substr(1, -2), u"bcd"}, Case{s.substr(10), u""},
             Case{s.substr(4, 10), u"ef"}, Case{s.substring(1, 3), u"bc"}, Case{s.substring(3, 1), u"bc"},
             Case{s.substring(-5, 2), u"ab"}, Case{s.substring(4), u"ef"}, Case{s.substring(2, 99), u"cdef"},
             Case{s.charAt(5), u"f"}, Case{s.charAt(6), u""}}) {
        EXPECT_EQ(c.got, c.want) << c.got.toStdString();
    }
}

TEST(rt_String, SearchingAndSplitting) {
    String s = u"a,b,,c";
    EXPECT_EQ(s.indexOf(u","), 1);
    EXPECT_EQ(s.indexOf(u",", 2), 3);
    EXPECT_EQ(s.lastIndexOf(u","), 4);
    EXPECT_EQ(s.lastIndexOf(u",", 3), 3);
    EXPECT_EQ(s.indexOf(u"x"), -1);
    EXPECT_EQ(s.indexOf(u""), 0);
    EXPECT_TRUE(s.startsWith(u"a,"));
    EXPECT_TRUE(s.endsWith(u",c"));
    auto* parts = s.split(u",");
    ASSERT_EQ(parts->length(), 4);
    EXPECT_EQ((*parts)[2], String(u""));
    EXPECT_EQ(rt::join(parts, u"|"), String(u"a|b||c"));
    EXPECT_EQ(String(u"abc").split(u"")->length(), 3);
    EXPECT_EQ(String(u"").split(u",")->length(), 1);
    EXPECT_EQ(String(u"a.b.c").replace(u".", u"::"), String(u"a::b::c"));
}

TEST(rt_String, CaseAndTrim) {
    EXPECT_EQ(String(u"Hé Ünïcode ß").toUpperCase(), String(u"HÉ ÜNÏCODE ß"));
    EXPECT_EQ(String(u"ÀÉÎ ПРИВЕТ Ω").toLowerCase(), String(u"àéî привет ω"));
    EXPECT_EQ(String(u" \t\r\n x y \n").trim(), String(u"x y"));
    EXPECT_EQ(String(u"  x ").ltrim(), String(u"x "));
    EXPECT_EQ(String(u"  x ").rtrim(), String(u"  x"));
}

TEST(rt_String, CompareAndHash) {
    EXPECT_LT(String(u"abc"), String(u"abd"));
    EXPECT_LT(String(u"ab"), String(u"abc"));
    EXPECT_LT(String(), String(u""));
    EXPECT_EQ(String(u"Z").compare(u"a"), -1);  // code-unit order, not locale order
    String built = String(u"ab") + u"c";
    EXPECT_EQ(built, String(u"abc"));
    EXPECT_EQ(built.hash(), String(u"abc").hash());
    EXPECT_NE(String(u"abc").hash(), String(u"acb").hash());
}

TEST(rt_String, NumbersToText) {
    struct Case { double v; const char* text; };
    for (Case c : {Case{0, "0"}, Case{-0.0, "0"}, Case{3, "3"}, Case{-12, "-12"}, Case{0.1, "0.1"},
                   Case{1.5, "1.5"}, Case{4.871589887079045, "4.871589887079045"}, Case{1e21, "1e+21"},
                   Case{123456789012345680000.0, "123456789012345680000"}, Case{1e-7, "1e-7"},
                   Case{0.000001, "0.000001"}, Case{2.5e-10, "2.5e-10"}, Case{-1.25e30, "-1.25e+30"},
                   Case{NAN, "NaN"}, Case{INFINITY, "Infinity"}, Case{-INFINITY, "-Infinity"}}) {
        EXPECT_EQ(String::ofFloat(c.v).toStdString(), c.text) << c.text;
    }
    EXPECT_EQ(String::ofInt(-2147483647 - 1), String(u"-2147483648"));
    EXPECT_EQ(String::ofBool(true), String(u"true"));
}

TEST(rt_String, TextToNumbers) {
    struct IntCase { String text; std::optional<rt::Int> want; };
    for (const IntCase& c : {IntCase{u"42", 42}, IntCase{u"  -7xyz", -7}, IntCase{u"+3", 3}, IntCase{u"0x1F", 31},
                             IntCase{u"0XfF", 255}, IntCase{u"abc", std::nullopt}, IntCase{u"", std::nullopt},
                             IntCase{u"-", std::nullopt}, IntCase{u"12.9", 12}}) {
        EXPECT_EQ(c.text.parseInt(), c.want) << c.text.toStdString();
    }
    struct FloatCase { String text; double want; };
    for (const FloatCase& c : {FloatCase{u"1.5", 1.5}, FloatCase{u" -2.5e2x", -250}, FloatCase{u"+0.25", 0.25},
                               FloatCase{u"7", 7}, FloatCase{u".5", 0.5}}) {
        EXPECT_EQ(c.text.parseFloat(), c.want) << c.text.toStdString();
    }
    EXPECT_TRUE(std::isnan(String(u"abc").parseFloat()));
    EXPECT_TRUE(std::isnan(String(u"").parseFloat()));
}
