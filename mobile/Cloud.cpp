#include "mobile/Cloud.h"

#include <cstdio>

#include "gcore/MainLoop.h"
#include "mobile/FS.h"
#include "platform/CloudKitManager.h"
#include "platform/KeyValueStore.h"
#include "sdl/Window.h"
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

// The record store's errors reach the game only as a log line.
void logError(platform::CloudError* e) { print(e->localizedDescription); }

// A list of keys as the platform logs one: "(\n    a,\n    b\n)".
rt::String describeKeys(rt::Array<rt::String>* keys) {
    rt::String out = u"(";
    for (rt::Int i = 0; i < keys->length(); i++) out += rt::String::fromUnits(i > 0 ? u",\n    " : u"\n    ") + (*keys)[i];
    return out + u"\n)";
}

// What the game window presents platform screens on: the first window, when there is one.
rt::Object* presentingRoot() {
    return sdl::Window::windows && sdl::Window::windows->length() > 0 ? (*sdl::Window::windows)[0] : nullptr;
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

}  // namespace

rt::String Cloud::folder() { return FS::getDocumentPath() + u"/cloud"; }

bool Cloud::init(rt::Fn<void(bool)> onReady, bool keyValueMode) {
    if (_initialized) return true;
    if (_initializing) return false;
    _initializing = true;
    // Both back ends are prepared together: the record store keeps the window's presenting
    // object, and the key-value store's external changes are logged from now on.
    platform::CloudKitManager::shared()->initCKMng(presentingRoot());
    platform::KeyValueStore::defaultStore()->addExternalChangeObserver(
        [](platform::KeyValueStore::ChangeReason reason, rt::Array<rt::String>* keys) {
            print(describeKeys(keys));
            if (reason == platform::KeyValueStore::ChangeReason::QuotaViolationChange)
                print(u"WARNING ! YOUR KVS STORAGE QUOTA IS EXCEEDED");
        });
    // The store's first look: what another copy of the game left there arrives as the initial
    // sync.
    platform::KeyValueStore::defaultStore()->synchronize();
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
    platform::CloudKitManager::shared()->checkAvaibility([onResult](bool available) {
        _isCloudStorageAvailable = available;
        if (onResult) onResult(available);
    });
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
        platform::CloudKitManager::shared()->save(
            key, bytes, recordType, [](const rt::String& k, rt::Bytes*) { print(u"Success to write " + k); },
            logError);
        return;
    }
    try {
        platform::KeyValueStore::defaultStore()->setData(key, bytes);
    } catch (const rt::Error& e) {
        // The store keeps its previous value; the local file is what counts on this device.
        print(u"Cloud save failed: " + e.message());
    }
    synchronize();
}

void Cloud::delete_(const rt::String& name, bool keyValueMode) {
    if (name.isNull() || name.length() == 0) return;
    rt::String key = encode(name);
    if (!keyValueMode) {
        platform::CloudKitManager::shared()->delete_(key);
        return;
    }
    try {
        platform::KeyValueStore::defaultStore()->removeObjectForKey(key);
    } catch (const rt::Error& e) {
        print(u"Cloud delete failed: " + e.message());
    }
}

void Cloud::synchronize() { platform::KeyValueStore::defaultStore()->synchronize(); }

void Cloud::getBytes(const rt::String& name, const rt::String& recordType,
                     rt::Fn<void(const rt::String&, rt::Bytes*)> onData, bool keyValueMode) {
    rt::String key = encode(name);
    if (keyValueMode) {
        rt::Bytes* bytes = platform::KeyValueStore::defaultStore()->dataForKey(key);
        onData(decode(key), bytes && bytes->length() > 0 ? bytes : nullptr);
        return;
    }
    // A record the store does not hold gives no answer at all.
    platform::CloudKitManager::shared()->fetchData(
        key, recordType, [onData](const rt::String& k, rt::Bytes* bytes) { onData(decode(k), bytes); }, logError);
}

void Cloud::getRecords(const rt::String& recordType, rt::Fn<void(rt::Array<rt::String>*)> onKeys, bool keyValueMode) {
    auto decodeAll = [](rt::Array<rt::String>* keys) {
        auto* names = new rt::Array<rt::String>();
        for (const rt::String& k : *keys) names->push(decode(k));
        return names;
    };
    if (keyValueMode) {
        onKeys(decodeAll(platform::KeyValueStore::defaultStore()->keys()));
        return;
    }
    platform::CloudKitManager::shared()->fetchKeys(
        recordType, [onKeys, decodeAll](rt::Array<rt::String>* keys) { onKeys(decodeAll(keys)); }, logError);
}

rt::Bytes* Cloud::readValue(const rt::String& name, bool keyValueMode, const rt::String& recordType) {
    if (name.isNull()) return nullptr;
    rt::String key = encode(name);
    if (keyValueMode) return platform::KeyValueStore::defaultStore()->dataForKey(key);
    rt::String path = platform::CloudKitManager::recordFolder(recordType, key) + u"/data";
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
    platform::KeyValueStore::reset();
    platform::CloudKitManager::reset();
    DISABLE_ENCODING = false;
    _initialized = _initializing = _isCloudStorageAvailable = false;
}

}  // namespace mobile
