#include "libs/data/MoWriter.h"

#include <gtest/gtest.h>

#include "libs/data/MoReader.h"

using libs::data::MoReader;
using libs::data::MoWriter;

TEST(libs_data_MoWriter, WritesWhatTheReaderReadsInEitherByteOrder) {
    auto* entries = new rt::Map<rt::String, rt::String>();
    entries->set(u"zèbre", u"zebra");
    entries->set(u"", u"Language: fr\n");
    entries->set(u"Zebra", u"Zèbre");
    entries->set(u"ab", u"");
    for (bool big : {false, true}) {
        rt::Bytes* b = MoWriter::write(entries, big);
        auto* reader = new MoReader(b);
        auto* m = reader->parse();
        EXPECT_EQ(m->size(), 2);
        EXPECT_EQ(m->get(u"zèbre"), rt::String(u"zebra"));
        EXPECT_EQ(m->get(u"Zebra"), rt::String(u"Zèbre"));
        // Sources in byte order: the header first, "Z" before "a" before "z".
        EXPECT_EQ(reader->getOriginalString(0), rt::String(u""));
        EXPECT_EQ(reader->getOriginalString(1), rt::String(u"Zebra"));
        EXPECT_EQ(reader->getOriginalString(2), rt::String(u"ab"));
        EXPECT_EQ(reader->getTranslatedString(3), rt::String(u"zebra"));
    }
}

TEST(libs_data_MoWriter, SameEntriesGiveTheSameFileAndStringsAreMasked) {
    auto* a = new rt::Map<rt::String, rt::String>();
    a->set(u"one", u"un");
    a->set(u"two", u"deux");
    auto* b = new rt::Map<rt::String, rt::String>();
    b->set(u"two", u"deux");
    b->set(u"one", u"un");
    rt::Bytes* fa = MoWriter::write(a);
    EXPECT_TRUE(fa->equals(MoWriter::write(b)));
    EXPECT_EQ(fa->view().find("deux"), std::string_view::npos);
    EXPECT_EQ(fa->view().find("one"), std::string_view::npos);
}
