#include "platform/KeyValueStore.h"

#include "mobile/FS.h"
#include "rt/Base64.h"
#include "rt/Error.h"
#include "rt/File.h"

namespace platform {

namespace {

KeyValueStore* instance = nullptr;

bool isKeyChar(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
}

// A write cut short leaves its hidden temporary file beside the values: not a value.
bool isValueFile(const rt::String& file) { return file.length() > 0 && !file.startsWith(u"."); }

rt::String stampOf(const rt::String& path) {
    rt::FileStat st = rt::File::stat(path);
    return rt::String::ofFloat(st.size) + u"/" + rt::String::ofFloat(st.mtime);
}

}  // namespace

KeyValueStore* KeyValueStore::defaultStore() {
    if (!instance) instance = new KeyValueStore();
    return instance;
}

void KeyValueStore::reset() { instance = nullptr; }

rt::String KeyValueStore::folder() { return mobile::FS::getDocumentPath() + u"/cloud/kv"; }

rt::String KeyValueStore::fileOfKey(const rt::String& key) {
    bool safe = key.length() > 0;
    for (rt::Int i = 0; safe && i < key.length(); i++) safe = isKeyChar(key.charCodeAt(i));
    return safe ? key : u"=" + rt::Base64::encode(rt::Bytes::ofText(key), true);
}

rt::String KeyValueStore::keyOfFile(const rt::String& file) {
    if (!file.startsWith(u"=")) return file;
    try {
        return rt::Base64::decode(file.substring(1), true)->toText();
    } catch (const rt::Error&) {
        return file;
    }
}

void KeyValueStore::setData(const rt::String& key, const rt::Bytes* bytes) {
    if (key.isNull() || key.length() == 0) throw rt::Error(u"The key-value store takes no empty key");
    if (!bytes) rt::throwNull(u"Null bytes");
    rt::File::createDirectory(folder());
    rt::String file = fileOfKey(key);
    rt::File::saveBytes(folder() + u"/" + file, bytes);
    remember(file);
}

rt::Bytes* KeyValueStore::dataForKey(const rt::String& key) {
    if (key.isNull() || key.length() == 0) return nullptr;
    rt::String path = folder() + u"/" + fileOfKey(key);
    if (!rt::File::exists(path)) return nullptr;
    try {
        return rt::File::getBytes(path);
    } catch (const rt::Error&) {
        return nullptr;
    }
}

void KeyValueStore::removeObjectForKey(const rt::String& key) {
    if (key.isNull() || key.length() == 0) return;
    rt::String file = fileOfKey(key);
    rt::String path = folder() + u"/" + file;
    if (rt::File::exists(path)) rt::File::deleteFile(path);
    if (known) known->remove(file);
}

rt::Array<rt::String>* KeyValueStore::keys() {
    auto* out = new rt::Array<rt::String>();
    if (!rt::File::isDirectory(folder())) return out;
    for (const rt::String& file : *rt::File::readDirectory(folder()))
        if (isValueFile(file)) out->push(keyOfFile(file));
    return out;
}

void KeyValueStore::addExternalChangeObserver(Observer observer) { observers->push(observer); }

void KeyValueStore::remember(const rt::String& file) {
    // The store's own write is no external change; before the first look everything found
    // counts as the initial sync anyway.
    if (!known) return;
    try {
        known->set(file, stampOf(folder() + u"/" + file));
    } catch (const rt::Error&) {
        known->remove(file);
    }
}

bool KeyValueStore::synchronize() {
    bool first = known == nullptr;
    auto* now = new rt::Map<rt::String, rt::String>();
    auto* changed = new rt::Array<rt::String>();
    rt::Float total = 0;
    try {
        if (rt::File::isDirectory(folder()))
            for (const rt::String& file : *rt::File::readDirectory(folder())) {
                if (!isValueFile(file)) continue;
                rt::String path = folder() + u"/" + file;
                now->set(file, stampOf(path));
                total += rt::File::stat(path).size;
                if (first || !known->exists(file) || known->get(file) != now->get(file)) changed->push(keyOfFile(file));
            }
    } catch (const rt::Error&) {
        return false;
    }
    if (!first)
        for (const auto& e : *known)
            if (!now->exists(e.key)) changed->push(keyOfFile(e.key));  // removed elsewhere
    known = now;
    if (changed->length() > 0) notify(first ? ChangeReason::InitialSyncChange : ChangeReason::ServerChange, changed);
    if (total > QUOTA_BYTES) notify(ChangeReason::QuotaViolationChange, keys());
    return true;
}

void KeyValueStore::notify(ChangeReason reason, rt::Array<rt::String>* changedKeys) {
    for (rt::Int i = 0; i < observers->length(); i++) (*observers)[i](reason, changedKeys);
}

}  // namespace platform
