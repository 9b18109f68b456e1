#include "pl/CloudSave.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mobile/Cloud.h"
#include "mobile/Social.h"
#include "rt/Base64.h"
#include "rt/File.h"
#include "rt/Trace.h"
#include "tool/Save.h"
#include "src/SaveDirFixture.h"

namespace {

class pl_CloudSave : public fixture::SaveDir {
protected:
    static std::string cloudText(const rt::String& key) {
        rt::Bytes* b = mobile::Cloud::readValue(key, true);
        return b ? std::string(b->view()) : std::string("<none>");
    }
};

}  // namespace

TEST_F(pl_CloudSave, PathsBecomeRelativeToTheDocuments) {
    EXPECT_EQ(pl::CloudSave::simplifyPath(docs + u"/save/user_0.dat").toStdString(), "save/user_0.dat");
    EXPECT_EQ(pl::CloudSave::simplifyPath(u"save/user_0.dat").toStdString(), "save/user_0.dat");
}

TEST_F(pl_CloudSave, UploadsOnlyWhileSignedInWithStorage) {
    struct Case {
        bool signedIn, available, uploaded;
    };
    for (Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        mobile::Social::isSignedIn = c.signedIn;
        mobile::Cloud::_isCloudStorageAvailable = c.available;
        pl::CloudSave::save(docs + u"/save/user_1.dat", rt::Bytes::ofText(u"slot"));
        EXPECT_EQ(cloudText(u"save/user_1.dat"), c.uploaded ? "slot" : "<none>") << c.signedIn << c.available;
        pl::CloudSave::delete_(docs + u"/save/user_1.dat");
        EXPECT_EQ(cloudText(u"save/user_1.dat"), "<none>");
    }
}

TEST_F(pl_CloudSave, TheStoreRefusesBigValuesAndEmptyKeys) {
    testing::internal::CaptureStdout();
    mobile::Cloud::saveBytes(u"save/big.dat", u"save", rt::Bytes::alloc(1000000), true);
    mobile::Cloud::saveBytes(u"", u"save", rt::Bytes::ofText(u"x"), true);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("YOU'RE TRYING TO SAVE MORE THAN 1MB DATA WITH KVS, YOU CAN'T DO THAT"), std::string::npos);
    EXPECT_NE(printed.find("You're trying to save bytes without a name"), std::string::npos);
    EXPECT_EQ(cloudText(u"save/big.dat"), "<none>");

    mobile::Cloud::saveBytes(u"save/almost.dat", u"save", rt::Bytes::alloc(999999), true);
    EXPECT_EQ(mobile::Cloud::readValue(u"save/almost.dat", true)->length(), 999999);
    // Each value is a file named by the URL-safe Base64 of its key.
    rt::String name = rt::Base64::encode(rt::Bytes::ofText(u"save/almost.dat"), true);
    EXPECT_TRUE(rt::File::exists(mobile::Cloud::folder() + u"/kv/" + name));
}

namespace {

// A started cloud layer, a signed-in player, and the synchronisation's state as at start-up;
// the lines the synchronisation prints are kept.
class pl_CloudSaveSync : public pl_CloudSave {
protected:
    void SetUp() override {
        pl_CloudSave::SetUp();
        mobile::Cloud::_initialized = true;
        mobile::Cloud::_isCloudStorageAvailable = true;
        mobile::Social::isSignedIn = true;
        resetSync();
        rt::Trace::output = [this](const rt::String& line) { printed += line.toStdString() + "\n"; };
    }
    void TearDown() override {
        rt::Trace::output = nullptr;
        resetSync();
        pl_CloudSave::TearDown();
    }
    static void resetSync() {
        pl::CloudSave::syncInProgress = false;
        pl::CloudSave::syncOccured = false;
        pl::CloudSave::onSyncChanged = nullptr;
        pl::CloudSave::_countLoaded = 0;
    }
    // A save slot written at the given time (seconds since 1970).
    static rt::Bytes* slotAt(double seconds) {
        auto* payload = rt::Bytes::alloc(12);
        payload->setInt32(0, 8);
        std::memcpy(payload->data() + 4, &seconds, 8);
        auto* h = new tool::SaveHeader();
        h->flags = 64 | 8;
        h->version = tool::Save::VERSION;
        h->buildDate = u"2024-05-17";
        return tool::Save::packData(payload, h);
    }
    static rt::Bytes* customAt(const char* timestamp) {
        return rt::Bytes::ofText(rt::String::fromUtf8((std::string("{\"timestamp\": ") + timestamp + "}").c_str()));
    }
    void putCloud(const rt::String& key, const rt::Bytes* b) { mobile::Cloud::saveBytes(key, u"save", b, true); }
    void putLocal(const rt::String& key, const rt::Bytes* b) {
        rt::File::createDirectory(docs + u"/save");
        rt::File::saveBytes(doc(key), b);
    }
    static std::string text(const rt::Bytes* b) { return b ? std::string(b->view()) : "<none>"; }
    std::string localText(const rt::String& key) {
        return rt::File::exists(doc(key)) ? text(rt::File::getBytes(doc(key))) : "<none>";
    }
    // Runs a synchronisation; answers how often onDone ran.
    int sync() {
        int done = 0;
        pl::CloudSave::synchroniseCloud([&done] { done++; });
        return done;
    }
    std::string printed;
};

}  // namespace

