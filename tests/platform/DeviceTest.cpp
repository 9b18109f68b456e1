#include "platform/Device.h"

#include <gtest/gtest.h>

TEST(platform_Device, ModelNamesFromTheTableAndItsFallbacks) {
    struct Case {
        rt::String machine;
        rt::String model;
    };
    const Case cases[] = {
        {u"iPhone10,6", u"iPhone X"},
        {u"iPhone6,2", u"iPhone 5s"},
        {u"iPhone15,3", u"iPhone 14 Pro Max"},
        {u"iPad14,3-A", u"iPad Pro 6 (11\")"},
        {u"iPad6,4", u"iPad Pro (9.7\")"},
        {u"iPad13,2", u"iPad air 4"},
        {u"AppleTV11,1", u"Apple TV 4K 2"},
        {u"x86_64", u"Simulator"},
        {u"i386", u"Simulator"},
        {u"iPhone99,1", u"iPhone Unknown"},
        {u"iPad99,9", u"iPad Unknown"},
        {u"AppleTV99,1", u"Apple TV Unknown"},
        {u"Watch1,1", u"Unknown"},
        {u"iPod-AppleTV", u"iPod Touch Unknown"},  // the iPod test comes first
        {u"iphone10,6", u"Unknown"},              // case counts
    };
    for (const Case& c : cases) EXPECT_EQ(platform::Device::modelNameFor(c.machine), c.model) << c.machine.toStdString();
}

TEST(platform_Device, ADesktopIsNoSimulator) {
    platform::Device::modelOverride = rt::String();
    EXPECT_TRUE(platform::Device::machineIdentifier().startsWith(u"linux-"));
    EXPECT_EQ(platform::Device::getDeviceModelName(), rt::String(u"Unknown"));
    platform::Device::modelOverride = u"iPhone 6";
    EXPECT_EQ(platform::Device::getDeviceModelName(), rt::String(u"iPhone 6"));
    platform::Device::modelOverride = rt::String();
}

TEST(platform_Device, OnlyWebAddressesAreOpened) {
    for (const char16_t* url : {u"file:///etc/passwd", u"store-app://x/app/id1", u"javascript:alert(1)", u"", u"http"})
        EXPECT_FALSE(platform::Device::defaultOpenUrl(rt::String::fromUnits(url)));
}
