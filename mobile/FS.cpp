#include "mobile/FS.h"

#include <stdlib.h>

#include "rt/Error.h"
#include "rt/File.h"

namespace mobile {

namespace {

rt::String resourcePath;
rt::String documentPath;

rt::String env(const char* name) {
    const char* v = getenv(name);
    return (v && *v) ? rt::String::fromUtf8(v) : rt::String();
}

}  // namespace

rt::String FS::getResourcePath() {
    if (!resourcePath.isNull()) return resourcePath;
#ifdef VV_DEFAULT_RES_DIR
    return rt::String::fromUtf8(VV_DEFAULT_RES_DIR);
#else
    return rt::String();
#endif
}

rt::String FS::getDocumentPath() {
    if (documentPath.isNull()) {
        rt::String base = env("XDG_DATA_HOME");
        if (base.isNull()) {
            rt::String home = env("HOME");
            base = (home.isNull() ? rt::String(u".") : home) + u"/.local/share";
        }
        documentPath = base + u"/vevodo";
    }
    try {
        rt::File::createDirectory(documentPath);
    } catch (const rt::Error&) {
        // A folder that cannot be made shows up as the first save's error, with its reason.
    }
    return documentPath;
}

void FS::setResourcePath(const rt::String& path) { resourcePath = path; }

void FS::setDocumentPath(const rt::String& path) { documentPath = path; }

}  // namespace mobile
