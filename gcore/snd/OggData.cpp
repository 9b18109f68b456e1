// c-glue: the Vorbis decoder's state is a C struct; its own memory is freed by a finalizer
// when the collector frees the block that holds it.
#include "gcore/snd/OggData.h"

#include <gc/gc.h>
#include <vorbis/vorbisfile.h>

#include <cstring>

#include "rt/Error.h"
#include "rt/Gc.h"

namespace gcore::snd {

namespace {

// The decoder and the read cursor over the file bytes, in one collected block. The data
// pointer keeps the file's bytes alive as long as the decoder.
struct Reader {
    OggVorbis_File file;
    const std::uint8_t* data;
    long size;
    long pos;
};

size_t readCallback(void* dst, size_t size, size_t count, void* source) {
    Reader* r = static_cast<Reader*>(source);
    long want = static_cast<long>(size * count);
    long left = r->size - r->pos;
    if (want > left) want = left;
    if (want <= 0 || size == 0) return 0;
    std::memcpy(dst, r->data + r->pos, static_cast<size_t>(want));
    r->pos += want;
    return static_cast<size_t>(want) / size;
}

int seekCallback(void* source, ogg_int64_t offset, int whence) {
    Reader* r = static_cast<Reader*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : (whence == SEEK_CUR ? r->pos : r->size);
    ogg_int64_t to = base + offset;
    if (to < 0 || to > r->size) return -1;
    r->pos = static_cast<long>(to);
    return 0;
}

long tellCallback(void* source) { return static_cast<Reader*>(source)->pos; }

void closeReader(void* block, void*) { ov_clear(&static_cast<Reader*>(block)->file); }

Reader* openReader(const rt::Bytes* bytes) {
    Reader* r = static_cast<Reader*>(rt::gcAlloc(sizeof(Reader)));
    r->data = bytes->data();
    r->size = bytes->length();
    r->pos = 0;
    ov_callbacks callbacks = {readCallback, seekCallback, nullptr, tellCallback};
    if (ov_open_callbacks(r, &r->file, nullptr, 0, callbacks) != 0) throw rt::Error(u"Failed to decode OGG data");
    GC_register_finalizer_no_order(r, closeReader, nullptr, nullptr, nullptr);
    return r;
}

}  // namespace

OggData::OggData(const rt::Bytes* fileBytes) : bytes(fileBytes) {
    Reader* r = openReader(fileBytes);
    reader = r;
    vorbis_info* info = ov_info(&r->file, -1);
    ogg_int64_t total = ov_pcm_total(&r->file, -1);
    if (!info || total < 0) throw rt::Error(u"Failed to decode OGG data");
    samplingRate = static_cast<rt::Int>(info->rate);
    channels = info->channels;
    samples = total > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<rt::Int>(total);
    sampleFormat = SampleFormat::I16;
}

Data* OggData::resample(rt::Int rate, SampleFormat format, rt::Int toChannels) {
    if ((format == SampleFormat::UI8 || format == SampleFormat::I16) && rate == samplingRate && toChannels == channels) {
        if (format == sampleFormat) return this;
        OggData* d = new OggData(bytes);
        d->sampleFormat = format;
        return d;
    }
    return Data::resample(rate, format, toChannels);
}

void OggData::decodeBuffer(rt::Bytes* out, rt::Int outPos, rt::Int sampleStart, rt::Int sampleCount) {
    Reader* r = static_cast<Reader*>(reader);
    if (sampleStart != currentSample) {
        currentSample = sampleStart;
        if (ov_pcm_seek(&r->file, sampleStart) != 0) throw rt::Error(u"Invalid sample start");
    }
    if (sampleFormat != SampleFormat::UI8 && sampleFormat != SampleFormat::I16) throw rt::Error(u"assert");
    int word = sampleFormat == SampleFormat::UI8 ? 1 : 2;
    int sgned = sampleFormat == SampleFormat::UI8 ? 0 : 1;
    rt::Int want = sampleCount * getBytesPerSample();
    rt::Int pos = outPos;
    while (want > 0) {
        int bitstream = 0;
        long got = ov_read(&r->file, reinterpret_cast<char*>(out->data() + pos), want, 0, word, sgned, &bitstream);
        if (got < 0) throw rt::Error(u"Failed to decode OGG data");
        if (got == 0) {
            out->fill(pos, want, sampleFormat == SampleFormat::UI8 ? 128 : 0);
            break;
        }
        pos += static_cast<rt::Int>(got);
        want -= static_cast<rt::Int>(got);
    }
    currentSample += sampleCount;
}

}  // namespace gcore::snd
