#pragma once
// The game's side of the cloud copies of its save directory: every written or deleted file of
// it is passed on to the platform's cloud store while the player is signed in to the game
// service and cloud storage is available; otherwise nothing happens. Each file is one value of
// the key-value store, known by its path relative to the documents folder ("save/" + name).
// When the title screen reaches its play menu, synchroniseCloud downloads every cloud copy,
// compares it with the local file and keeps the newer of the two on both sides.
#include "rt/Bytes.h"
#include "rt/Fn.h"
#include "rt/String.h"

namespace pl {

class CloudSave {
public:
    // -- mirroring --
    // The path without every occurrence of the documents folder + "/".
    static rt::String simplifyPath(const rt::String& path);
    // Uploads the bytes under an already relative path.
    static void saveBytes(const rt::String& path, const rt::Bytes* bytes);
    // Uploads the bytes under a full path.
    static void save(const rt::String& path, const rt::Bytes* bytes);
    // Removes the cloud copy of a full path. ("delete" is a C++ keyword.)
    static void delete_(const rt::String& path);

    // -- synchronising --
    // Which copy wins: 2 the cloud's, 1 the local one, 0 neither (equal times, or no copy at
    // all). Save slots compare the time of writing of their container, custom-game files their
    // JSON field "timestamp".
    static rt::Int isCloudSaveBetter(const rt::Bytes* cloud, const rt::Bytes* local, bool isSaveSlot);
    static void onCorruptedCloudSave(const rt::String& key);
    // Stores the value and, when it changed, tells onSyncChanged. Answers the value.
    static bool set_syncInProgress(bool value);
    // Keeps the newer copy of every synchronised file on both sides, then calls onDone (when
    // given). Does nothing (onDone included) unless the cloud layer is started, the player is
    // signed in, storage is available and no synchronisation runs.
    static void synchroniseCloud(rt::Fn<void()> onDone = nullptr);

    static constexpr char16_t RECORD_TYPE[] = u"save";

    // -- state --
    static bool syncInProgress;  // a synchronisation is running; change it through set_syncInProgress
    // A synchronisation replaced at least one local file; the slot lists refresh on it and set
    // it back to false.
    static bool syncOccured;
    // Called with the new value whenever syncInProgress changes; null does nothing.
    static rt::Fn<void(bool)> onSyncChanged;
    static rt::Int _countLoaded;  // answers handled in the running synchronisation

private:
    static void handleCloudFile(const rt::String& key, rt::Bytes* bytes);
};

}  // namespace pl
