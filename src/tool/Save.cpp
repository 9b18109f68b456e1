#include "tool/Save.h"

#include <cstdint>
#include <cstring>

#include "Main.h"
#include "Options.h"
#include "rt/Digest.h"
#include "rt/Error.h"
#include "rt/Zlib.h"
#include "tool/ErrorHandler.h"

namespace tool {

namespace {

constexpr rt::Int DIGEST_AT = 5;
constexpr rt::Int DIGEST_SIZE = 20;
constexpr rt::Int VERSION_AT = 25;
constexpr rt::Int BUILD_DATE_AT = 45;
constexpr rt::Int BUILD_DATE_SIZE = 10;
constexpr rt::Int FLAGS_AT = 55;

rt::Bytes* hexToBytes(const rt::String& hex) {
    auto* b = rt::Bytes::alloc(hex.length() / 2);
    auto digit = [](rt::Int c) { return c <= u'9' ? c - u'0' : c - u'a' + 10; };
    for (rt::Int i = 0; i < b->length(); i++)
        b->set(i, static_cast<std::uint8_t>(digit(hex.charCodeAt(2 * i)) * 16 + digit(hex.charCodeAt(2 * i + 1))));
    return b;
}

rt::Float readFloat64(const rt::Bytes* b, rt::Int pos) {
    std::uint64_t bits = 0;
    for (rt::Int i = 7; i >= 0; i--) bits = (bits << 8) | b->get(pos + i);
    rt::Float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace

rt::String Save::fileName(std::optional<rt::Int> slot) {
    if (!slot) {
        Options* options = Main::ME ? Main::ME->options : nullptr;
        slot = options && options->curSlot ? *options->curSlot : 0;
    }
    return u"user_" + rt::String::ofInt(*slot) + u".dat";
}

rt::Bytes* Save::packData(const rt::Bytes* payload, const SaveHeader* header) {
    rt::Bytes* compressed = rt::Zlib::compress(payload, 9);
    rt::Bytes* version = hexToBytes(header->version);
    rt::Bytes* date = rt::Bytes::ofText(header->buildDate);
    auto* out = rt::Bytes::alloc(FLAGS_AT + 4 + compressed->length());
    out->setInt32(0, MAGIC_MOBILE);
    out->set(4, static_cast<std::uint8_t>(CURRENT_FORMAT));
    out->blit(VERSION_AT, version, 0, DIGEST_SIZE);
    out->blit(BUILD_DATE_AT, date, 0, date->length() < BUILD_DATE_SIZE ? date->length() : BUILD_DATE_SIZE);
    out->setInt32(FLAGS_AT, header->flags);
    out->blit(HEADER_SIZE, compressed, 0, compressed->length());
    out->blit(DIGEST_AT, rt::Digest::sha1(out), 0, DIGEST_SIZE);
    return out;
}

SaveHeader* Save::readHeader(const rt::Bytes* bytes) {
    if (!bytes) return nullptr;
    rt::Int magic = bytes->length() >= 4 ? bytes->getInt32(0) : 0;
    if (magic != HSIGN && magic != MAGIC_MOBILE) return nullptr;
    rt::Int format = bytes->length() >= 5 ? bytes->get(4) : 0;
    if (format != CURRENT_FORMAT && format != RETRO_FORMAT) return nullptr;
    if (bytes->length() < HEADER_SIZE) return nullptr;
    // The digest is taken with its own field zeroed, on a copy: the caller's bytes stay as read.
    rt::Bytes* zeroed = bytes->sub(0, bytes->length());
    zeroed->fill(DIGEST_AT, DIGEST_SIZE, 0);
    if (!rt::Digest::sha1(zeroed)->equals(bytes->sub(DIGEST_AT, DIGEST_SIZE))) return nullptr;
    auto* h = new SaveHeader();
    h->version = rt::Digest::hex(bytes->sub(VERSION_AT, DIGEST_SIZE));
    h->buildDate = bytes->sub(BUILD_DATE_AT, BUILD_DATE_SIZE)->toText();
    h->flags = bytes->getInt32(FLAGS_AT);
    h->hsize = HEADER_SIZE;
    return h;
}

bool Save::isDataChunk(SaveContent c) {
    switch (c) {
        case SaveContent::S_Experimental:
        case SaveContent::S_UsesMods:
        case SaveContent::S_HaveLore: return false;
        default: return true;
    }
}

rt::Int Save::getPosition(const rt::Bytes* payload, const SaveHeader* header, SaveContent c) {
    rt::Int pos = 0;
    for (rt::Int i = 0; i < static_cast<rt::Int>(c); i++) {
        auto k = static_cast<SaveContent>(i);
        if (!isDataChunk(k) || (header->flags & (1 << i)) == 0) continue;
        // A length word beyond the payload counts as an empty chunk.
        rt::Int len = pos >= 0 && pos + 4 <= payload->length() ? payload->getInt32(pos) : 0;
        pos += 4 + len;
    }
    return pos + 4;
}

rt::Bytes* Save::uncompressPayload(const rt::Bytes* bytes) {
    if (!bytes) return nullptr;
    try {
        return rt::Zlib::uncompress(bytes);
    } catch (const rt::Error& e) {
        // A payload that does not inflate is a damaged slot: nothing of it can be read.
        ErrorHandler::reportError(e, true);
        return nullptr;
    }
}

rt::Float Save::getLastChanged(const rt::Bytes* bytes) {
    SaveHeader* header = readHeader(bytes);
    if (!header || (header->flags & (1 << static_cast<rt::Int>(SaveContent::S_Date))) == 0) return -1;
    rt::Bytes* payload = uncompressPayload(bytes->sub(header->hsize, bytes->length() - header->hsize));
    if (!payload) return -1;
    rt::Int pos = getPosition(payload, header, SaveContent::S_Date);
    // A date chunk cut short by the payload's end has no time in it.
    if (pos < 0 || pos + 8 > payload->length()) return -1;
    return readFloat64(payload, pos);
}

}  // namespace tool
