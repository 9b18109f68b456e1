#include "platform/Device.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cstdlib>

#include "rt/Map.h"

extern char** environ;

namespace platform {

namespace {

struct ModelRow {
    const char16_t* machine;
    const char16_t* model;
};

// Hardware machine identifier -> model name. The names are compared exactly by their users
// (the high-DPI decision, the notch test), so they are kept letter for letter.
const ModelRow MODEL_TABLE[] = {
    {u"i386", u"Simulator"},
    {u"x86_64", u"Simulator"},
    {u"iPod7,1", u"iPod Touch"},
    {u"iPhone6,1", u"iPhone 5s"},
    {u"iPhone6,2", u"iPhone 5s"},
    {u"iPhone7,1", u"iPhone 6 Plus"},
    {u"iPhone7,2", u"iPhone 6"},
    {u"iPhone8,1", u"iPhone 6S"},
    {u"iPhone8,2", u"iPhone 6S Plus"},
    {u"iPhone8,4", u"iPhone SE"},
    {u"iPhone9,1", u"iPhone 7"},
    {u"iPhone9,3", u"iPhone 7"},
    {u"iPhone9,2", u"iPhone 7 Plus"},
    {u"iPhone9,4", u"iPhone 7 Plus"},
    {u"iPhone10,1", u"iPhone 8"},
    {u"iPhone10,4", u"iPhone 8"},
    {u"iPhone10,2", u"iPhone 8 Plus"},
    {u"iPhone10,5", u"iPhone 8 Plus"},
    {u"iPhone10,3", u"iPhone X"},
    {u"iPhone10,6", u"iPhone X"},
    {u"iPhone11,2", u"iPhone XS"},
    {u"iPhone11,4", u"iPhone XS Max"},
    {u"iPhone11,6", u"iPhone XS Max"},
    {u"iPhone11,8", u"iPhone XR"},
    {u"iPhone12,1", u"iPhone 11"},
    {u"iPhone12,3", u"iPhone 11 Pro"},
    {u"iPhone12,5", u"iPhone 11 Pro Max"},
    {u"iPhone12,8", u"iPhone SE 2nd Gen"},
    {u"iPhone13,1", u"iPhone 12 Mini"},
    {u"iPhone13,2", u"iPhone 12"},
    {u"iPhone13,3", u"iPhone 12 Pro"},
    {u"iPhone13,4", u"iPhone 12 Pro Max"},
    {u"iPhone14,2", u"iPhone 13 Pro"},
    {u"iPhone14,3", u"iPhone 13 Pro Max"},
    {u"iPhone14,4", u"iPhone 13 Mini"},
    {u"iPhone14,5", u"iPhone 13"},
    {u"iPhone14,6", u"iPhone SE 3rd Gen"},
    {u"iPhone14,7", u"iPhone 14"},
    {u"iPhone14,8", u"iPhone 14 Plus"},
    {u"iPhone15,2", u"iPhone 14 Pro"},
    {u"iPhone15,3", u"iPhone 14 Pro Max"},
    {u"iPad4,1", u"iPad Air"},
    {u"iPad4,2", u"iPad Air"},
    {u"iPad4,3", u"iPad Air"},
    {u"iPad4,4", u"iPad Mini 2"},
    {u"iPad4,5", u"iPad Mini 2"},
    {u"iPad4,6", u"iPad Mini 2"},
    {u"iPad4,7", u"iPad Mini 3"},
    {u"iPad4,8", u"iPad Mini 3"},
    {u"iPad4,9", u"iPad Mini 3"},
    {u"iPad5,1", u"iPad Mini 4"},
    {u"iPad5,2", u"iPad Mini 4"},
    {u"iPad5,3", u"iPad Air 2"},
    {u"iPad5,4", u"iPad Air 2"},
    {u"iPad6,3", u"iPad Pro (9.7\")"},
    {u"iPad6,4", u"iPad Pro (9.7\")"},
    {u"iPad6,7", u"iPad Pro (12.9\")"},
    {u"iPad6,8", u"iPad Pro (12.9\")"},
    {u"iPad6,11", u"iPad 5"},
    {u"iPad6,12", u"iPad 5"},
    {u"iPad7,1", u"iPad Pro 2 (12.9\")"},
    {u"iPad7,2", u"iPad Pro 2 (12.9\")"},
    {u"iPad7,3", u"iPad Pro 2 (10.5\")"},
    {u"iPad7,4", u"iPad Pro 2 (10.5\")"},
    {u"iPad7,5", u"iPad 6"},
    {u"iPad7,6", u"iPad 6"},
    {u"iPad7,11", u"iPad 7"},
    {u"iPad7,12", u"iPad 7"},
    {u"iPad8,1", u"iPad Pro 3"},
    {u"iPad8,2", u"iPad Pro 3"},
    {u"iPad8,3", u"iPad Pro 3"},
    {u"iPad8,4", u"iPad Pro 3"},
    {u"iPad8,5", u"iPad Pro 3"},
    {u"iPad8,6", u"iPad Pro 3"},
    {u"iPad8,7", u"iPad Pro 3"},
    {u"iPad8,8", u"iPad Pro 3"},
    {u"iPad8,9", u"iPad Pro 4"},
    {u"iPad8,10", u"iPad Pro 4"},
    {u"iPad8,11", u"iPad Pro 4"},
    {u"iPad8,12", u"iPad Pro 4"},
    {u"iPad11,1", u"iPad mini 5"},
    {u"iPad11,2", u"iPad mini 5"},
    {u"iPad11,3", u"iPad Air 3"},
    {u"iPad11,4", u"iPad Air 3"},
    {u"iPad11,6", u"iPad 8"},
    {u"iPad11,7", u"iPad 8"},
    {u"iPad13,1", u"iPad air 4"},
    {u"iPad13,2", u"iPad air 4"},
    {u"iPad13,4", u"iPad Pro 5 (11\")"},
    {u"iPad13,5", u"iPad Pro 5 (11\")"},
    {u"iPad13,6", u"iPad Pro 5 (11\")"},
    {u"iPad13,7", u"iPad Pro 5 (11\")"},
    {u"iPad13,8", u"iPad Pro 5 (12.9\")"},
    {u"iPad13,9", u"iPad Pro 5 (12.9\")"},
    {u"iPad13,10", u"iPad Pro 5 (12.9\")"},
    {u"iPad13,11", u"iPad Pro 5 (12.9\")"},
    {u"iPad13,16", u"iPad Air 5"},
    {u"iPad13,17", u"iPad Air 5"},
    {u"iPad13,18", u"iPad 10"},
    {u"iPad13,19", u"iPad 10"},
    {u"iPad14,3-A", u"iPad Pro 6 (11\")"},
    {u"iPad14,3-B", u"iPad Pro 6 (11\")"},
    {u"iPad14,4-A", u"iPad Pro 6 (11\")"},
    {u"iPad14,4-B", u"iPad Pro 6 (11\")"},
    {u"iPad14,5-A", u"iPad Pro 6 (12.9\")"},
    {u"iPad14,5-B", u"iPad Pro 6 (12.9\")"},
    {u"iPad14,6-A", u"iPad Pro 6 (12.9\")"},
    {u"iPad14,6-B", u"iPad Pro 6 (12.9\")"},
    {u"AppleTV1,1", u"Apple TV 1"},
    {u"AppleTV2,1", u"Apple TV 2"},
    {u"AppleTV3,1", u"Apple TV 3"},
    {u"AppleTV3,2", u"Apple TV 3"},
    {u"AppleTV5,3", u"Apple TV HD"},
    {u"AppleTV6,2", u"Apple TV 4K"},
    {u"AppleTV11,1", u"Apple TV 4K 2"},
};

// "fr_FR.UTF-8" -> "fr-FR"; "C", "POSIX" and empty values name no language.
rt::String languageTagOf(const char* value) {
    if (!value || !*value) return rt::String();
    rt::String v = rt::String::fromUtf8(value);
    rt::Int colon = v.indexOf(u":");
    if (colon >= 0) v = v.substr(0, colon);
    for (const char16_t* cut : {u".", u"@"}) {
        rt::Int at = v.indexOf(rt::String::fromUnits(cut));
        if (at >= 0) v = v.substr(0, at);
    }
    if (v.length() == 0 || v == rt::String(u"C") || v == rt::String(u"POSIX")) return rt::String();
    return v.replace(u"_", u"-");
}

}  // namespace

rt::Int Device::nativeWidth = 0;
rt::Int Device::nativeHeight = 0;
bool Device::hasWindowScene = true;
rt::Int Device::interfaceOrientation = 3;
double Device::safeAreaTop = 0;
double Device::safeAreaLeft = 0;
double Device::safeAreaRight = 0;
double Device::safeAreaBottom = 0;
rt::Int Device::osVersionMajor = 14;
rt::Fn<rt::String(const rt::String&)> Device::fetchText;
rt::Fn<bool(const rt::String&)> Device::openUrl;
rt::String Device::modelOverride;
rt::Map<rt::String, rt::String>* Device::info = nullptr;

rt::String Device::machineIdentifier() {
    struct utsname u {};
    if (uname(&u) != 0) return rt::String(u"linux");
    return rt::String(u"linux-") + rt::String::fromUtf8(u.machine);
}

rt::String Device::modelNameFor(const rt::String& machine) {
    for (const ModelRow& row : MODEL_TABLE)
        if (machine == rt::String::fromUnits(row.machine)) return rt::String::fromUnits(row.model);
    if (machine.contains(u"iPod")) return u"iPod Touch Unknown";
    if (machine.contains(u"iPad")) return u"iPad Unknown";
    if (machine.contains(u"iPhone")) return u"iPhone Unknown";
    if (machine.contains(u"AppleTV")) return u"Apple TV Unknown";
    return u"Unknown";
}

rt::String Device::getDeviceModelName() {
    if (!modelOverride.isNull()) return modelOverride;
    static rt::String cached;  // static data: the collector sees its buffer
    if (cached.isNull()) cached = modelNameFor(machineIdentifier());
    return cached;
}

rt::String Device::bundleInfo(const rt::String& key) { return info ? info->get(key) : rt::String(); }

void Device::setBundleInfo(const rt::String& key, const rt::String& value) {
    if (!info) info = new rt::Map<rt::String, rt::String>();
    if (value.isNull())
        info->remove(key);
    else
        info->set(key, value);
}

rt::String Device::preferredLanguage() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        rt::String tag = languageTagOf(std::getenv(name));
        if (!tag.isNull()) return tag;
    }
    return rt::String();
}

bool Device::defaultOpenUrl(const rt::String& url) {
    if (!url.startsWith(u"http://") && !url.startsWith(u"https://")) return false;
    const char* link = url.utf8();
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(link), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