TEST_F(pl_CloudSaveSync, TheNewerCopyOfASlotWinsOnBothSides) {
    rt::Bytes* cloud0 = slotAt(200);
    putCloud(u"save/user_0.dat", cloud0);  // missing locally
    rt::Bytes* cloud1 = slotAt(200);
    rt::Bytes* local1 = slotAt(300);
    putCloud(u"save/user_1.dat", cloud1);
    putLocal(u"save/user_1.dat", local1);
    rt::Bytes* cloud2 = slotAt(500);
    putCloud(u"save/user_2.dat", cloud2);
    putLocal(u"save/user_2.dat", rt::Bytes::ofText(u"damaged slot"));  // no valid header: time -1

    std::string changes;
    pl::CloudSave::onSyncChanged = [&changes](bool v) { changes += v ? "on;" : "off;"; };
    EXPECT_EQ(sync(), 1);
    EXPECT_EQ(changes, "on;off;");
    EXPECT_FALSE(pl::CloudSave::syncInProgress);
    EXPECT_TRUE(pl::CloudSave::syncOccured);
    EXPECT_EQ(localText(u"save/user_0.dat"), text(cloud0));
    EXPECT_EQ(localText(u"save/user_1.dat"), text(local1));  // kept
    EXPECT_EQ(cloudText(u"save/user_1.dat"), text(local1));  // and sent again
    EXPECT_EQ(localText(u"save/user_2.dat"), text(cloud2));
    EXPECT_NE(printed.find("Cloud save is better than local version of user_0.dat. Overwritting."), std::string::npos);
    EXPECT_NE(printed.find("Local version of save/user_1.dat is more recent. Overwritting cloud."), std::string::npos);
}

TEST_F(pl_CloudSaveSync, CustomGameFilesCompareTheirTimestamps) {
    putCloud(u"save/customGameData_0.json", customAt("200"));
    putLocal(u"save/customGameData_0.json", customAt("100"));
    putCloud(u"save/customGameData_1_customPreset_5.json", customAt("100"));
    putLocal(u"save/customGameData_1_customPreset_5.json", customAt("200"));
    putCloud(u"save/customGameData_2.json", customAt("100"));
    putLocal(u"save/customGameData_2.json", customAt("100"));
    EXPECT_EQ(sync(), 1);
    EXPECT_EQ(localText(u"save/customGameData_0.json"), "{\"timestamp\": 200}");
    EXPECT_EQ(cloudText(u"save/customGameData_1_customPreset_5.json"), "{\"timestamp\": 200}");
    EXPECT_EQ(localText(u"save/customGameData_1_customPreset_5.json"), "{\"timestamp\": 200}");
    EXPECT_EQ(localText(u"save/customGameData_2.json"), "{\"timestamp\": 100}");
    EXPECT_TRUE(pl::CloudSave::syncOccured);
}

