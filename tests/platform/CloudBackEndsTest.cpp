#include "platform/CloudKitManager.h"

#include <gtest/gtest.h>

#include <ftw.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gcore/MainLoop.h"
#include "gcore/ResTestSupport.h"
#include "mobile/Cloud.h"
#include "mobile/FS.h"
#include "platform/KeyValueStore.h"
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/File.h"

using platform::CKMngError;
using platform::CloudError;
using platform::CloudKitManager;
using platform::KeyValueStore;

namespace {

std::vector<std::string> everyPath;

int collect(const char* path, const struct stat*, int, struct FTW*) {
    everyPath.push_back(path);
    return 0;
}

// Both back ends over a documents folder of the test's own, as a new process has them.
class platform_CloudBackEnds : public testing::Test {
protected:
    void SetUp() override {
        mobile::Cloud::reset();
        mobile::FS::setDocumentPath(dir.path());
    }
    void TearDown() override {
        mobile::Cloud::reset();
        mobile::FS::setDocumentPath(rt::String());
    }
    static void settle() {
        for (int i = 0; i < 3; i++) gcore::MainLoop::runPendingEvents();
    }
    // Every file and folder under the documents folder.
    std::vector<std::string> tree() const {
        everyPath.clear();
        nftw(dir.path().utf8(), collect, 16, FTW_PHYS);
        return everyPath;
    }
    vvtest::TempDir dir;
    CloudKitManager* ck = CloudKitManager::shared();
    rt::Array<CloudError*>* errors = new rt::Array<CloudError*>();
    CloudKitManager::ErrorHandler onError = [this](CloudError* e) { errors->push(e); };
    std::string kindsOfErrors() const {
        std::string out;
        for (CloudError* e : *errors) out += (e->kind ? std::to_string(static_cast<int>(*e->kind)) : "db") + ";";
        return out;
    }
};

}  // namespace

TEST(platform_CKMngError, DescriptionsInCaseOrder) {
    const char* expected[] = {
        "Can't cast record[\"key\"] to NSString",
        "Can't cast record[\"data\"] to CKAsset",
        "Can't read NSData in CKAsset",
        "Can't write temporary file for storing data of CKAsset",
        "Record type contains invalid characters",
        "Can't use an empty key for storing data with CK",
        "Can't create record",
    };
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(CloudError::descriptionOf(static_cast<CKMngError>(i)).toStdString(), expected[i]) << i;
    EXPECT_EQ((new CloudError(CKMngError::emptyKey))->localizedDescription.toStdString(), expected[5]);
}

TEST_F(platform_CloudBackEnds, SavingRefusesEmptyKeysThenBadTypesAtOnce) {
    auto* data = rt::Bytes::ofText(u"x");
    int done = 0;
    auto complete = [&](const rt::String&, rt::Bytes*) { done++; };
    ck->save(u"", data, u"sa-ve", complete, onError);
    EXPECT_EQ(kindsOfErrors(), "5;") << "the empty key is looked at before the type";
    errors->clear();
    for (const char16_t* type : {u"sa-ve", u"sa ve", u"sa/ve", u"sa@ve", u"sa've", u"sa`ve"})
        ck->save(u"k", data, rt::String::fromUnits(type), complete, onError);
    EXPECT_EQ(kindsOfErrors(), "4;4;4;4;4;4;");
    EXPECT_FALSE(CloudKitManager::hasInvalidTypeCharacters(u"save"));
    settle();
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(rt::File::exists(CloudKitManager::folder())) << "nothing written";
}

