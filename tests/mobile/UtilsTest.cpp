#include "mobile/Utils.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/BuildInfo.h"

#include "mobile/Store.h"
#include "platform/Device.h"
#include "rt/Array.h"

using platform::Device;

namespace {

class mobile_Utils : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Device::modelOverride = u"iPhone X";
        Device::hasWindowScene = true;
        Device::interfaceOrientation = 3;
        Device::safeAreaTop = Device::safeAreaLeft = Device::safeAreaRight = Device::safeAreaBottom = 0;
        Device::setBundleInfo(u"CFBundleShortVersionString", rt::String());
        Device::setBundleInfo(u"CFBundleVersion", rt::String());
        Device::setBundleInfo(u"CFBundleIdentifier", rt::String());
        Device::fetchText = nullptr;
        Device::openUrl = nullptr;
    }
};

}  // namespace

// Without a bundle (the desktop) the build's own version and number answer, so the title screen
// reads "v0.1.0 (663)" rather than the placeholders "vvX.YY (bX.YY)".
TEST_F(mobile_Utils, VersionStringsFallBackToTheBuildsOwn) {
    rt::String version = mobile::Utils::getVersion(), number = mobile::Utils::getBuildNumber();
    EXPECT_EQ(version, platform::BuildInfo::VERSION);
    EXPECT_TRUE(std::regex_match(version.toStdString(), std::regex("[0-9]+\\.[0-9]+\\.[0-9]+"))) << version.toStdString();
    EXPECT_EQ(number, platform::BuildInfo::BUILD_NUMBER);
    EXPECT_TRUE(std::regex_match(number.toStdString(), std::regex("[0-9]+"))) << number.toStdString();
    Device::setBundleInfo(u"CFBundleShortVersionString", u"1.4");
    Device::setBundleInfo(u"CFBundleVersion", u"812");
    EXPECT_EQ(mobile::Utils::getVersion(), rt::String(u"1.4"));
    EXPECT_EQ(mobile::Utils::getBuildNumber(), rt::String(u"812"));
}

TEST_F(mobile_Utils, NotchFromModelOrientationAndInsets) {
    struct Case {
        const char16_t* model;
        bool scene;
        rt::Int orientation;
        double top, left, right;
        bool notch;
    };
    const Case cases[] = {
        {u"Simulator", true, 3, 0, 0, 0, true},
        {u"iPhone X", true, 1, 44.0, 0, 0, true},
        {u"iPhone X", true, 2, 43.9, 0, 0, false},
        {u"iPhone X", true, 3, 50, 0, 0, false},  // landscape: the top inset does not count
        {u"iPhone X", true, 4, 0, 0, 0.5, true},
        {u"iPhone X", true, 3, 0, 47.5, 0, true},
        {u"iPhone X", false, 3, 0, 0, 0, true},  // no window scene: orientation 0
        {u"iPhone X", true, 5, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        Device::modelOverride = rt::String::fromUnits(c.model);
        Device::hasWindowScene = c.scene;
        Device::interfaceOrientation = c.orientation;
        Device::safeAreaTop = c.top;
        Device::safeAreaLeft = c.left;
        Device::safeAreaRight = c.right;
        EXPECT_EQ(mobile::Utils::hasNotch(), c.notch) << c.orientation << " " << c.top << " " << c.left;
    }
}

TEST_F(mobile_Utils, LandscapeLeftAndInsets) {
    Device::interfaceOrientation = 3;
    EXPECT_TRUE(mobile::Utils::isLandscapeLeft());
    Device::interfaceOrientation = 4;
    EXPECT_FALSE(mobile::Utils::isLandscapeLeft());
    Device::interfaceOrientation = 3;
    Device::hasWindowScene = false;
    EXPECT_FALSE(mobile::Utils::isLandscapeLeft());

    Device::safeAreaLeft = 47.5;
    Device::safeAreaRight = 12.9;
    EXPECT_EQ(mobile::Utils::getSafeAreaInsets(false), 47);
    EXPECT_EQ(mobile::Utils::getSafeAreaInsets(true), 12);
}

TEST_F(mobile_Utils, LocaleWithRegionFromTheEnvironment) {
    struct Case {
        const char* lang;
        rt::String tag;
    };
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (const Case& c : {Case{"fr_FR.UTF-8", u"fr-FR"}, Case{"pt_BR", u"pt-BR"}, Case{"sr_RS@latin", u"sr-RS"},
                          Case{"C", rt::String()}, Case{"", rt::String()}}) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(mobile::Utils::getLocaleWithRegion(), c.tag) << c.lang;
    }
    setenv("LANGUAGE", "de_AT:de", 1);
    EXPECT_EQ(mobile::Utils::getLocaleWithRegion(), rt::String(u"de-AT"));
    unsetenv("LANGUAGE");
}

TEST_F(mobile_Utils, StorePageOpensTheReviewPageOfTheLookedUpApplication) {
    struct Seen : rt::Object {
        rt::Array<rt::String>* urls = new rt::Array<rt::String>();
    };
    auto* seen = new Seen();
    mobile::Store::LOOKUP_URL = u"https://store.test/lookup";
    mobile::Store::APP_URL = u"store-app://store.test";
    Device::setBundleInfo(u"CFBundleIdentifier", u"com.example.game");
    Device::openUrl = [seen](const rt::String& url) {
        seen->urls->push(url);
        return true;
    };
    struct Case {
        rt::String reply;
        rt::String opened;  // null: nothing opened
        const char* log;
    };
    const Case cases[] = {
        {u"{\"resultCount\":1,\"results\":[{\"trackId\":1234567}]}", u"store-app://store.test/app/id1234567?action=write-review",
         "Accessed URL store-app://store.test/app/id1234567?action=write-review"},
        {u"{\"resultCount\":0,\"results\":[]}", rt::String(), "Failed to open store page : cant find ID"},
        {u"not json", rt::String(), "Failed to open store page : cant find ID"},
        {rt::String(), rt::String(), "Failed to open store page : cant find ID"},  // the fetch failed
    };
    for (const Case& c : cases) {
        seen->urls->clear();
        rt::String reply = c.reply;
        auto* asked = new rt::Array<rt::String>();
        Device::fetchText = [reply, asked](const rt::String& url) {
            asked->push(url);
            return reply;
        };
        testing::internal::CaptureStderr();
        mobile::Store::openStorePage();
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
        ASSERT_EQ(asked->length(), 1);
        EXPECT_EQ((*asked)[0], rt::String(u"https://store.test/lookup?bundleId=com.example.game"));
        if (c.opened.isNull()) {
            EXPECT_TRUE(seen->urls->isEmpty());
        } else {
            ASSERT_EQ(seen->urls->length(), 1);
            EXPECT_EQ((*seen->urls)[0], c.opened);
        }
    }
    // An opening the system refuses is logged as such.
    Device::fetchText = [](const rt::String&) { return rt::String(u"{\"resultCount\":1,\"results\":[{\"trackId\":7}]}"); };
    Device::openUrl = [](const rt::String&) { return false; };
    testing::internal::CaptureStderr();
    mobile::Store::openStorePage();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Failed to open URL store-app://store.test/app/id7"),
              std::string::npos);
    mobile::Store::LOOKUP_URL = u"";
    mobile::Store::APP_URL = u"";
}
