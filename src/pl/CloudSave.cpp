#include "pl/CloudSave.h"

#include <exception>

#include "mobile/Cloud.h"
#include "mobile/FS.h"
#include "mobile/Social.h"
#include "rt/Dyn.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Json.h"
#include "rt/Regex.h"
#include "tool/File.h"
#include "tool/Save.h"
#include "tool/TraceUtils.h"

namespace pl {

bool CloudSave::syncInProgress = false;
bool CloudSave::syncOccured = false;
rt::Fn<void(bool)> CloudSave::onSyncChanged;
rt::Int CloudSave::_countLoaded = 0;

namespace {

bool cloudUsable() { return mobile::Social::isSignedIn && mobile::Cloud::_isCloudStorageAvailable; }

// The files that take part in the synchronisation, matched as whole keys.
bool matches(const char16_t* pattern, const rt::String& key) { return rt::Regex::create(rt::String::fromUnits(pattern))->match(key); }
bool isSaveSlot(const rt::String& key) { return matches(u"^save/user_[0-6]\\.dat$", key); }
bool isCustomGameFile(const rt::String& key) {
    return matches(u"^save/customGameData_[0-6]\\.json$", key) ||
           matches(u"^save/customGameData_[0-6]_customPreset_[1-5]\\.json$", key);
}

// A custom-game file's time: its "timestamp" field, 0 when the text is no JSON or has none.
rt::Float timestampOf(const rt::Bytes* bytes) {
    try {
        rt::Dyn d = rt::Json::parse(bytes->toText());
        if (d.kind() != rt::Dyn::Kind::Record) return 0;
        rt::Dyn t = d.field(u"timestamp");
        return t.isNumber() ? t.asFloat() : 0;
    } catch (const rt::Error&) {
        return 0;
    }
}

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

rt::Int CloudSave::isCloudSaveBetter(const rt::Bytes* cloud, const rt::Bytes* local, bool isSaveSlot) {
    bool hasLocal = local && local->length() > 0;
    if (!cloud || cloud->length() == 0) return hasLocal ? 1 : 0;
    if (!hasLocal) return 2;
    rt::Float cloudTime = isSaveSlot ? tool::Save::getLastChanged(cloud) : timestampOf(cloud);
    rt::Float localTime = isSaveSlot ? tool::Save::getLastChanged(local) : timestampOf(local);
    if (localTime < cloudTime) return 2;
    if (cloudTime < localTime) return 1;
    return 0;
}

void CloudSave::onCorruptedCloudSave(const rt::String& key) {
    tool::TraceUtils::trace(u"WARNING Detected corrupted cloudsave file [" + key + u"]");
}

bool CloudSave::set_syncInProgress(bool value) {
    if (value != syncInProgress) {
        syncInProgress = value;
        if (onSyncChanged) onSyncChanged(value);
    }
    return value;
}

void CloudSave::synchroniseCloud(rt::Fn<void()> onDone) {
    if (!mobile::Cloud::_initialized || !cloudUsable() || syncInProgress) return;
    set_syncInProgress(true);
    mobile::Cloud::getRecords(
        RECORD_TYPE,
        [onDone](rt::Array<rt::String>* keys) {
            if (keys->isEmpty()) {
                set_syncInProgress(false);
                if (onDone) onDone();
                return;
            }
            _countLoaded = 0;
            rt::Int total = keys->length();
            for (const rt::String& key : *keys) {
                mobile::Cloud::getBytes(
                    key, RECORD_TYPE,
                    [onDone, total](const rt::String& name, rt::Bytes* bytes) {
                        // Every answer is counted, whatever becomes of it: the count ends the
                        // synchronisation.
                        try {
                            handleCloudFile(name, bytes);
                        } catch (...) {
                            tool::TraceUtils::logWithException(std::current_exception(),
                                                               u"Could not synchronise cloud file " + name);
                        }
                        _countLoaded += 1;
                        if (_countLoaded == total) {
                            set_syncInProgress(false);
                            if (onDone) onDone();
                        }
                    },
                    true);
            }
        },
        true);
}

void CloudSave::handleCloudFile(const rt::String& key, rt::Bytes* bytes) {
    if (!bytes) {
        tool::TraceUtils::trace(u"WARNING Cloudsave file [" + key + u"] not downloaded properly");
        return;
    }
    if (key.contains(u"InputData") || key.contains(u"options")) return;
    bool slot = isSaveSlot(key);
    if (!slot && !isCustomGameFile(key)) {
        onCorruptedCloudSave(key);
        return;
    }
    rt::Bytes* local = nullptr;
    try {
        local = rt::File::getBytes(mobile::FS::getDocumentPath() + u"/" + key);
    } catch (const rt::Error&) {
        // Unreadable or missing: a non-empty cloud copy wins.
    }
    rt::String name = key.replace(u"save/", rt::String::empty());
    switch (isCloudSaveBetter(bytes, local, slot)) {
        case 2:
            tool::TraceUtils::trace(u"Cloud save is better than local version of " + name + u". Overwritting.");
            // Not sent back: it came from there.
            tool::File::saveBytes(name, bytes, true);
            syncOccured = true;
            break;
        case 1:
            tool::TraceUtils::trace(u"Local version of " + key + u" is more recent. Overwritting cloud.");
            saveBytes(key, local);
            break;
        default: break;
    }
}

}  // namespace pl
