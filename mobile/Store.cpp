#include "mobile/Store.h"

#include <cstdio>

#include "platform/Device.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Error.h"
#include "rt/Json.h"

namespace mobile {

namespace {

void log(const rt::String& text) {
    std::fprintf(stderr, "%s\n", text.utf8());
    std::fflush(stderr);
}

// The store's record of this application: the reply's JSON, or Null when it cannot be had.
rt::Dyn lookUp(const rt::String& bundleId) {
    if (bundleId.isNull() || Store::LOOKUP_URL.length() == 0 || !platform::Device::fetchText) return rt::Dyn();
    rt::String reply = platform::Device::fetchText(Store::LOOKUP_URL + u"?bundleId=" + bundleId);
    if (reply.isNull()) return rt::Dyn();
    try {
        return rt::Json::parse(reply);
    } catch (const rt::Error&) {
        return rt::Dyn();
    }
}

}  // namespace

// This build knows no store: both settings are empty until a build supplies them.
rt::String Store::LOOKUP_URL = u"";
rt::String Store::APP_URL = u"";

void Store::openStorePage() {
    rt::Dyn reply = lookUp(platform::Device::bundleInfo(u"CFBundleIdentifier"));
    rt::Dyn results = reply.kind() == rt::Dyn::Kind::Record ? reply.field(u"results") : rt::Dyn();
    rt::Dyn count = reply.kind() == rt::Dyn::Kind::Record ? reply.field(u"resultCount") : rt::Dyn();
    bool found = count.isNumber() && count.asFloat() != 0 && results.kind() == rt::Dyn::Kind::Array &&
                 !results.asArray()->isEmpty() && (*results.asArray())[0].kind() == rt::Dyn::Kind::Record;
    if (!found) {
        log(u"Failed to open store page : cant find ID");
        return;
    }
    rt::String trackId = (*results.asArray())[0].field(u"trackId").toString();
    rt::String url = APP_URL + u"/app/id" + trackId + u"?action=write-review";
    bool opened = platform::Device::openUrl ? platform::Device::openUrl(url) : platform::Device::defaultOpenUrl(url);
    log((opened ? rt::String(u"Accessed URL ") : rt::String(u"Failed to open URL ")) + url);
}

}  // namespace mobile