// A save answers later with the key and the bytes, and leaves no temporary file behind (a
// platform database would have left its asset file in the temporary folder).
TEST_F(platform_CloudBackEnds, SavedRecordsComeBackAndLeaveNoTemporaryFiles) {
    std::string saved;
    ck->save(u"c2F2ZQ", rt::Bytes::ofText(u"blob"), u"save",
             [&](const rt::String& k, rt::Bytes* b) { saved = k.toStdString() + "=" + std::string(b->view()); }, onError);
    ck->save(u"b3RoZXI", rt::Bytes::ofText(u"other"), u"log", nullptr, onError);
    EXPECT_EQ(saved, "") << "answers come later";
    settle();
    EXPECT_EQ(saved, "c2F2ZQ=blob");
    for (const std::string& p : tree()) {
        std::string base = p.substr(p.rfind('/') + 1);
        EXPECT_TRUE(base[0] != '.' && base.find(".tmp") == std::string::npos) << p;
    }

    rt::Array<rt::String>* listed = nullptr;
    ck->fetchKeys(u"save", [&](rt::Array<rt::String>* k) { listed = k; }, onError);
    settle();
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->length(), 1) << "only the type's records";
    EXPECT_EQ((*listed)[0], rt::String(u"c2F2ZQ"));
    EXPECT_EQ(ck->keys, listed);

    std::string got;
    int answers = 0;
    auto onData = [&](const rt::String& k, rt::Bytes* b) {
        answers++;
        got = k.toStdString() + "=" + std::string(b->view());
    };
    ck->fetchData(u"c2F2ZQ", u"save", onData, onError);
    ck->fetchData(u"bm9uZQ", u"save", onData, onError);
    settle();
    EXPECT_EQ(answers, 1) << "a record that is not there gives no answer";
    EXPECT_EQ(got, "c2F2ZQ=blob");
    EXPECT_EQ(errors->length(), 0);

    testing::internal::CaptureStdout();
    ck->delete_(u"c2F2ZQ");
    settle();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "c2F2ZQ has been deleted from cloud\n");
    ck->fetchData(u"c2F2ZQ", u"save", onData, onError);
    settle();
    EXPECT_EQ(answers, 1);
}

TEST_F(platform_CloudBackEnds, RecordsWithoutReadableDataReportTheirErrorKind) {
    rt::String noData = CloudKitManager::recordFolder(u"save", u"bm9EYXRh");
    rt::File::createDirectory(noData);
    rt::String folderAsData = CloudKitManager::recordFolder(u"save", u"Zm9sZGVy");
    rt::File::createDirectory(folderAsData + u"/data");
    int answers = 0;
    auto onData = [&](const rt::String&, rt::Bytes*) { answers++; };
    ck->fetchData(u"bm9EYXRh", u"save", onData, onError);
    settle();
    EXPECT_EQ(kindsOfErrors(), "1;") << "no data field";
    ck->fetchData(u"Zm9sZGVy", u"save", onData, onError);
    settle();
    EXPECT_EQ(kindsOfErrors(), "1;2;") << "a data field that cannot be read";
    EXPECT_EQ(answers, 0);

    // Through the front, the error ends up as its description in the log, and the game hears
    // nothing.
    testing::internal::CaptureStdout();
    mobile::Cloud::DISABLE_ENCODING = true;
    mobile::Cloud::getBytes(u"bm9EYXRh", u"save", onData, false);
    settle();
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Can't cast record[\"data\"] to CKAsset"), std::string::npos) << printed;
    EXPECT_EQ(answers, 0);
}

TEST_F(platform_CloudBackEnds, AvailabilityFollowsTheAccountsPlace) {
    EXPECT_FALSE(ck->available.has_value());
    bool answer = false;
    ck->checkAvaibility([&](bool ok) { answer = ok; });
    EXPECT_FALSE(ck->available.has_value()) << "the account status comes later";
    settle();
    EXPECT_TRUE(answer);
    EXPECT_EQ(ck->available, std::optional<bool>(true));

    // A documents folder where the database cannot be made: no account.
    CloudKitManager::reset();
    ck = CloudKitManager::shared();
    rt::File::deleteDirectory(dir.path() + u"/cloud/records");
    rt::File::saveText(dir.path() + u"/cloud/records", u"not a folder");
    answer = true;
    ck->checkAvaibility([&](bool ok) { answer = ok; });
    settle();
    EXPECT_FALSE(answer);
    EXPECT_EQ(ck->available, std::optional<bool>(false));
}

