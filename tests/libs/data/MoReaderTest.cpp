#include "libs/data/MoReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "libs/data/MoFixture.h"
#include "rt/Error.h"
#include "rt/File.h"

using libs::data::MoReader;

namespace {

rt::Map<rt::String, rt::String>* parse(rt::Bytes* b) { return (new MoReader(b))->parse(); }

std::string errorOf(rt::Bytes* b) {
    try {
        parse(b);
    } catch (const rt::Error& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(libs_data_MoReader, ReadsEitherByteOrderFromTheMagicWord) {
    for (bool big : {false, true}) {
        rt::Bytes* b = fixture::moBytes({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                         {"Attack", "Attaque"},
                                         {"Tr\xc3\xa8s bien", "\xe5\xbe\x88\xe5\xa5\xbd"}},
                                        big);
        // The first bytes tell the order: DE 12 04 95 little-endian, 95 04 12 DE big-endian.
        EXPECT_EQ(b->get(0), big ? 0x95 : 0xDE);
        auto* m = parse(b);
        ASSERT_EQ(m->size(), 2) << big;
        EXPECT_EQ(m->get(u"Attack"), rt::String(u"Attaque"));
        EXPECT_EQ(m->get(u"Très bien"), rt::String(u"很好"));
    }
}

TEST(libs_data_MoReader, SkipsTheHeaderAndUntranslatedEntriesAndKeepsTheLastDuplicate) {
    auto* m = parse(fixture::moBytes({{"", "Project-Id-Version: x\n"}, {"Open", ""}, {"Door", "Porte"}, {"Door", "Portail"}}));
    EXPECT_EQ(m->size(), 1);
    EXPECT_FALSE(m->exists(u"Open"));
    EXPECT_EQ(m->get(u"Door"), rt::String(u"Portail"));
    EXPECT_EQ(parse(fixture::moBytes({{"", "header only"}}))->size(), 0);
}

TEST(libs_data_MoReader, RefusesBadHeadersRevisionsAndStringsPastTheEnd) {
    rt::Bytes* badMagic = fixture::moBytes({{"a", "b"}});
    fixture::putWord(badMagic, 0, 0xFFFFFFFEu);
    EXPECT_EQ(errorOf(badMagic), "Bad MO file header : 4294967294");

    for (rt::UInt rev : {0u, 1u, 2u, 0x80000000u}) {
        rt::Bytes* b = fixture::moBytes({{"a", "b"}});
        fixture::putWord(b, 4, rev);
        EXPECT_EQ(errorOf(b), rev < 2 ? "no error" : "Bad MO file format revision : " + std::to_string(rev)) << rev;
    }

    // A length running past the end, a negative length, a count larger than the tables.
    rt::Bytes* longString = fixture::moBytes({{"abc", "def"}});
    fixture::putWord(longString, 28, 1000);
    EXPECT_EQ(errorOf(longString), "Eof");
    rt::Bytes* negative = fixture::moBytes({{"abc", "def"}});
    fixture::putWord(negative, 36, 0xFFFFFFFFu);
    EXPECT_EQ(errorOf(negative), "Eof");
    rt::Bytes* tooMany = fixture::moBytes({{"abc", "def"}});
    fixture::putWord(tooMany, 8, 0x7FFFFFFF);
    EXPECT_EQ(errorOf(tooMany), "Eof");
    EXPECT_EQ(errorOf(rt::Bytes::alloc(3)), "Eof");
}

TEST(libs_data_MoReader, OffsetsOutsideTheDataAreClampedToIt) {
    // An empty original whose offset lies far past the end reads as the empty string: skipped.
    rt::Bytes* b = fixture::moBytes({{"", ""}, {"k", "v"}});
    fixture::putWord(b, 32, 0x7FFFFFF0);
    auto* m = parse(b);
    EXPECT_EQ(m->size(), 1);
    EXPECT_EQ(m->get(u"k"), rt::String(u"v"));
}

TEST(libs_data_MoReader, MaskDependsOnPositionAndLengthAndUndoesItself) {
    rt::Bytes* shortOne = rt::Bytes::ofText(u"aaaa");
    rt::Bytes* longOne = rt::Bytes::ofText(u"aaaaa");
    MoReader::decrypt(shortOne);
    MoReader::decrypt(longOne);
    EXPECT_NE(shortOne->sub(0, 4)->view(), longOne->sub(0, 4)->view());
    EXPECT_NE(shortOne->get(0), shortOne->get(1));
    MoReader::decrypt(shortOne);
    EXPECT_EQ(shortOne->toText(), rt::String(u"aaaa"));
    ASSERT_TRUE(MoReader::inited);
    EXPECT_EQ(MoReader::maskTable->length(), MoReader::MASK_TABLE_SIZE);
    for (rt::Int v : *MoReader::maskTable) EXPECT_TRUE(v >= 0 && v <= 255);
}

// A catalogue written by GNU gettext's msgfmt, with its strings then masked in place, reads back
// exactly: the reader follows the standard layout (including msgfmt's hash table, which it skips).
TEST(libs_data_MoReader, ReadsTheStandardLayoutOfMsgfmt) {
    if (std::system("command -v msgfmt >/dev/null 2>&1") != 0) GTEST_SKIP() << "msgfmt is not installed";
    std::string dir = testing::TempDir() + "mo_reader_msgfmt";
    rt::File::createDirectory(rt::String::fromUtf8(dir));
    std::string po = dir + "/fr.po", mo = dir + "/fr.mo";
    rt::File::saveText(rt::String::fromUtf8(po),
                       u"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                       u"msgid \"Attack\"\nmsgstr \"Attaque||bouton\"\n\n"
                       u"msgid \"::n:: kills\"\nmsgstr \"::n:: victimes\"\n\n"
                       u"msgid \"Untranslated\"\nmsgstr \"\"\n");
    ASSERT_EQ(std::system(("msgfmt -o " + mo + " " + po).c_str()), 0);
    rt::Bytes* b = rt::File::getBytes(rt::String::fromUtf8(mo));
    rt::Int n = b->getInt32(8);
    for (rt::Int table : {b->getInt32(12), b->getInt32(16)}) {
        for (rt::Int i = 0; i < n; i++) {
            rt::Int len = b->getInt32(table + 8 * i), at = b->getInt32(table + 8 * i + 4);
            rt::Bytes* s = b->sub(at, len);
            MoReader::decrypt(s);
            b->blit(at, s, 0, len);
        }
    }
    auto* m = parse(b);
    EXPECT_EQ(m->size(), 2);
    EXPECT_EQ(m->get(u"Attack"), rt::String(u"Attaque||bouton"));
    EXPECT_EQ(m->get(u"::n:: kills"), rt::String(u"::n:: victimes"));
}
