#include "tool/Save.h"

#include <gtest/gtest.h>

#include <cstring>

#include "rt/Bytes.h"
#include "rt/Digest.h"
#include "tool/ErrorHandler.h"

namespace {

// A payload with the given data chunks in index order: each an int32 length and its bytes.
rt::Bytes* payloadOf(std::initializer_list<rt::Bytes*> chunks) {
    rt::Int n = 0;
    for (rt::Bytes* c : chunks) n += 4 + c->length();
    auto* p = rt::Bytes::alloc(n);
    rt::Int at = 0;
    for (rt::Bytes* c : chunks) {
        p->setInt32(at, c->length());
        p->blit(at + 4, c, 0, c->length());
        at += 4 + c->length();
    }
    return p;
}

rt::Bytes* dateChunk(double seconds) {
    auto* b = rt::Bytes::alloc(8);
    std::memcpy(b->data(), &seconds, 8);  // little endian, as saves are
    return b;
}

tool::SaveHeader* headerWith(rt::Int flags) {
    auto* h = new tool::SaveHeader();
    h->flags = flags;
    h->version = tool::Save::VERSION;
    h->buildDate = u"2024-05-17";
    return h;
}

constexpr rt::Int USER = 1, DATE = 8, LORE = 64;

}  // namespace

TEST(tool_Save, AWrittenHeaderReadsBackAndAnyChangedByteSpoilsIt) {
    rt::Bytes* file = tool::Save::packData(payloadOf({rt::Bytes::ofText(u"profile"), dateChunk(1715954607)}),
                                           headerWith(LORE | USER | DATE));
    tool::SaveHeader* h = tool::Save::readHeader(file);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->flags, LORE | USER | DATE);
    EXPECT_EQ(h->version.toStdString(), "00005ca1ab1e0000000000000000000300300000");
    EXPECT_EQ(h->buildDate.toStdString(), "2024-05-17");
    EXPECT_EQ(h->hsize, 59);
    EXPECT_EQ(file->getInt32(0), tool::Save::MAGIC_MOBILE);
    EXPECT_EQ(tool::Save::getLastChanged(file), 1715954607);

    for (rt::Int at : {0, 4, 5, 30, 50, 56, 60, file->length() - 1}) {
        rt::Bytes* spoiled = file->sub(0, file->length());
        spoiled->set(at, spoiled->get(at) ^ 1);
        EXPECT_EQ(tool::Save::readHeader(spoiled), nullptr) << at;
        EXPECT_EQ(tool::Save::getLastChanged(spoiled), -1) << at;
    }
    EXPECT_EQ(tool::Save::readHeader(file->sub(0, 58)), nullptr);
    EXPECT_EQ(tool::Save::getLastChanged(nullptr), -1);
}

TEST(tool_Save, TheGeneralMagicAndTheOlderFormatReadTheSame) {
    rt::Bytes* file = tool::Save::packData(payloadOf({dateChunk(42)}), headerWith(LORE | DATE));
    file->setInt32(0, tool::Save::HSIGN);
    file->set(4, 1);
    file->fill(5, 20, 0);
    file->blit(5, rt::Digest::sha1(file), 0, 20);
    EXPECT_EQ(file->get(0), 0x5C);
    ASSERT_NE(tool::Save::readHeader(file), nullptr);
    EXPECT_EQ(tool::Save::getLastChanged(file), 42);
}

TEST(tool_Save, ChunksAreFoundPastTheDataChunksBeforeThem) {
    rt::Bytes* profile = rt::Bytes::ofText(u"some profile");
    rt::Bytes* payload = payloadOf({profile, dateChunk(7)});
    tool::SaveHeader* h = headerWith(LORE | USER | DATE);
    EXPECT_EQ(tool::Save::getPosition(payload, h, tool::SaveContent::S_Date), 4 + profile->length() + 4);
    EXPECT_EQ(tool::Save::getPosition(payload, h, tool::SaveContent::S_User), 4);
    // Flag-only kinds take no room in the payload.
    h->flags |= 16 | 32;
    EXPECT_EQ(tool::Save::getPosition(payload, h, tool::SaveContent::S_VersionNumber), 4 + profile->length() + 4 + 8 + 4);

    // No date chunk, or one cut short: no time.
    EXPECT_EQ(tool::Save::getLastChanged(tool::Save::packData(payload, headerWith(LORE | USER))), -1);
    rt::Bytes* cut = payload->sub(0, payload->length() - 3);
    EXPECT_EQ(tool::Save::getLastChanged(tool::Save::packData(cut, headerWith(LORE | USER | DATE))), -1);
}

TEST(tool_Save, SlotFilesAreNamedByNumber) {
    EXPECT_EQ(tool::Save::fileName(6).toStdString(), "user_6.dat");
    EXPECT_EQ(tool::Save::fileName(0).toStdString(), "user_0.dat");
    // No options: the first slot.
    EXPECT_EQ(tool::Save::fileName().toStdString(), "user_0.dat");
}

TEST(tool_Save, APayloadThatDoesNotInflateIsReportedAndGivesNothing) {
    tool::ErrorHandler::lastReport = nullptr;
    EXPECT_EQ(tool::Save::uncompressPayload(nullptr), nullptr);
    EXPECT_EQ(tool::ErrorHandler::lastReport, nullptr);
    EXPECT_EQ(tool::Save::uncompressPayload(rt::Bytes::ofText(u"not zlib at all")), nullptr);
    ASSERT_NE(tool::ErrorHandler::lastReport, nullptr);
    EXPECT_TRUE(tool::ErrorHandler::lastReport->get(u"catched").asBool());
    tool::ErrorHandler::lastReport = nullptr;

    // Such a slot has no time of writing, even with a digest that matches.
    auto* h = new tool::SaveHeader();
    h->flags = 64 | 8;
    h->version = tool::Save::VERSION;
    h->buildDate = u"2024-05-17";
    rt::Bytes* file = tool::Save::packData(rt::Bytes::alloc(12), h);
    file->fill(59, file->length() - 59, 0xAB);
    file->fill(5, 20, 0);
    file->blit(5, rt::Digest::sha1(file), 0, 20);
    ASSERT_NE(tool::Save::readHeader(file), nullptr);
    EXPECT_EQ(tool::Save::getLastChanged(file), -1);
    tool::ErrorHandler::lastReport = nullptr;
}
