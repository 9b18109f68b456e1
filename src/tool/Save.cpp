#include "tool/Save.h"

#include <cstdint>
#include <cstring>

#include <cmath>

#include "Data.h"
#include "Main.h"
#include "Options.h"
#include "User.h"
#include "binser/Serializer.h"
#include "libs/GitVersion.h"
#include "pr/Game.h"
#include "rt/Digest.h"
#include "rt/Error.h"
#include "rt/Trace.h"
#include "rt/Zlib.h"
#include "tool/DLCId.h"
#include "tool/ErrorHandler.h"
#include "tool/File.h"
#include "tool/GameData.h"
#include "tool/ItemMetaManager.h"
#include "tool/LogUtils.h"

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

constexpr const char16_t* CHUNK_NAMES[] = {u"S_User",       u"S_Game",     u"S_UserAndGameData",
                                            u"S_Date",       u"S_Experimental", u"S_UsesMods",
                                            u"S_HaveLore",   u"S_VersionNumber", u"S_DLCMask"};
constexpr rt::Int CHUNK_KINDS = 9;
constexpr rt::Int VERSION_COMPARED_FROM = 20;  // the first 20 hex digits of a marker are not compared

rt::Int bit(SaveContent c) { return 1 << static_cast<rt::Int>(c); }
bool has(const SaveHeader* h, SaveContent c) { return (h->flags & bit(c)) != 0; }

rt::Bytes* float64Bytes(rt::Float v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    auto* b = rt::Bytes::alloc(8);
    for (rt::Int i = 0; i < 8; i++) b->set(i, static_cast<std::uint8_t>(bits >> (8 * i)));
    return b;
}

rt::Bytes* float32Bytes(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    auto* b = rt::Bytes::alloc(4);
    b->setInt32(0, static_cast<rt::Int>(bits));
    return b;
}

rt::Bytes* int32Bytes(rt::Int v) {
    auto* b = rt::Bytes::alloc(4);
    b->setInt32(0, v);
    return b;
}

