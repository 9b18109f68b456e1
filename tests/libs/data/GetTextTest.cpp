#include "libs/data/GetText.h"

#include <gtest/gtest.h>

#include "libs/data/MoFixture.h"
#include "rt/Digest.h"
#include "rt/Error.h"

using libs::data::GetText;

namespace {

GetText* catalogue(std::initializer_list<fixture::MoEntry> entries) {
    auto* t = new GetText();
    t->readMo(fixture::moBytes(entries));
    return t;
}

rt::String id(const rt::String& text) { return rt::Digest::sha1Hex(text); }

}  // namespace

TEST(libs_data_GetText, FindsTextsByMessageIdBySourceTextOrByAlternativeId) {
    GetText* t = catalogue({{"Attack", "Attaque"}, {"Defend", "Défendre"}, {"Open", ""}});
    EXPECT_EQ(t->hashes->size(), 2);
    EXPECT_EQ(t->hashes->get(id(u"Attack")), rt::String(u"Attack"));

    struct Case {
        rt::String str, alt, expected;
    };
    for (const Case& c : {
             Case{id(u"Attack"), id(u"Attack"), u"Attaque"},
             Case{u"Attack", rt::String(), u"Attaque"},                 // a database text, looked up directly
             Case{id(u"Nothing"), id(u"Defend"), u"Défendre"},          // unknown id, known alternative
             Case{id(u"Attack"), id(u"Defend"), u"Attaque"},            // the key wins over the alternative
             Case{id(u"Open"), id(u"Open"), id(u"Open")},               // untranslated: shows its id
             Case{u"Open", rt::String(), u"Open"},                      // and its source text as itself
             Case{u"Some free text", rt::String(), u"Some free text"},
             Case{rt::String(), rt::String(), rt::String()},
         })
        EXPECT_EQ(t->get(c.str, nullptr, c.alt), c.expected) << c.str.toStdString();
}

TEST(libs_data_GetText, CutsNotesAndTrailingWhiteSpace) {
    GetText* t = catalogue({{"Attack", "  Attaque \t||on the button"},
                            {"Jump", "Sauter"},
                            {"Plain", "Texte\n"}});
    EXPECT_EQ(t->get(u"Attack"), rt::String(u"  Attaque"));
    // A key that carries a note is found through its bare text.
    EXPECT_EQ(t->get(u"Jump  ||another note"), rt::String(u"Sauter"));
    EXPECT_EQ(t->get(u"Plain"), rt::String(u"Texte"));
    EXPECT_EQ(t->get(u"Unknown ||note"), rt::String(u"Unknown"));
}

TEST(libs_data_GetText, FillsVariablesInFieldOrder) {
    GetText* t = catalogue({{"time", "::s:: s, ::n::"}, {"twice", "::a::::a:: ::_a::"}, {"chain", "::a::"}});
    rt::Dyn vars = rt::Dyn::record();
    vars.setField(u"_s", 5);
    vars.setField(u"n", 3);
    EXPECT_EQ(t->get(u"time", vars.asRecord()), rt::String(u"5 s, 3"));

    rt::Dyn nulls = rt::Dyn::record();
    nulls.setField(u"_s", rt::Dyn());
    EXPECT_EQ(t->get(u"time", nulls.asRecord()), rt::String(u"null s, ::n::"));

    rt::Dyn a = rt::Dyn::record();
    a.setField(u"_a", u"x");
    EXPECT_EQ(t->get(u"twice", a.asRecord()), rt::String(u"xx ::_a::"));

    // A value that itself looks like a variable is filled by a later field, in field order.
    rt::Dyn chain = rt::Dyn::record();
    chain.setField(u"a", u"::b::");
    chain.setField(u"b", 0.5);
    EXPECT_EQ(t->get(u"chain", chain.asRecord()), rt::String(u"0.5"));
}

TEST(libs_data_GetText, EmptyOrMissingDictionary) {
    auto* t = new GetText();
    try {
        t->get(u"x");
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "no data in dictionnary");
    }
    t->emptyDictionary();
    EXPECT_EQ(t->get(id(u"x"), nullptr, id(u"x")), id(u"x"));
    EXPECT_EQ(t->untranslated(rt::Dyn(12)), rt::String(u"12"));
    EXPECT_EQ(t->untranslated(rt::Dyn(u"")), rt::String(u""));
}

TEST(libs_data_GetText, AFailedReadLeavesTheCatalogueAsItWas) {
    GetText* t = catalogue({{"Attack", "Attaque"}});
    rt::Bytes* broken = fixture::moBytes({{"Attack", "Angriff"}});
    broken->set(0, 0);
    EXPECT_THROW(t->readMo(broken), rt::Error);
    EXPECT_THROW(t->readNextMo(broken), rt::Error);
    EXPECT_EQ(t->get(u"Attack"), rt::String(u"Attaque"));
    EXPECT_EQ(t->hashes->size(), 1);
}

TEST(libs_data_GetText, ADerivedCatalogueIsKeyedByTheBaseTranslations) {
    // The base (Spanish of Spain) has notes; the derived one (Latin America) keys by its texts.
    GetText* t = catalogue({{"Attack", "Atacar  ||verb"}, {"Door", "Puerta"}, {"Key", "Llave"}});
    t->readNextMo(fixture::moBytes({{"Atacar", "Atacá"}, {"Puerta", "Portón"}, {"Key", "wrong key"}}));
    EXPECT_EQ(t->get(id(u"Attack"), nullptr, id(u"Attack")), rt::String(u"Atacá"));
    EXPECT_EQ(t->get(u"Door"), rt::String(u"Portón"));
    EXPECT_EQ(t->get(u"Key"), rt::String(u"Llave"));
    EXPECT_EQ(t->hashes->get(id(u"Door")), rt::String(u"Door"));
}
