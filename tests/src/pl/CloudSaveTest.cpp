#include "pl/CloudSave.h"

#include <gtest/gtest.h>

#include <string>

#include "mobile/Cloud.h"
#include "mobile/Social.h"
#include "rt/Base64.h"
#include "rt/File.h"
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
