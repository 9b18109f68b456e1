#pragma once
// The platform's cloud store as the game uses it, over two back ends: the key-value store (the
// mode the game uses; platform::KeyValueStore) and records in a private database
// (platform::CloudKitManager). On this platform both are local folders under the documents
// folder's "cloud". Names are paths relative to the documents folder; the store knows each by its
// key, the base64url of the name's UTF-8 bytes. The key-value store answers at once, before the
// call returns; the record store answers later, on the game thread, and not at all for a record
// it does not hold; its errors are only logged. Once started, changes the key-value store finds
// made by another copy of the game are logged, and a store past its quota prints a warning.
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Fn.h"
#include "rt/String.h"

namespace mobile {

class Cloud {
public:
    // -- start-up --
    // Starts the back ends once and checks availability; onReady gets the start result. Answers
    // whether the layer is started (false while a start is under way).
    static bool init(rt::Fn<void(bool)> onReady = nullptr, bool keyValueMode = false);
    // Asks whether cloud storage is usable and stores the answer in _isCloudStorageAvailable.
    static void checkCloudStorageAvailability(rt::Fn<void(bool)> onResult = nullptr, bool keyValueMode = false);
    static bool isCloudStorageAvailable() { return _isCloudStorageAvailable; }

    // -- writing --
    // Stores the bytes as the name's value. The key-value mode refuses, with a printed message,
    // values of 1,000,000 bytes or more; both modes refuse an empty name. Null bytes or a null
    // name are null-access errors. Nothing is reported back.
    static void saveBytes(const rt::String& name, const rt::String& recordType, const rt::Bytes* bytes,
                          bool keyValueMode);
    // Removes the name's value; a name without one is no error. ("delete" is a C++ keyword.)
    static void delete_(const rt::String& name, bool keyValueMode);
    // Asks the key-value store to synchronise with the cloud.
    static void synchronize();

    // -- reading --
    // Calls onData(name, bytes) with the name's value, or with null when the key-value store
    // has none or an empty one.
    static void getBytes(const rt::String& name, const rt::String& recordType,
                         rt::Fn<void(const rt::String&, rt::Bytes*)> onData, bool keyValueMode);
    // Calls onKeys with the stored names: in the key-value mode every name of the store,
    // whatever type wrote it; in the record mode the names of the type's records.
    static void getRecords(const rt::String& recordType, rt::Fn<void(rt::Array<rt::String>*)> onKeys,
                           bool keyValueMode);
    // The name's value read at once, or null (tests and the synchronisation's checks).
    static rt::Bytes* readValue(const rt::String& name, bool keyValueMode, const rt::String& recordType = u"save");

    // -- keys --
    // The key of a name: base64url of its UTF-8 bytes without padding (the name itself when
    // DISABLE_ENCODING is set).
    static rt::String encode(const rt::String& name);
    // The name of a key; a key that is not base64url of UTF-8 text is its own name.
    static rt::String decode(const rt::String& key);

    // The folder the store lives in: the documents folder + "/cloud".
    static rt::String folder();
    // Back to the state of a new process (tests).
    static void reset();

    // -- state --
    static bool DISABLE_ENCODING;          // names are used as keys unchanged
    static bool _initialized;              // the cloud layer finished its start-up
    static bool _initializing;             // a start is under way
    static bool _isCloudStorageAvailable;  // the platform reported cloud storage as usable
    static constexpr rt::Int MAX_KV_BYTES = 1000000;
};

}  // namespace mobile