rt::Float readFloat32(const rt::Bytes* b, rt::Int pos) {
    auto bits = static_cast<std::uint32_t>(b->getInt32(pos));
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// A blob whose roots are written in order.
rt::Bytes* blobOf(std::initializer_list<binser::Serializable*> roots) {
    auto* s = new binser::Serializer();
    s->beginSave();
    for (binser::Serializable* r : roots) s->addKnownRef(r);
    return s->endSave();
}

binser::Serializer* loaderAt(rt::Bytes* payload, rt::Int pos) {
    auto* s = new binser::Serializer();
    s->beginLoad(payload, pos);
    return s;
}

User* loadUserChunk(rt::Bytes* payload, const SaveHeader* header) {
    binser::Serializer* s = loaderAt(payload, Save::getPosition(payload, header, SaveContent::S_User));
    User* user = s->getRefOf<User>();
    s->endLoad();
    return user;
}

// The profile copy and the run data of the run-data chunk: the run data carries the copy.
GameData* loadRunDataChunk(rt::Bytes* payload, const SaveHeader* header) {
    binser::Serializer* s = loaderAt(payload, Save::getPosition(payload, header, SaveContent::S_UserAndGameData));
    User* copy = s->getRefOf<User>();
    GameData* data = s->getRefOf<GameData>();
    s->endLoad();
    if (!data) throw rt::Error(u"The run data chunk holds no run data");
    data->sUser = copy;
    return data;
}

bool debugSwitch(const char16_t* name) {
    Options* options = Main::ME ? Main::ME->options : nullptr;
    rt::DynRecord* debug = options ? options->debug : nullptr;
    if (!debug) return false;
    rt::Dyn v = debug->get(rt::String::fromUnits(name));
    return v.kind() == rt::Dyn::Kind::Bool && v.asBool();
}

rt::Bytes* payloadOf(const rt::Bytes* bytes, const SaveHeader* header) {
    return Save::uncompressPayload(bytes->sub(header->hsize, bytes->length() - header->hsize));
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

// -- writing --

void Save::save(User* user, bool noGame) { File::saveBytes(fileName(), genSave(user, noGame)); }

rt::Bytes* Save::genSave(User* user, bool noGame) {
    if (user->itemMeta && user->itemMeta->hasPermanentItem(u"HomKey")) HAS_SLOT_WITH_HOMUNCULUS = true;
    auto* chunks = new rt::Map<rt::Int, rt::Bytes*>();
    chunks->set(static_cast<rt::Int>(SaveContent::S_User), blobOf({user}));
    if (!noGame && user->mainGame) chunks->set(static_cast<rt::Int>(SaveContent::S_Game), blobOf({user->mainGame}));
    if (GameData* data = user->mainGameData) {
        User* copy = data->sUser ? data->sUser : user;
        chunks->set(static_cast<rt::Int>(SaveContent::S_UserAndGameData), blobOf({copy, data}));
    }
    chunks->set(static_cast<rt::Int>(SaveContent::S_Date), float64Bytes(std::floor(rt::Date::now().getTime() / 1000)));
    chunks->set(static_cast<rt::Int>(SaveContent::S_VersionNumber),
                float32Bytes(static_cast<float>(Main::GAME_VERSION)));
    rt::Int packs = 0;
    for (DLCId d : {DLCId::Emberwold, DLCId::Mirefang, DLCId::Quillspire, DLCId::TheBrinehold, DLCId::Purple})
        packs |= 1 << static_cast<rt::Int>(d);
    chunks->set(static_cast<rt::Int>(SaveContent::S_DLCMask), int32Bytes(packs));
    auto* header = new SaveHeader();
    header->version = VERSION;
    header->buildDate = libs::GitVersion::BUILD_DATE;
    rt::Bytes* payload = packChunks(chunks, header->flags);
    return packData(payload, header);
}

rt::Bytes* Save::packChunks(rt::Map<rt::Int, rt::Bytes*>* chunks, rt::Int& mask) {
    mask = bit(SaveContent::S_HaveLore);
    rt::Int total = 0;
    for (rt::Int i = 0; i < CHUNK_KINDS; i++) {
        if (!chunks->exists(i)) continue;
        if (!isDataChunk(static_cast<SaveContent>(i)))
            throw rt::Error(u"not a data chunk: " + rt::String::fromUnits(CHUNK_NAMES[i]));
        total += 4 + chunks->get(i)->length();
    }
    auto* payload = rt::Bytes::alloc(total);
    rt::Int pos = 0;
    for (rt::Int i = 0; i < CHUNK_KINDS; i++) {
        if (!chunks->exists(i)) continue;
        rt::Bytes* c = chunks->get(i);
        payload->setInt32(pos, c->length());
        payload->blit(pos + 4, c, 0, c->length());
        pos += 4 + c->length();
        mask |= 1 << i;
    }
    return payload;
}

void Save::syncGameData(User* user, GameData* data, pr::Game* game) {
    // A detached copy: the live profile and run data change during the level, the copy keeps
    // this moment.
    rt::Bytes* blob = blobOf({user, data});
    binser::Serializer* s = loaderAt(blob, 0);
    User* userCopy = s->getRefOf<User>();
    GameData* dataCopy = s->getRefOf<GameData>();
    s->endLoad();
    user->mainGameData = dataCopy;
    dataCopy->sUser = userCopy;
    // The copies took the ids of the originals: every object reached is numbered afresh.
    binser::Serializer::resetCounters();
    auto* renumber = new binser::Serializer();
    renumber->set_remapIds(true);
    renumber->beginSave();
    for (binser::Serializable* root :
         {static_cast<binser::Serializable*>(user), static_cast<binser::Serializable*>(game),
          static_cast<binser::Serializable*>(user->mainGameData), static_cast<binser::Serializable*>(userCopy)})
        if (root) renumber->addKnownRef(root);
    renumber->endSave();
    user->prepareSave();
    save(user, true);
}

// -- reading --

User* Save::readSave(rt::Bytes* bytes) {
    SaveHeader* header = readHeader(bytes);
    if (!header || !canUseSave(bytes, header)) return nullptr;
    rt::Bytes* payload = payloadOf(bytes, header);
    if (!payload || !shouldLoadUser(header)) return nullptr;
    bool runData = has(header, SaveContent::S_UserAndGameData) && shouldLoadGameData(header);
    if (has(header, SaveContent::S_Game) && shouldLoadGame(header)) {
        User* user = loadUserChunk(payload, header);
        binser::Serializer* s = loaderAt(payload, getPosition(payload, header, SaveContent::S_Game));
        pr::Game* game = s->getRefOf<pr::Game>();
        s->endLoad();
        user->mainGame = game;
        if (game) game->user = user;
        if (runData) user->mainGameData = loadRunDataChunk(payload, header);
        user->onReload();
        return user;
    }
    if (runData) {
        try {
            // The run resumes at the start of its main level, with the profile as it was then.
            GameData* data = loadRunDataChunk(payload, header);
            User* user = data->sUser;
            if (!user) throw rt::Error(u"The run data chunk holds no profile");
            data->sUser = nullptr;
            user->mainGameData = data;
            user->onReload();
            return user;
        } catch (const rt::Error& e) {
            ErrorHandler::reportError(e, true);
        }
    }
    User* user = loadUserChunk(payload, header);
    if (user) user->onReload();
    return user;
}

User* Save::tryLoad() {
    binser::Serializer::resetCounters();
    rt::Bytes* bytes = File::getBytes(fileName());
    if (!bytes) return nullptr;
    User* user = nullptr;
    try {
        user = readSave(bytes);
    } catch (const rt::Error& e) {
        // A file whose digest holds but whose objects do not read (edited by hand, written by a
        // faulty build): reported, then treated as unreadable rather than stopping the game.
        ErrorHandler::reportError(e, true);
    }
    if (!user) {
        // The title screen offers a new game over a slot it cannot read, and the next save would
        // replace the file for good: keep the player's bytes beside it first.
        File::saveBytes(fileName() + u".bak", bytes, true);
        LogUtils::logWarning(u"The save " + fileName() + u" could not be read; kept as " + fileName() + u".bak");
        return nullptr;
    }
    if (user->mainGameData && !(Data::level && Data::level->resolve(user->mainGameData->mainLevel, true))) {
        user->endMainGame();
        user->onReload();
    }
    return user;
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

// -- decisions on a header --

rt::Int Save::checkVersion(const SaveHeader* header) {
    if (!header || header->version.isNull() || header->version.length() == 0) return 1;
    rt::String mine = rt::String(VERSION).substring(VERSION_COMPARED_FROM, 40).toLowerCase();
    rt::String theirs = header->version.substring(VERSION_COMPARED_FROM, 40).toLowerCase();
    if (theirs < mine) return 1;
    if (mine < theirs) return -1;
    return 0;
}

bool Save::canUseSave(const rt::Bytes* bytes, const SaveHeader* header) {
    if (!bytes) return true;
    if (!header || checkVersion(header) < 0) return false;
    return !has(header, SaveContent::S_Experimental);
}

bool Save::canUseCurrent() {
    rt::String name = fileName();
    if (!File::exists(name)) return true;
    rt::Bytes* bytes = File::getBytes(name);
    return canUseSave(bytes, bytes ? readHeader(bytes) : nullptr);
}

bool Save::shouldLoadUser(const SaveHeader* header) {
    if (!header->buildDate.isNull() && header->buildDate < rt::String(MIN_BUILD_DATE_COMPAT)) return false;
    return checkVersion(header) >= 0;
}

bool Save::shouldLoadGame(const SaveHeader* header) {
    if (dbgNeverLoad()) return false;
    if (header->version == rt::String(VERSION)) return true;
    return dbgForceLoad();
}

bool Save::shouldLoadGameData(const SaveHeader* header) {
    if (!header->buildDate.isNull() && header->buildDate < rt::String(GAMEDATA_MIN_BUILD_DATE_COMPAT)) return false;
    if (checkVersion(header) < 0) return false;
    if (!has(header, SaveContent::S_UsesMods)) return true;
    return header->version == rt::String(VERSION);
}

bool Save::dbgNeverLoad() { return debugSwitch(u"neverLoadGame"); }

bool Save::dbgForceLoad() { return debugSwitch(u"forceLoad"); }

// -- slots --

bool Save::gameExists() {
    rt::String name = fileName();
    if (!File::exists(name)) return false;
    rt::Bytes* bytes = File::getBytes(name);
    SaveHeader* header = bytes ? readHeader(bytes) : nullptr;
    if (!header) return false;
    return (has(header, SaveContent::S_Game) && shouldLoadGame(header)) ||
           (has(header, SaveContent::S_UserAndGameData) && shouldLoadGameData(header));
}

rt::Array<SlotSummary*>* Save::listSlots(bool withProfiles) {
    auto* out = new rt::Array<SlotSummary*>();
    for (rt::Int i = 0; i < NUM_SLOTS; i++) {
        rt::String name = fileName(i);
        rt::Bytes* bytes = File::exists(name) ? File::getBytes(name) : nullptr;
        auto* slot = new SlotSummary();
        slot->index = i;
        slot->exists = bytes != nullptr;
        slot->header = bytes ? readHeader(bytes) : nullptr;
        slot->usable = canUseSave(bytes, slot->header);
        out->push(slot);
        if (!slot->header) continue;
        try {
            rt::Bytes* payload = payloadOf(bytes, slot->header);
            if (!payload) {
                slot->usable = false;
                continue;
            }
            if (has(slot->header, SaveContent::S_Date)) {
                rt::Float seconds = readFloat64(payload, getPosition(payload, slot->header, SaveContent::S_Date));
                slot->lastChange = rt::Date::fromTime(seconds * 1000);
            }
            if (has(slot->header, SaveContent::S_VersionNumber))
                slot->versionNumber =
                    readFloat32(payload, getPosition(payload, slot->header, SaveContent::S_VersionNumber));
            if (has(slot->header, SaveContent::S_DLCMask))
                slot->dlcMask = payload->getInt32(getPosition(payload, slot->header, SaveContent::S_DLCMask));
            if (withProfiles && has(slot->header, SaveContent::S_User) && shouldLoadUser(slot->header)) {
                slot->user = loadUserChunk(payload, slot->header);
                if (slot->user) slot->user->onReload();
            }
        } catch (const rt::Error&) {
            slot->loadError = true;
        }
    }
    return out;
}

bool Save::hasHomunculus() {
    if (HAS_SLOT_WITH_HOMUNCULUS) return *HAS_SLOT_WITH_HOMUNCULUS;
    HAS_SLOT_WITH_HOMUNCULUS = false;
    for (SlotSummary* slot : *listSlots(true))
        if (slot->user && slot->user->itemMeta && slot->user->itemMeta->hasPermanentItem(u"HomKey")) {
            HAS_SLOT_WITH_HOMUNCULUS = true;
            return true;
        }
    return false;
}

void Save::copy(rt::Int from, rt::Int to) {
    rt::Bytes* bytes = File::exists(fileName(from)) ? File::getBytes(fileName(from)) : nullptr;
    if (!bytes) {
        rt::Trace::write(u"Unable to copy save file");
        return;
    }
    File::saveBytes(fileName(to), bytes);
}

void Save::delete_(std::optional<rt::Int> slot) { File::delete_(fileName(slot)); }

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
