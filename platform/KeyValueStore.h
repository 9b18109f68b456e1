#pragma once
// The platform's cloud key-value store, on this platform a folder of the documents folder
// ("cloud/kv"): one file per key holding the value's bytes. Calls are made on the game thread and
// complete before they return.
//
// Other processes of the player (another copy of the game on the same account) change the same
// folder: those are the store's external changes. The store keeps what it last knew of every
// value (its size and modification time); synchronize compares the folder with that and tells the
// observers which keys changed behind its back, and when the stored values together pass the
// quota, that the quota is exceeded.
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace platform {

class KeyValueStore : public rt::Object {
public:
    // Why the observers are called, as the platform numbers the reasons.
    enum class ChangeReason : rt::Int { ServerChange = 0, InitialSyncChange = 1, QuotaViolationChange = 2, AccountChange = 3 };
    using Observer = rt::Fn<void(ChangeReason, rt::Array<rt::String>*)>;

    // Everything the store holds together, in bytes.
    static constexpr rt::Int QUOTA_BYTES = 1024 * 1024;

    // The default store, made on first use.
    static KeyValueStore* defaultStore();
    // Forgets the instance (tests: a new process).
    static void reset();

    // -- values --
    // Stores a copy of the bytes under the key; an empty or null key is refused with an error.
    void setData(const rt::String& key, const rt::Bytes* bytes);
    // A copy of the key's value; null when it has none.
    rt::Bytes* dataForKey(const rt::String& key);
    // Removes the key's value; a key without one is no error.
    void removeObjectForKey(const rt::String& key);
    // Every key of the store, in the folder's order.
    rt::Array<rt::String>* keys();

    // -- changes --
    // Adds an observer of the external changes.
    void addExternalChangeObserver(Observer observer);
    // Looks for changes made outside this process since the last look and reports them (a
    // first look reports the values it finds as the initial sync); then checks the quota.
    // Whether the store could be read.
    bool synchronize();

    // The store's folder: the documents folder + "/cloud/kv".
    static rt::String folder();
    // A key as a file name and back: keys of letters, digits, "-" and "_" stand as they are;
    // any other key is "=" followed by the base64url of its UTF-8 bytes.
    static rt::String fileOfKey(const rt::String& key);
    static rt::String keyOfFile(const rt::String& file);

    rt::Array<Observer>* observers = new rt::Array<Observer>();

private:
    // What the store knew of each file: "size/mtime"; null before the first look.
    rt::Map<rt::String, rt::String>* known = nullptr;
    void remember(const rt::String& file);
    void notify(ChangeReason reason, rt::Array<rt::String>* keys);
};

}  // namespace platform