TEST_F(platform_CloudBackEnds, TheKeyValueStoreReportsChangesMadeElsewhereAndItsQuota) {
    KeyValueStore* kvs = KeyValueStore::defaultStore();
    std::vector<std::string> seen;
    kvs->addExternalChangeObserver([&](KeyValueStore::ChangeReason reason, rt::Array<rt::String>* keys) {
        std::string line = std::to_string(static_cast<int>(reason)) + ":";
        for (const rt::String& k : *keys) line += " " + k.toStdString();
        seen.push_back(line);
    });
    kvs->setData(u"a", rt::Bytes::ofText(u"1"));
    EXPECT_TRUE(kvs->synchronize());
    EXPECT_EQ(seen, (std::vector<std::string>{"1: a"})) << "the first look is the initial sync";
    seen.clear();

    kvs->setData(u"a", rt::Bytes::ofText(u"22"));
    kvs->setData(u"b", rt::Bytes::ofText(u"3"));
    kvs->synchronize();
    EXPECT_EQ(seen, (std::vector<std::string>{})) << "the store's own writes are no external change";

    // Another copy of the game writes one value and removes another.
    rt::File::saveBytes(KeyValueStore::folder() + u"/c", rt::Bytes::ofText(u"elsewhere"));
    rt::File::deleteFile(KeyValueStore::folder() + u"/b");
    kvs->synchronize();
    EXPECT_EQ(seen, (std::vector<std::string>{"0: c b"}));
    seen.clear();

    EXPECT_EQ(kvs->dataForKey(u"never"), nullptr);
    kvs->removeObjectForKey(u"never");  // no error

    // Past the quota the observers hear of it, and the front prints its warning.
    mobile::Cloud::init(nullptr, true);
    testing::internal::CaptureStdout();
    kvs->setData(u"big1", rt::Bytes::alloc(600 * 1024));
    kvs->setData(u"big2", rt::Bytes::alloc(600 * 1024));
    kvs->synchronize();
    std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].substr(0, 2), "2:");
    EXPECT_NE(printed.find("WARNING ! YOUR KVS STORAGE QUOTA IS EXCEEDED"), std::string::npos) << printed;
}

// Through the front in key-value mode: a value never stored is null at once, and listing gives
// the names written under every record type.
TEST_F(platform_CloudBackEnds, TheFrontsKeyValueModeAnswersAtOnce) {
    using mobile::Cloud;
    Cloud::saveBytes(u"save/user_0.dat", u"save", rt::Bytes::ofText(u"s"), true);
    Cloud::saveBytes(u"log/day.txt", u"log", rt::Bytes::ofText(u"l"), true);
    int calls = 0;
    Cloud::getBytes(u"save/none.dat", u"save", [&](const rt::String& name, rt::Bytes* b) {
        calls++;
        EXPECT_EQ(name, rt::String(u"save/none.dat"));
        EXPECT_EQ(b, nullptr);
    }, true);
    EXPECT_EQ(calls, 1);
    std::vector<std::string> names;
    Cloud::getRecords(u"save", [&](rt::Array<rt::String>* n) {
        for (const rt::String& s : *n) names.push_back(s.toStdString());
    }, true);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"log/day.txt", "save/user_0.dat"}));
}

// Starting the cloud layer takes the store's first look: the values another copy of the game
// left are logged as the initial sync.
TEST_F(platform_CloudBackEnds, StartingLogsTheValuesFoundAsTheInitialSync) {
    rt::File::createDirectory(KeyValueStore::folder());
    rt::File::saveBytes(KeyValueStore::folder() + u"/c2F2ZQ", rt::Bytes::ofText(u"from elsewhere"));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(mobile::Cloud::init(nullptr, true));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "(\n    c2F2ZQ\n)\n");
}
