#include "mobile/Cloud.h"

#include <cstdio>

#include "gcore/MainLoop.h"
#include "mobile/FS.h"
#include "rt/Base64.h"
#include "rt/Error.h"
#include "rt/File.h"

namespace mobile {

bool Cloud::DISABLE_ENCODING = false;
bool Cloud::_initialized = false;
bool Cloud::_initializing = false;
bool Cloud::_isCloudStorageAvailable = false;

namespace {

void print(const rt::String& text) { std::printf("%s\n", text.utf8()); }

bool isKeyChar(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
}

// A key as a file name: keys made by encode are safe as they stand; any other key (names used
// unchanged) is stored under "=" and its own base64url, which no encoded key starts with.
rt::String fileOfKey(const rt::String& key) {
    bool safe = key.length() > 0;
    for (rt::Int i = 0; safe && i < key.length(); i++) safe = isKeyChar(key.charCodeAt(i));
    return safe ? key : u"=" + rt::Base64::encode(rt::Bytes::ofText(key), true);
}

rt::String keyOfFile(const rt::String& file) {
    if (!file.startsWith(u"=")) return file;
    try {
        return rt::Base64::decode(file.substring(1), true)->toText();
    } catch (const rt::Error&) {
        return file;
    }
}

rt::String storeFolder(bool keyValueMode, const rt::String& recordType) {
    return keyValueMode ? Cloud::folder() + u"/kv" : Cloud::folder() + u"/records/" + recordType;
}

rt::String pathOf(const rt::String& key, bool keyValueMode, const rt::String& recordType) {
    return storeFolder(keyValueMode, recordType) + u"/" + fileOfKey(key);
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isUtf8(const rt::Bytes* b) {
    const std::uint8_t* p = b->data();
    rt::Int n = b->length();
    for (rt::Int i = 0; i < n;) {
        std::uint8_t c = p[i];
        rt::Int more;
        std::uint32_t v;
        if (c < 0x80) {
            i++;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1, v = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2, v = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3, v = c & 0x07;
        } else {
            return false;
        }
        for (rt::Int k = 1; k <= more; k++) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) return false;
            v = (v << 6) | (p[i + k] & 0x3F);
        }
        if ((more == 2 && (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF))) || (more == 3 && (v < 0x10000 || v > 0x10FFFF)))
            return false;
        i += more + 1;
    }
    return true;
}

// The record store refuses what its database would (the description is what gets logged).
rt::String recordSaveError(const rt::String& key, const rt::String& recordType) {
    if (key.length() == 0) return u"Can't use an empty key for storing data with CK";
    for (char16_t c : {u' ', u'/', u'-', u'@', u'\'', u'`'})
        if (recordType.indexOf(rt::String::fromUnits(&c, 1)) >= 0) return u"Record type contains invalid characters";
    return rt::String();
}

}  // namespace

rt::String Cloud::folder() { return FS::getDocumentPath() + u"/cloud"; }

bool Cloud::init(rt::Fn<void(bool)> onReady, bool keyValueMode) {
    if (_initialized) return true;
    if (_initializing) return false;
    _initializing = true;
    // The local store needs no start: it reports success at once. Nothing outside this process
    // changes it, so there are no external changes to observe.
    bool started = true;
    _initializing = false;
    _initialized = started;
    checkCloudStorageAvailability(
        [onReady, started](bool) {
            if (onReady) onReady(started);
        },
        keyValueMode);
    return _initialized;
}

void Cloud::checkCloudStorageAvailability(rt::Fn<void(bool)> onResult, bool keyValueMode) {
    if (keyValueMode) {
        _isCloudStorageAvailable = true;
        if (onResult) onResult(true);
        return;
    }
    // The record store's account is the local folder, always there; the answer comes later, as
    // the platform's account status does.
    gcore::MainLoop::delay(
        [onResult] {
            _isCloudStorageAvailable = true;
            if (onResult) onResult(true);
        },
        0);
}

