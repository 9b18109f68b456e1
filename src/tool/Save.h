#pragma once
// The save-file container of the player's slots: a 59-byte header (magic, format byte, SHA-1 of
// the whole file taken with its own field zeroed, version marker, build date, chunk mask) and the
// chunks, length-prefixed and zlib-compressed. So far: the slots' file names, the container's
// format (building a file around a payload, checking a header, finding a chunk) and the time a
// slot was written, which the cloud synchronisation compares.
#include <optional>

#include "rt/Bytes.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "tool/SaveContent.h"

namespace tool {

// What a valid header says.
class SaveHeader : public rt::Object {
public:
    rt::Int flags = 0;     // the chunk mask
    rt::String version;    // the version marker, 40 lower-case hex digits
    rt::String buildDate;  // "yyyy-mm-dd"
    rt::Int hsize = 0;     // header size: 59
};

class Save {
public:
    // -- slots --
    // "user_" + slot + ".dat"; without a slot the current one (the options' curSlot, 0 when
    // there are no options or no current slot).
    static rt::String fileName(std::optional<rt::Int> slot = std::nullopt);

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
    // The version marker this program writes (40 hex digits; written in two pieces so that it
    // is not taken for a message id).
    static constexpr char16_t VERSION[] = u"00005ca1ab1e0000"
                                          u"000000000000000300300000";
};

}  // namespace tool
