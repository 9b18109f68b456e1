#include "mobile/Cloud.h"

#include <gtest/gtest.h>

#include <string>

#include "gcore/MainLoop.h"
#include "gcore/ResTestSupport.h"
#include "mobile/FS.h"
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/File.h"

using namespace vvtest;
using mobile::Cloud;

namespace {

// A documents folder of the test's own and the cloud layer as a new process has it.
class mobile_Cloud : public testing::Test {
protected:
    void SetUp() override {
        Cloud::reset();
        mobile::FS::setDocumentPath(dir.path());
    }
    void TearDown() override {
        Cloud::reset();
        mobile::FS::setDocumentPath(rt::String());
    }
    // Runs what the store answers later.
    static void settle() {
        for (int i = 0; i < 3; i++) gcore::MainLoop::runPendingEvents();
    }
    TempDir dir;
};

}  // namespace

TEST_F(mobile_Cloud, KeysAreUnpaddedBase64UrlOfTheName) {
    struct Case {
        const char16_t* name;
        const char* key;
    };
    for (Case c : {Case{u"save/user_0.dat", "c2F2ZS91c2VyXzAuZGF0"}, Case{u"a", "YQ"}, Case{u"ab", "YWI"},
                   Case{u"~~~", "fn5-"}, Case{u"???", "Pz8_"}}) {
        rt::String name = rt::String::fromUnits(c.name);
        rt::String key = Cloud::encode(name);
        EXPECT_EQ(str(key), c.key) << str(name);
        EXPECT_EQ(str(Cloud::decode(key)), str(name));
    }
    // Texts that are not keys of UTF-8 names come back as they are.
    for (const char16_t* t : {u"a b", u"hi!", u"_w", u"9_8"}) {
        rt::String text = rt::String::fromUnits(t);
        EXPECT_EQ(str(Cloud::decode(text)), str(text));
    }
}

TEST_F(mobile_Cloud, TheKeyValueStoreAnswersAtOnceAndListsEveryType) {
    Cloud::saveBytes(u"save/user_1.dat", u"save", rt::Bytes::ofText(u"slot"), true);
    Cloud::saveBytes(u"other/file.txt", u"misc", rt::Bytes::ofText(u"x"), true);
    Cloud::saveBytes(u"save/empty.dat", u"save", rt::Bytes::alloc(0), true);

    std::string got = "<no answer>";
    Cloud::getBytes(u"save/user_1.dat", u"save",
                    [&](const rt::String& name, rt::Bytes* b) { got = str(name) + "=" + (b ? std::string(b->view()) : "null"); },
                    true);
    EXPECT_EQ(got, "save/user_1.dat=slot");
    for (const char16_t* a : {u"save/never.dat", u"save/empty.dat"}) {
        rt::String absent = rt::String::fromUnits(a);
        got = "<no answer>";
        Cloud::getBytes(absent, u"save",
                        [&](const rt::String& name, rt::Bytes* b) { got = str(name) + "=" + (b ? "bytes" : "null"); },
                        true);
        EXPECT_EQ(got, str(absent) + "=null");
    }

    // What a write cut short leaves behind is no value.
    rt::File::saveText(Cloud::folder() + u"/kv/.c2F2ZS91c2VyXzAuZGF0.tmp0", u"half");
    std::string names;
    Cloud::getRecords(u"save", [&](rt::Array<rt::String>* keys) {
        for (const rt::String& k : *keys) names += str(k) + ";";
    }, true);
    // Every name of the store, whatever type wrote it.
    EXPECT_EQ(names, "other/file.txt;save/user_1.dat;save/empty.dat;");  // in the order of their keys

    Cloud::delete_(u"save/user_1.dat", true);
    EXPECT_EQ(Cloud::readValue(u"save/user_1.dat", true), nullptr);
}

TEST_F(mobile_Cloud, NamesUsedAsKeysStayApartFromEncodedOnes) {
    Cloud::DISABLE_ENCODING = true;
    Cloud::saveBytes(u"save/user_2.dat", u"save", rt::Bytes::ofText(u"plain"), true);
    std::string names;
    Cloud::getRecords(u"save", [&](rt::Array<rt::String>* keys) {
        for (const rt::String& k : *keys) names += str(k) + ";";
    }, true);
    EXPECT_EQ(names, "save/user_2.dat;");
    EXPECT_EQ(std::string(Cloud::readValue(u"save/user_2.dat", true)->view()), "plain");
}

TEST_F(mobile_Cloud, StartsOnceAndAnswersTheStartResult) {
    int ready = 0;
    EXPECT_TRUE(Cloud::init([&](bool ok) { ready += ok ? 1 : 100; }, true));
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(Cloud::isCloudStorageAvailable());
    EXPECT_TRUE(Cloud::init([&](bool) { ready += 10; }, true));
    EXPECT_EQ(ready, 1);  // no second answer

    Cloud::reset();
    Cloud::_initializing = true;
    EXPECT_FALSE(Cloud::init([&](bool) { ready += 10; }, true));
    EXPECT_EQ(ready, 1);
}

TEST_F(mobile_Cloud, TheRecordStoreAnswersLaterAndNotForMissingRecords) {
    EXPECT_TRUE(Cloud::init(nullptr, false));
    EXPECT_FALSE(Cloud::isCloudStorageAvailable());  // the account status comes later
    settle();
    EXPECT_TRUE(Cloud::isCloudStorageAvailable());

    Cloud::saveBytes(u"save/user_3.dat", u"save", rt::Bytes::ofText(u"rec"), false);
    int answers = 0;
    std::string got;
    auto onData = [&](const rt::String& name, rt::Bytes* b) {
        answers++;
        got = str(name) + "=" + std::string(b->view());
    };
    Cloud::getBytes(u"save/user_3.dat", u"save", onData, false);
    Cloud::getBytes(u"save/none.dat", u"save", onData, false);
    EXPECT_EQ(answers, 0);
    settle();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(got, "save/user_3.dat=rec");

    // Record types with characters the database refuses are not stored.
    testing::internal::CaptureStdout();
    for (const char16_t* type : {u"sa-ve", u"sa ve", u"sa/ve"})
        Cloud::saveBytes(u"save/user_4.dat", rt::String::fromUnits(type), rt::Bytes::ofText(u"x"), false);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Record type contains invalid characters"), std::string::npos);
    EXPECT_EQ(Cloud::readValue(u"save/user_4.dat", false, u"sa-ve"), nullptr);
}