void Cloud::saveBytes(const rt::String& name, const rt::String& recordType, const rt::Bytes* bytes,
                      bool keyValueMode) {
    if (!bytes) rt::throwNull(u"Null bytes");
    if (keyValueMode && bytes->length() >= MAX_KV_BYTES) {
        print(u"YOU'RE TRYING TO SAVE MORE THAN 1MB DATA WITH KVS, YOU CAN'T DO THAT");
        return;
    }
    if (name.isNull()) rt::throwNull(u"Null name");
    if (name.length() == 0) {
        print(u"You're trying to save bytes without a name");
        return;
    }
    if (recordType.isNull()) rt::throwNull(u"Null record type");
    rt::String key = encode(name);
    if (!keyValueMode) {
        rt::String error = recordSaveError(key, recordType);
        if (!error.isNull()) {
            print(error);
            return;
        }
    }
    rt::String path = pathOf(key, keyValueMode, recordType);
    try {
        rt::File::createDirectory(path.substring(0, path.lastIndexOf(u"/")));
        rt::File::saveBytes(path, bytes);
    } catch (const rt::Error& e) {
        // The store keeps its previous value; the local file is what counts on this device.
        print(u"Cloud save failed: " + e.message());
    }
    synchronize();
}

void Cloud::delete_(const rt::String& name, bool keyValueMode) {
    if (name.isNull() || name.length() == 0) return;
    try {
        rt::File::deleteFile(pathOf(encode(name), keyValueMode, u"save"));
    } catch (const rt::Error&) {
        // No value under that key: nothing to remove.
    }
}

void Cloud::synchronize() {
    // The local store writes every value through at once: there is nothing left to send.
}

void Cloud::getBytes(const rt::String& name, const rt::String& recordType,
                     rt::Fn<void(const rt::String&, rt::Bytes*)> onData, bool keyValueMode) {
    rt::String key = encode(name);
    rt::Bytes* bytes = readValue(name, keyValueMode, recordType);
    if (keyValueMode) {
        onData(decode(key), bytes && bytes->length() > 0 ? bytes : nullptr);
        return;
    }
    // A record the store does not hold gives no answer at all.
    if (!bytes) return;
    gcore::MainLoop::delay([onData, key, bytes] { onData(decode(key), bytes); }, 0);
}

void Cloud::getRecords(const rt::String& recordType, rt::Fn<void(rt::Array<rt::String>*)> onKeys, bool keyValueMode) {
    auto* names = new rt::Array<rt::String>();
    rt::String dir = storeFolder(keyValueMode, recordType);
    if (rt::File::isDirectory(dir))
        for (const rt::String& file : *rt::File::readDirectory(dir)) {
            // A write cut short leaves its hidden temporary file beside the values: not a value.
            if (file.startsWith(u".")) continue;
            names->push(decode(keyOfFile(file)));
        }
    if (keyValueMode) {
        onKeys(names);
        return;
    }
    gcore::MainLoop::delay([onKeys, names] { onKeys(names); }, 0);
}

rt::Bytes* Cloud::readValue(const rt::String& name, bool keyValueMode, const rt::String& recordType) {
    if (name.isNull()) return nullptr;
    rt::String path = pathOf(encode(name), keyValueMode, recordType);
    if (!rt::File::exists(path)) return nullptr;
    try {
        return rt::File::getBytes(path);
    } catch (const rt::Error&) {
        return nullptr;
    }
}

rt::String Cloud::encode(const rt::String& name) {
    if (DISABLE_ENCODING) return name;
    return rt::Base64::encode(rt::Bytes::ofText(name), true);
}

rt::String Cloud::decode(const rt::String& key) {
    if (DISABLE_ENCODING) return key;
    try {
        rt::Bytes* b = rt::Base64::decode(key, true);
        return isUtf8(b) ? b->toText() : key;
    } catch (const rt::Error&) {
        return key;
    }
}

void Cloud::reset() {
    DISABLE_ENCODING = false;
    _initialized = _initializing = _isCloudStorageAvailable = false;
}

}  // namespace mobile
