#include "rt/Xml.h"

#include <gtest/gtest.h>

#include "support/Errors.h"

using vvtest::errorOf;

namespace {

std::string s(const rt::String& v) { return v.isNull() ? "(null)" : v.toStdString(); }

}  // namespace

TEST(rt_Xml, ReadsElementsAttributesAndTextWithEntities) {
    rt::Xml* doc = rt::Xml::parse(
        u"\uFEFF<?xml version=\"1.0\"?>\n<!DOCTYPE font [ <!ENTITY x \"y\"> ]>\n<!-- made by hand -->\n"
        u"<font family='Pixel &amp; Co' size=\"12\">\n"
        u"  <char code=\"&#8364;\" hex=\"&#x41;\" odd=\"&bogus; &lt;&gt;&quot;&apos;\"/>\n"
        u"  <char code=\"A\"><kerning id=\"V\" advance=\"-1\"/></char>\n"
        u"  <note>a &lt; b<![CDATA[ <raw> ]]></note>\n"
        u"</font>\n");
    rt::Xml* root = doc->firstElement();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(s(root->nodeName), "font");
    EXPECT_EQ(s(root->att(u"family")), "Pixel & Co");
    rt::Array<rt::Xml*>* chars = root->elementsNamed(u"char");
    ASSERT_EQ(chars->length(), 2);
    EXPECT_EQ((*chars)[0]->att(u"code").charCodeAt(0), 8364);
    EXPECT_EQ(s((*chars)[0]->att(u"hex")), "A");
    EXPECT_EQ(s((*chars)[0]->att(u"odd")), "&bogus; <>\"'");  // unknown entities stay as written
    EXPECT_EQ(s((*chars)[1]->node(u"kerning")->att(u"advance")), "-1");
    EXPECT_EQ(root->elements()->length(), 3);
    rt::Xml* note = root->node(u"note");
    ASSERT_EQ(note->children->length(), 2);
    EXPECT_EQ(s((*note->children)[0]->nodeValue), "a < b");
    EXPECT_EQ(s((*note->children)[1]->nodeValue), " <raw> ");
    EXPECT_EQ(s(root->get(u"missing")), "(null)");
}

TEST(rt_Xml, MissingPartsAndMalformedTextAreNamed) {
    rt::Xml* root = rt::Xml::parse(u"<font><info/></font>")->firstElement();
    EXPECT_EQ(errorOf([&] { root->node(u"kernings"); }), "font is missing element kernings");
    EXPECT_EQ(errorOf([&] { root->node(u"info")->att(u"face"); }), "info is missing attribute face");
    struct Case {
        const char16_t* text;
        const char* error;
    };
    for (Case c : {
             Case{u"<a><b></a>", "Xml parse error: expected </b> but found </a> at line 1"},
             Case{u"<a>\n<b>", "Xml parse error: unclosed element <b> at line 2"},
             Case{u"<a x=1/>", "Xml parse error: expected a quoted value for attribute x at line 1"},
             Case{u"<a x=\"1/>", "Xml parse error: unclosed value of attribute x at line 1"},
             Case{u"<a x='1' x='2'/>", "Xml parse error: duplicate attribute x at line 1"},
             Case{u"</a>", "Xml parse error: unexpected </ at line 1"},
             Case{u"<!-- never closed", "Xml parse error: unclosed comment at line 1"},
         })
        EXPECT_EQ(errorOf([&] { rt::Xml::parse(rt::String::fromUnits(c.text)); }), c.error) << s(rt::String::fromUnits(c.text));
}

TEST(rt_Xml, DeepNestingIsRefusedNotRecursedInto) {
    rt::String deep = rt::String::empty();
    for (int i = 0; i < rt::Xml::MAX_DEPTH + 1; i++) deep += u"<a>";
    EXPECT_EQ(errorOf([&] { rt::Xml::parse(deep); }), "Xml parse error: elements nested too deep at line 1");
    rt::String ok = rt::String::empty();
    for (int i = 0; i < rt::Xml::MAX_DEPTH; i++) ok += u"<a>";
    for (int i = 0; i < rt::Xml::MAX_DEPTH; i++) ok += u"</a>";
    EXPECT_NE(rt::Xml::parse(ok)->firstElement(), nullptr);
}

TEST(rt_Xml, MarkedUpTextReadsAsContentWithPlainAmpersands) {
    // Game text: several top-level nodes, and '&' written plainly.
    rt::Xml* doc = rt::Xml::parse(u"Sound & Music <b>loud &amp; clear</b> &copy; &#x1F600;\n<br/>");
    ASSERT_EQ(doc->children->length(), 4);
    EXPECT_EQ(s((*doc->children)[0]->nodeValue), "Sound & Music ");
    EXPECT_EQ(s((*(*doc->children)[1]->children)[0]->nodeValue), "loud & clear");
    EXPECT_EQ((*doc->children)[2]->nodeValue, rt::String(u" &copy; \U0001F600\n"));
    EXPECT_EQ(s((*doc->children)[3]->nodeName), "br");
    EXPECT_EQ(rt::Xml::parse(u"")->children->length(), 0);
    // A declared entity is not expanded (as before): no text grows past what was written.
    rt::Xml* declared = rt::Xml::parse(u"<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"&#60;x/>\">]><a>&e;</a>");
    EXPECT_EQ(s((*declared->firstElement()->children)[0]->nodeValue), "&e;");
    // A document has one root element.
    EXPECT_EQ(errorOf([&] { rt::Xml::parse(u"<?xml version=\"1.0\"?>\n<a/>\n<b/>"); }),
              "Xml parse error: junk after document element at line 3");
}
