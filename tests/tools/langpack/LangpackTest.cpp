#include <gtest/gtest.h>

#include "langpack/Lint.h"
#include "langpack/Source.h"
#include "libs/data/GetText.h"
#include "rt/Digest.h"
#include "rt/File.h"

using langpack::Lint;
using langpack::Source;

TEST(tools_langpack, ReadsEntriesCommentsAndEscapes) {
    Source* s = Source::parse(u"# a comment = not an entry\n"
                              u"\n"
                              u"Attack = Attaque||button\r\n"
                              u"Two lines = one\\ntwo\\tthree \\\\n\n"
                              u"a = b = c\n"
                              u"Untranslated =\n"
                              u"  Spaced key  =  spaced text \n",
                              u"fr.txt");
    EXPECT_EQ(s->problems->length(), 0);
    ASSERT_EQ(s->entries->size(), 5);
    EXPECT_EQ(s->entries->get(u"Attack"), rt::String(u"Attaque||button"));
    EXPECT_EQ(s->entries->get(u"Two lines"), rt::String(u"one\ntwo\tthree \\n"));
    EXPECT_EQ(s->entries->get(u"a"), rt::String(u"b = c"));
    EXPECT_EQ(s->entries->get(u"Untranslated"), rt::String(u""));
    EXPECT_EQ(s->entries->get(u"  Spaced key "), rt::String(u" spaced text "));
}

TEST(tools_langpack, RefusesMalformedLinesAndRepeatedKeysNamingTheLine) {
    Source* s = Source::parse(u"ok = fine\nno separator\nbad = \\q\n = empty key\nok = again\n", u"en.txt");
    ASSERT_EQ(s->problems->length(), 4);
    EXPECT_EQ((*s->problems)[0], rt::String(u"en.txt:2: expected \"key = text\""));
    EXPECT_EQ((*s->problems)[1], rt::String(u"en.txt:3: unknown escape (only \\n, \\t and \\\\ are known)"));
    EXPECT_EQ((*s->problems)[2], rt::String(u"en.txt:4: empty key"));
    EXPECT_EQ((*s->problems)[3], rt::String(u"en.txt:5: key given twice: ok"));
    EXPECT_EQ(s->entries->get(u"ok"), rt::String(u"fine"));
}

TEST(tools_langpack, EveryIdTheCodeNamesMustBeAnsweredByTheBase) {
    rt::String known = rt::Digest::sha1Hex(rt::String(u"Attack"));
    rt::Array<rt::String>* ids = Lint::idsInCode(
        rt::String(u"get(u\"") + known + u"\"); x = \"0123456789abcdef0123456789abcdef01234567\";\n"
        u"y = \"0123456789ABCDEF0123456789abcdef01234567\"; z = \"0123456789abcdef0123456789abcdef012345678\";");
    ASSERT_EQ(ids->length(), 2);
    EXPECT_EQ((*ids)[0], known);

    auto* base = new rt::Map<rt::String, rt::String>();
    base->set(u"Attack", u"Attack");                                    // answers its SHA-1
    base->set(u"0123456789abcdef0123456789abcdef01234567", u"Shown");   // answers itself
    auto* code = new rt::Map<rt::String, rt::String>();
    code->set(known, u"src/A.cpp");
    code->set(u"0123456789abcdef0123456789abcdef01234567", u"src/B.cpp");
    code->set(u"ffffffffffffffffffffffffffffffffffffffff", u"src/C.cpp");
    rt::Array<rt::String>* problems = Lint::checkIds(base, code);
    ASSERT_EQ(problems->length(), 1);
    EXPECT_EQ((*problems)[0], rt::String(u"src/C.cpp: message id ffffffffffffffffffffffffffffffffffffffff has no entry in the base catalogue"));

    auto* fr = new rt::Map<rt::String, rt::String>();
    fr->set(u"Attack", u"Attaque");
    fr->set(u"Atack", u"typo");
    rt::Array<rt::String>* keys = Lint::checkKeys(base, fr, u"fr.txt");
    ASSERT_EQ(keys->length(), 1);
    EXPECT_EQ((*keys)[0], rt::String(u"fr.txt: key not in the base catalogue: Atack"));
    EXPECT_EQ(Lint::countMissing(base, fr), 1);
}

// The catalogues the build packed: French answers every text English has, in French where it
// has a translation and in English where it has none.
TEST(tools_langpack, PackedSampleCataloguesCoverTheBase) {
    auto read = [](const char16_t* name) {
        auto* t = new libs::data::GetText();
        t->readMo(rt::File::getBytes(rt::String(u"" VV_CONTENT_DIR "/lang/") + rt::String::fromUnits(name)));
        return t;
    };
    libs::data::GetText* en = read(u"main.en.mo");
    libs::data::GetText* fr = read(u"main.fr.mo");
    EXPECT_GT(en->texts->size(), 250);
    EXPECT_EQ(fr->texts->size(), en->texts->size());
    for (const auto& e : *en->texts) EXPECT_TRUE(fr->texts->exists(e.key)) << e.key.toStdString();
    EXPECT_EQ(fr->get(u"Rusty Sword"), rt::String(u"Épée rouillée"));
    EXPECT_EQ(fr->get(u"Zombie"), rt::String(u"Zombie"));
}
