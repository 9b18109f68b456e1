#include "libs/data/MoReader.h"

#include "rt/Error.h"

namespace libs::data {

namespace {
[[noreturn]] void eof() { throw rt::Error(u"Eof"); }
// A 32-bit word as an unsigned decimal number (a double holds every one exactly).
rt::String unsignedText(rt::UInt v) { return rt::String::ofFloat(static_cast<rt::Float>(v)); }
}  // namespace

const rt::Int MoReader::MAGIC = static_cast<rt::Int>(0x950412deu);
const rt::Int MoReader::MAGIC2 = static_cast<rt::Int>(0xde120495u);
bool MoReader::inited = false;
// A prime, so that (length XOR i) spreads over every entry whatever the string lengths.
const rt::Int MoReader::MASK_TABLE_SIZE = 509;
rt::Array<rt::Int>* MoReader::maskTable = nullptr;

MoReader::MoReader(const rt::Bytes* bytes) : data(bytes) { init(); }

void MoReader::init() {
    if (inited) return;
    buildMaskTable();
}

void MoReader::buildMaskTable() {
    // A fixed xorshift sequence: nothing random about it, so every run (and the packer) builds
    // the same table.
    auto* table = new rt::Array<rt::Int>();
    table->reserve(MASK_TABLE_SIZE);
    rt::UInt x = 0x2545F491u;
    for (rt::Int k = 0; k < MASK_TABLE_SIZE; k++) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        table->push(static_cast<rt::Int>((x >> 11) & 0xFF));
    }
    maskTable = table;
    inited = true;
}

rt::Map<rt::String, rt::String>* MoReader::parse() {
    pos = 0;
    bigEndian = false;
    rt::Int magic = readInt32();
    if (magic == MAGIC2) {
        bigEndian = true;
    } else if (magic != MAGIC) {
        throw rt::Error(rt::String(u"Bad MO file header : ") + unsignedText(static_cast<rt::UInt>(magic)));
    }
    rt::UInt revision = static_cast<rt::UInt>(readInt32());
    if (revision >= 2) throw rt::Error(rt::String(u"Bad MO file format revision : ") + unsignedText(revision));
    rt::Int count = readInt32();
    original_table_offset = readInt32();
    translated_table_offset = readInt32();
    hash_num_entries = readInt32();
    hash_offset = readInt32();

    auto* texts = new rt::Map<rt::String, rt::String>();
    for (rt::Int i = 0; i < count; i++) {
        rt::String original = getOriginalString(i);
        if (original.length() == 0) continue;
        rt::String translated = getTranslatedString(i);
        if (translated.length() == 0) continue;
        texts->set(original, translated);
    }
    return texts;
}

rt::String MoReader::getString(rt::Int offset) {
    seek(offset);
    rt::Int length = readInt32();
    rt::Int position = readInt32();
    seek(position);
    if (length < 0 || length > data->length() - pos) eof();
    rt::Bytes* bytes = data->sub(pos, length);
    pos += length;
    decrypt(bytes);
    return bytes->toText();
}

rt::String MoReader::getOriginalString(rt::Int i) { return getString(original_table_offset + 8 * i); }

rt::String MoReader::getTranslatedString(rt::Int i) { return getString(translated_table_offset + 8 * i); }

void MoReader::decrypt(rt::Bytes* bytes) {
    if (!inited) buildMaskTable();
    rt::Int length = bytes->length();
    std::uint8_t* p = bytes->data();
    for (rt::Int i = 0; i < length; i++) {
        rt::Int k = MASK_TABLE_SIZE == 0 ? 0 : static_cast<rt::Int>(static_cast<rt::UInt>(length ^ i) % static_cast<rt::UInt>(MASK_TABLE_SIZE));
        rt::Int mask = k < maskTable->length() ? (*maskTable)[k] : 0;
        p[i] = static_cast<std::uint8_t>(p[i] ^ (mask & 0xFF));
    }
}

rt::Int MoReader::readInt32() {
    if (pos < 0 || data->length() - pos < 4) eof();
    const std::uint8_t* p = data->data() + pos;
    pos += 4;
    rt::UInt v = bigEndian ? (rt::UInt(p[0]) << 24 | rt::UInt(p[1]) << 16 | rt::UInt(p[2]) << 8 | rt::UInt(p[3]))
                           : (rt::UInt(p[3]) << 24 | rt::UInt(p[2]) << 16 | rt::UInt(p[1]) << 8 | rt::UInt(p[0]));
    return static_cast<rt::Int>(v);
}

void MoReader::seek(rt::Int position) {
    rt::Int size = data->length();
    pos = position < 0 ? 0 : (position > size ? size : position);
}

}  // namespace libs::data
