#include "mobile/Cloud.h"

#include <cstdio>

#include "mobile/FS.h"
#include "rt/Base64.h"
#include "rt/Error.h"
#include "rt/File.h"

namespace mobile {

bool Cloud::_initialized = false;
bool Cloud::_isCloudStorageAvailable = false;

namespace {

rt::String pathOf(const rt::String& key, bool keyValueMode, const rt::String& recordType) {
    rt::String name = rt::Base64::encode(rt::Bytes::ofText(key), true);
    return keyValueMode ? Cloud::folder() + u"/kv/" + name : Cloud::folder() + u"/records/" + recordType + u"/" + name;
}

void print(const char* text) {
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
}

}  // namespace

rt::String Cloud::folder() { return FS::getDocumentPath() + u"/cloud"; }

void Cloud::saveBytes(const rt::String& key, const rt::String& recordType, const rt::Bytes* bytes, bool keyValueMode) {
    if (keyValueMode && bytes && bytes->length() >= MAX_KV_BYTES) {
        print("YOU'RE TRYING TO SAVE MORE THAN 1MB DATA WITH KVS, YOU CAN'T DO THAT");
        return;
    }
    if (key.isNull() || key.length() == 0) {
        print("You're trying to save bytes without a name");
        return;
    }
    if (!bytes) return;
    rt::String path = pathOf(key, keyValueMode, recordType);
    try {
        rt::File::createDirectory(path.substring(0, path.lastIndexOf(u"/")));
        rt::File::saveBytes(path, bytes);
    } catch (const rt::Error& e) {
        // The store keeps its previous value; the local file is what counts on this device.
        print((u"Cloud save failed: " + e.message()).utf8());
    }
}

void Cloud::delete_(const rt::String& key, bool keyValueMode) {
    if (key.isNull() || key.length() == 0) return;
    try {
        rt::File::deleteFile(pathOf(key, keyValueMode, u"save"));
    } catch (const rt::Error&) {
        // No value under that key: nothing to remove.
    }
}

rt::Bytes* Cloud::readValue(const rt::String& key, bool keyValueMode, const rt::String& recordType) {
    rt::String path = pathOf(key, keyValueMode, recordType);
    if (!rt::File::exists(path)) return nullptr;
    try {
        return rt::File::getBytes(path);
    } catch (const rt::Error&) {
        return nullptr;
    }
}

}  // namespace mobile
