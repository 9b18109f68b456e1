#pragma once
// The platform's record store: named records of a type in the player's private database. On this
// platform the database is a folder of the documents folder ("cloud/records"): a record is a
// folder named by its key (as KeyValueStore names files) under its type's folder, and its "data"
// field is the file "data" inside it. Records are written straight into place, with no temporary
// file left anywhere. Every answer comes later, on the game thread (at the next run of the
// main-loop queue), as the database's do; refusals found before anything is written (an empty
// key, a bad type) are reported at once, on the calling thread.
#include <optional>

#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace platform {

// What went wrong with a record, as the store describes it.
enum class CKMngError : rt::Int {
    keyCastFailed,
    dataCastFailed,
    dataReadFromAssetFailed,
    cantWriteTmpAsset,
    recordTypeInvalidCharacters,
    emptyKey,
    cantCreateRecordException,
};

// An error handed to an operation's error handler: one of the store's own kinds, or a failure of
// the database underneath (kind empty), with the text to log.
class CloudError : public rt::Object {
public:
    CloudError(std::optional<CKMngError> kind, const rt::String& description) : kind(kind), localizedDescription(description) {}
    explicit CloudError(CKMngError kind) : kind(kind), localizedDescription(descriptionOf(kind)) {}
    // The description of a kind.
    static rt::String descriptionOf(CKMngError kind);

    std::optional<CKMngError> kind;
    rt::String localizedDescription;
};

class CloudKitManager : public rt::Object {
public:
    using ErrorHandler = rt::Fn<void(CloudError*)>;

    // The one instance, made on first use.
    static CloudKitManager* shared();
    // Forgets the instance (tests: a new process).
    static void reset();

    // Keeps the window's presenting object (the game's display root), for platform screens.
    void initCKMng(rt::Object* vc);
    // Whether the player has an account for the database: here, whether the documents folder
    // can hold it. The answer is stored in `available` and handed to statusHandler.
    void checkAvaibility(rt::Fn<void(bool)> statusHandler);
    // Saves the bytes as the "data" of the record named key, of the type; completeHandler gets
    // the key and the bytes. An empty key fails with emptyKey, a type holding a space, "/", "-",
    // "@", "'" or "`" with recordTypeInvalidCharacters, a record that cannot be written with
    // cantWriteTmpAsset.
    void save(const rt::String& key, const rt::Bytes* data, const rt::String& type,
              rt::Fn<void(const rt::String&, rt::Bytes*)> completeHandler, ErrorHandler errorHandler);
    // The names of the type's records; `keys` holds them too.
    void fetchKeys(const rt::String& type, rt::Fn<void(rt::Array<rt::String>*)> completeHandler, ErrorHandler errorHandler);
    // The record's data: completeHandler (key, bytes); a record without its data field gives
    // dataCastFailed, one whose data cannot be read dataReadFromAssetFailed; no record, no answer.
    void fetchData(const rt::String& key, const rt::String& type, rt::Fn<void(const rt::String&, rt::Bytes*)> completeHandler,
                   ErrorHandler errorHandler);
    // Deletes the record named key, whatever its type, then logs the outcome. ("delete" is a
    // C++ keyword.)
    void delete_(const rt::String& key);

    // The database's folder: the documents folder + "/cloud/records".
    static rt::String folder();
    // The folder of one record.
    static rt::String recordFolder(const rt::String& type, const rt::String& key);
    // Whether a record type holds a character the database refuses.
    static bool hasInvalidTypeCharacters(const rt::String& type);

    rt::Object* viewController = nullptr;
    std::optional<bool> available;
    rt::Array<rt::String>* keys = nullptr;  // the record names of the last fetchKeys
};

}  // namespace platform
