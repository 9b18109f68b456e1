#pragma once
// The save-file container of the player's slots: a 59-byte header (magic, format byte, SHA-1 of
// the whole file taken with its own field zeroed, version marker, build date, chunk mask) and the
// chunks, length-prefixed and zlib-compressed. Seven slots, "user_<n>.dat" in the save
// directory. A slot holds the profile alone (between runs), the profile and the run data of the
// current main level's start (written at each main-level load), or a full save (the profile, the
// running main game and that run data, written at save points). A running game is restored only
// under the very version marker that wrote it; otherwise the run resumes at the start of its
// main level from the run data.
#include <optional>

#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Date.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "tool/SaveContent.h"

class User;
namespace pr {
class Game;
}

namespace tool {

class GameData;

// What a valid header says.
class SaveHeader : public rt::Object {
public:
    rt::Int flags = 0;     // the chunk mask
    rt::String version;    // the version marker, 40 lower-case hex digits
    rt::String buildDate;  // "yyyy-mm-dd"
    rt::Int hsize = 0;     // header size: 59
};

// What the save-slot screens show of one slot.
class SlotSummary : public rt::Object {
public:
    rt::Int index = 0;
    bool exists = false;  // the slot's file exists and could be read
    bool usable = false;
    SaveHeader* header = nullptr;              // null without a file or with an invalid header
    std::optional<rt::Date> lastChange;        // from the date chunk
    std::optional<rt::Float> versionNumber;    // from the version-number chunk
    std::optional<rt::Int> dlcMask;            // from the content-pack chunk
    User* user = nullptr;                      // the loaded profile, only when asked for
    bool loadError = false;                    // reading the chunks raised an error
};

class Save {
public:
    // -- slots --
    // "user_" + slot + ".dat"; without a slot the current one (the options' curSlot, 0 when
    // there are no options or no current slot).
    static rt::String fileName(std::optional<rt::Int> slot = std::nullopt);

    // -- writing --
    // Writes the current slot's file from the profile (without the game chunk when noGame).
    static void save(User* user, bool noGame);
    // The complete save file of the profile.
    static rt::Bytes* genSave(User* user, bool noGame);
    // The uncompressed payload of the chunks given by chunk position, in chunk order, each an
    // int32 length and its bytes; mask receives S_HaveLore plus the bit of every chunk written.
    // A flag-only kind fails with "not a data chunk: <name>".
    static rt::Bytes* packChunks(rt::Map<rt::Int, rt::Bytes*>* chunks, rt::Int& mask);
    // The write at each main-level load: the profile and a detached copy of the run data (with
    // a copy of the profile), without the game chunk.
    static void syncGameData(User* user, GameData* data, pr::Game* game);

    // -- reading --
    // The profile of the file with its run restored; null when the file cannot be used.
    static User* readSave(rt::Bytes* bytes);
    // Reads the current slot; a run whose main level is gone is ended.
    static User* tryLoad();

    // -- the container --
    // The complete file around an uncompressed payload (flags, version and build date from the
    // header; hsize is not written).
    static rt::Bytes* packData(const rt::Bytes* payload, const SaveHeader* header);
    // The header, or null for a wrong magic or format byte, a file shorter than its header or a
    // digest that does not match. The bytes are left as they were.
    static SaveHeader* readHeader(const rt::Bytes* bytes);
    // Whether the chunk kind holds data in the payload (the flags only mark the file).
    static bool isDataChunk(SaveContent c);
    // Where chunk c's content starts in the uncompressed payload; the caller checks c's bit.
    static rt::Int getPosition(const rt::Bytes* payload, const SaveHeader* header, SaveContent c);
    // The compressed payload inflated; null for null bytes, or (reported as a caught error with
    // the current slot attached) for bytes that do not inflate.
    static rt::Bytes* uncompressPayload(const rt::Bytes* bytes);

    // -- decisions on a header --
    // 1 when the save is older than this program or has no version, 0 when equal, -1 when newer
    // (the last 20 digits of the version markers decide).
    static rt::Int checkVersion(const SaveHeader* header);
    // No bytes: an empty slot, usable. Otherwise a valid header, not newer, not experimental.
    static bool canUseSave(const rt::Bytes* bytes, const SaveHeader* header);
    static bool canUseCurrent();
    static bool shouldLoadUser(const SaveHeader* header);
    static bool shouldLoadGame(const SaveHeader* header);
    static bool shouldLoadGameData(const SaveHeader* header);
    // The options' debug switches neverLoadGame and forceLoad; false without them.
    static bool dbgNeverLoad();
    static bool dbgForceLoad();

    // -- slots --
    // The current slot holds a run that can be resumed.
    static bool gameExists();
    // One summary per slot, with the profiles loaded when asked for.
    static rt::Array<SlotSummary*>* listSlots(bool withProfiles = false);
    // Some slot's profile owns the permanent item "HomKey". Computed once; a save of such a
    // profile sets it too.
    static bool hasHomunculus();
    static void copy(rt::Int from, rt::Int to);
    static void delete_(std::optional<rt::Int> slot = std::nullopt);

    // -- asking --
    // Seconds since 1970-01-01 UTC of the S_Date chunk, or -1 without bytes, a valid header, the
    // chunk or a payload that inflates.
    static rt::Float getLastChanged(const rt::Bytes* bytes);

    static constexpr rt::Int HSIGN = 0x1EABA15C;
    static constexpr rt::Int MAGIC_MOBILE = 0x20CAFE19;
    static constexpr rt::Int CURRENT_FORMAT = 2;
    static constexpr rt::Int RETRO_FORMAT = 1;
    static constexpr rt::Int NUM_SLOTS = 7;
    static constexpr rt::Int HEADER_SIZE = 59;
    static constexpr char16_t MIN_BUILD_DATE_COMPAT[] = u"2017-04-02";           // older: no profile
    static constexpr char16_t GAMEDATA_MIN_BUILD_DATE_COMPAT[] = u"2017-10-15";  // older: no run data
    // The build date of development builds' saves.
    static constexpr char16_t DEBUG_MAGIC_BUILD_DATE[] = u"2017-99-00";
    static inline std::optional<bool> HAS_SLOT_WITH_HOMUNCULUS;
    // The version marker this program writes (40 hex digits; written in two pieces so that it
    // is not taken for a message id).
    static constexpr char16_t VERSION[] = u"00005ca1ab1e0000"
                                          u"000000000000000300300000";
};

}  // namespace tool
