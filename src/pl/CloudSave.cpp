#include "pl/CloudSave.h"

#include "mobile/Cloud.h"
#include "mobile/FS.h"
#include "mobile/Social.h"

namespace pl {

namespace {

bool cloudUsable() { return mobile::Social::isSignedIn && mobile::Cloud::_isCloudStorageAvailable; }

}  // namespace

rt::String CloudSave::simplifyPath(const rt::String& path) {
    return path.replace(mobile::FS::getDocumentPath() + u"/", rt::String::empty());
}

void CloudSave::saveBytes(const rt::String& path, const rt::Bytes* bytes) {
    if (cloudUsable()) mobile::Cloud::saveBytes(path, RECORD_TYPE, bytes, true);
}

void CloudSave::save(const rt::String& path, const rt::Bytes* bytes) { saveBytes(simplifyPath(path), bytes); }

void CloudSave::delete_(const rt::String& path) {
    if (cloudUsable()) mobile::Cloud::delete_(simplifyPath(path), true);
}

}  // namespace pl
