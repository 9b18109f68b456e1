#pragma once
// The platform's cloud store, on this platform a local folder under the documents folder: in the
// key-value mode each value is one file named by the URL-safe Base64 of its key; in the record
// mode each record is a file in a folder per record type. Nothing is reported back to writers.
#include "rt/Bytes.h"
#include "rt/String.h"

namespace mobile {

class Cloud {
public:
    // -- writing --
    // Stores the bytes as the key's value. The key-value mode refuses, with a printed message,
    // values of 1,000,000 bytes or more and empty keys.
    static void saveBytes(const rt::String& key, const rt::String& recordType, const rt::Bytes* bytes,
                          bool keyValueMode);
    // Removes the key's value; a key without one is no error. ("delete" is a C++ keyword.)
    static void delete_(const rt::String& key, bool keyValueMode);

    // -- reading (for the synchronisation and for tests) --
    // The key's value, or null when the store has none.
    static rt::Bytes* readValue(const rt::String& key, bool keyValueMode, const rt::String& recordType = u"save");
    // The folder the store lives in: the documents folder + "/cloud".
    static rt::String folder();

    // -- state --
    static bool _initialized;              // the cloud layer finished its start-up
    static bool _isCloudStorageAvailable;  // the platform reported cloud storage as usable
    static constexpr rt::Int MAX_KV_BYTES = 1000000;
};

}  // namespace mobile
