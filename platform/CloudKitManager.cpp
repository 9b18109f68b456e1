#include "platform/CloudKitManager.h"

#include <cstdio>

#include "gcore/MainLoop.h"
#include "mobile/FS.h"
#include "platform/KeyValueStore.h"
#include "rt/Error.h"
#include "rt/File.h"

namespace platform {

namespace {

CloudKitManager* instance = nullptr;

void log(const rt::String& line) { std::printf("%s\n", line.utf8()); }

// Runs f on the game thread at the next run of the main-loop queue, as the database's answers
// arrive.
void later(rt::Fn<void()> f) { gcore::MainLoop::delay(f, 0); }

}  // namespace

rt::String CloudError::descriptionOf(CKMngError kind) {
    switch (kind) {
        case CKMngError::keyCastFailed: return u"Can't cast record[\"key\"] to NSString";
        case CKMngError::dataCastFailed: return u"Can't cast record[\"data\"] to CKAsset";
        case CKMngError::dataReadFromAssetFailed: return u"Can't read NSData in CKAsset";
        case CKMngError::cantWriteTmpAsset: return u"Can't write temporary file for storing data of CKAsset";
        case CKMngError::recordTypeInvalidCharacters: return u"Record type contains invalid characters";
        case CKMngError::emptyKey: return u"Can't use an empty key for storing data with CK";
        case CKMngError::cantCreateRecordException: return u"Can't create record";
    }
    return rt::String::empty();
}

CloudKitManager* CloudKitManager::shared() {
    if (!instance) instance = new CloudKitManager();
    return instance;
}

void CloudKitManager::reset() { instance = nullptr; }

rt::String CloudKitManager::folder() { return mobile::FS::getDocumentPath() + u"/cloud/records"; }

rt::String CloudKitManager::recordFolder(const rt::String& type, const rt::String& key) {
    return folder() + u"/" + KeyValueStore::fileOfKey(type) + u"/" + KeyValueStore::fileOfKey(key);
}

bool CloudKitManager::hasInvalidTypeCharacters(const rt::String& type) {
    for (rt::Int i = 0; i < type.length(); i++) switch (type.charCodeAt(i)) {
            case u' ':
            case u'/':
            case u'-':
            case u'@':
            case u'\'':
            case u'`': return true;
            default: break;
        }
    return false;
}

void CloudKitManager::initCKMng(rt::Object* vc) { viewController = vc; }

void CloudKitManager::checkAvaibility(rt::Fn<void(bool)> statusHandler) {
    bool ok = true;
    try {
        rt::File::createDirectory(folder());
    } catch (const rt::Error&) {
        // No place for the database: the player has no account here.
        ok = false;
    }
    CloudKitManager* self = this;
    later([self, ok, statusHandler] {
        self->available = ok;
        if (statusHandler) statusHandler(ok);
    });
}

void CloudKitManager::save(const rt::String& key, const rt::Bytes* data, const rt::String& type,
                           rt::Fn<void(const rt::String&, rt::Bytes*)> completeHandler, ErrorHandler errorHandler) {
    if (key.isNull() || key.length() == 0) {
        errorHandler(new CloudError(CKMngError::emptyKey));
        return;
    }
    if (type.isNull() || hasInvalidTypeCharacters(type)) {
        errorHandler(new CloudError(CKMngError::recordTypeInvalidCharacters));
        return;
    }
    if (!data) rt::throwNull(u"Null bytes");
    rt::Bytes* copy = data->sub(0, data->length());
    // The record's data goes straight to its place (the file is replaced in one step): there is
    // no temporary asset to clean up afterwards.
    rt::String dir = recordFolder(type, key);
    try {
        rt::File::createDirectory(dir);
        rt::File::saveBytes(dir + u"/data", copy);
    } catch (const rt::Error&) {
        errorHandler(new CloudError(CKMngError::cantWriteTmpAsset));
        return;
    }
    later([key, copy, completeHandler] {
        if (completeHandler) completeHandler(key, copy);
    });
}

void CloudKitManager::fetchKeys(const rt::String& type, rt::Fn<void(rt::Array<rt::String>*)> completeHandler,
                                ErrorHandler errorHandler) {
    keys = new rt::Array<rt::String>();
    rt::String dir = folder() + u"/" + KeyValueStore::fileOfKey(type);
    auto* found = new rt::Array<rt::String>();
    CloudError* failure = nullptr;
    try {
        if (rt::File::isDirectory(dir))
            for (const rt::String& file : *rt::File::readDirectory(dir))
                if (!file.startsWith(u".") && rt::File::isDirectory(dir + u"/" + file))
                    found->push(KeyValueStore::keyOfFile(file));
    } catch (const rt::Error& e) {
        failure = new CloudError(std::nullopt, e.message());
    }
    CloudKitManager* self = this;
    rt::Array<rt::String>* collecting = keys;
    later([self, found, failure, collecting, completeHandler, errorHandler] {
        if (failure) {
            if (errorHandler) errorHandler(failure);
            return;
        }
        for (const rt::String& k : *found) collecting->push(k);
        if (completeHandler) completeHandler(self->keys);
    });
}

void CloudKitManager::fetchData(const rt::String& key, const rt::String& type,
                                rt::Fn<void(const rt::String&, rt::Bytes*)> completeHandler, ErrorHandler errorHandler) {
    if (key.isNull() || key.length() == 0) return;
    rt::String dir = recordFolder(type, key);
    // No matching record and no error: neither handler hears anything.
    if (!rt::File::isDirectory(dir)) return;
    rt::String asset = dir + u"/data";
    later([key, asset, completeHandler, errorHandler] {
        if (!rt::File::exists(asset)) {
            if (errorHandler) errorHandler(new CloudError(CKMngError::dataCastFailed));
            return;
        }
        rt::Bytes* bytes = nullptr;
        try {
            bytes = rt::File::getBytes(asset);
        } catch (const rt::Error&) {
            if (errorHandler) errorHandler(new CloudError(CKMngError::dataReadFromAssetFailed));
            return;
        }
        if (completeHandler) completeHandler(key, bytes);
    });
}

void CloudKitManager::delete_(const rt::String& key) {
    if (key.isNull() || key.length() == 0) return;
    rt::String file = KeyValueStore::fileOfKey(key);
    rt::String error;
    bool found = false;
    try {
        if (rt::File::isDirectory(folder()))
            for (const rt::String& type : *rt::File::readDirectory(folder())) {
                rt::String dir = folder() + u"/" + type + u"/" + file;
                if (!rt::File::isDirectory(dir)) continue;
                for (const rt::String& f : *rt::File::readDirectory(dir)) rt::File::deleteFile(dir + u"/" + f);
                rt::File::deleteDirectory(dir);
                found = true;
            }
        if (!found) error = u"Record not found: " + key;
    } catch (const rt::Error& e) {
        error = e.message();
    }
    later([key, error] { log(error.isNull() ? key + u" has been deleted from cloud" : error); });
}

}  // namespace platform