TEST_F(pl_CloudSaveSync, EveryAnswerIsCountedWhateverBecomesOfIt) {
    putCloud(u"save/user_3.dat", rt::Bytes::alloc(0));                    // empty: not downloaded
    putCloud(u"save/vh_options.json", rt::Bytes::ofText(u"{}"));          // another installation's options
    putCloud(u"save/InputData_0.sav", rt::Bytes::ofText(u"x"));
    putCloud(u"save/user_7.dat", rt::Bytes::ofText(u"x"));                // no such slot
    putCloud(u"save/../../outside.dat", rt::Bytes::ofText(u"x"));
    EXPECT_EQ(sync(), 1);
    EXPECT_FALSE(pl::CloudSave::syncInProgress);
    EXPECT_EQ(pl::CloudSave::_countLoaded, 5);
    EXPECT_FALSE(pl::CloudSave::syncOccured);
    EXPECT_FALSE(rt::File::exists(doc(u"save/user_3.dat")));
    EXPECT_FALSE(rt::File::exists(doc(u"save/vh_options.json")));
    EXPECT_FALSE(rt::File::exists(doc(u"save/user_7.dat")));
    EXPECT_EQ(cloudText(u"save/user_7.dat"), "x");  // the cloud value stays
    EXPECT_NE(printed.find("WARNING Cloudsave file [save/user_3.dat] not downloaded properly"), std::string::npos);
    EXPECT_NE(printed.find("WARNING Detected corrupted cloudsave file [save/user_7.dat]"), std::string::npos);
    EXPECT_NE(printed.find("WARNING Detected corrupted cloudsave file [save/../../outside.dat]"), std::string::npos);
    EXPECT_EQ(printed.find("vh_options"), std::string::npos);
}

TEST_F(pl_CloudSaveSync, RunsOnlyWhenAllowedAndOneAtATime) {
    // An empty store ends at once.
    EXPECT_EQ(sync(), 1);
    EXPECT_FALSE(pl::CloudSave::syncInProgress);

    putCloud(u"save/user_0.dat", slotAt(1));
    // A second request while one runs is ignored, its onDone included.
    int second = 0;
    pl::CloudSave::onSyncChanged = [&second](bool v) {
        if (v) pl::CloudSave::synchroniseCloud([&second] { second++; });
    };
    EXPECT_EQ(sync(), 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(pl::CloudSave::syncOccured);
    pl::CloudSave::onSyncChanged = nullptr;
    rt::File::deleteFile(doc(u"save/user_0.dat"));

    struct Case {
        bool initialized, signedIn, available, running;
    };
    for (Case c : {Case{false, true, true, false}, Case{true, false, true, false}, Case{true, true, false, false},
                   Case{true, true, true, true}}) {
        mobile::Cloud::_initialized = c.initialized;
        mobile::Social::isSignedIn = c.signedIn;
        mobile::Cloud::_isCloudStorageAvailable = c.available;
        pl::CloudSave::syncInProgress = c.running;
        pl::CloudSave::syncOccured = false;
        EXPECT_EQ(sync(), 0);
        EXPECT_FALSE(pl::CloudSave::syncOccured);
        EXPECT_FALSE(rt::File::exists(doc(u"save/user_0.dat")));
    }
}

TEST_F(pl_CloudSaveSync, WhichCopyIsBetter) {
    rt::Bytes* empty = rt::Bytes::alloc(0);
    struct Case {
        rt::Bytes* cloud;
        rt::Bytes* local;
        bool slot;
        rt::Int better;
    };
    for (Case c : {Case{nullptr, nullptr, true, 0}, Case{empty, empty, false, 0}, Case{nullptr, slotAt(1), true, 1},
                   Case{empty, customAt("1"), false, 1}, Case{slotAt(1), nullptr, true, 2},
                   Case{customAt("1"), empty, false, 2}, Case{slotAt(5), slotAt(5), true, 0},
                   Case{slotAt(4), slotAt(5), true, 1}, Case{rt::Bytes::ofText(u"x"), slotAt(5), true, 1},
                   Case{rt::Bytes::ofText(u"not json"), customAt("0"), false, 0},
                   Case{rt::Bytes::ofText(u"{\"other\": 3}"), customAt("-1"), false, 2}})
        EXPECT_EQ(pl::CloudSave::isCloudSaveBetter(c.cloud, c.local, c.slot), c.better)
            << text(c.cloud) << " / " << text(c.local);
}
