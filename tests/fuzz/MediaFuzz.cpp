// Fuzz target of the engine's readers of sounds and textures, one picked by the input's first
// byte: WAV, Ogg Vorbis and MP3 sounds (opened, then decoded at the start, in the middle and at
// the end, and converted to another rate, format and channel count), and KTX textures. Each
// must end on any bytes and refuse damage with an rt::Error. A sound that opens has a sane
// description, and every decode fills exactly the buffer it was given.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <gc/gc.h>

#include "FuzzInput.h"
#include "gcore/fmt/ktx/Data.h"
#include "gcore/fmt/ktx/Reader.h"
#include "gcore/snd/Data.h"
#include "gcore/snd/Mp3Data.h"
#include "gcore/snd/OggData.h"
#include "gcore/snd/WavData.h"
#include "rt/BytesInput.h"
#include "rt/Error.h"
#include "rt/Gc.h"
#include "rt/Trace.h"

namespace {

enum Reader { Wav, Ogg, Mp3, Ktx, READERS };

// Decodes count frames from start into a buffer of just that size (at most 256 KB: a file may
// declare thousands of channels).
void decodeRun(gcore::snd::Data* d, rt::Int start, rt::Int count) {
    rt::Int bps = d->getBytesPerSample();
    if (bps > 0 && count > (256 << 10) / bps) count = (256 << 10) / bps;
    if (count <= 0) return;
    d->decode(rt::Bytes::alloc(count * bps), 0, start, count);
}

// Runs one step; a refusal of it does not stop the steps after it.
template <class F>
void step(F f) {
    try {
        f();
    } catch (const rt::Error&) {
    }
}

void sound(gcore::snd::Data* d) {
    if (d->samples < 0 || d->samplingRate <= 0 || d->channels <= 0 || d->getBytesPerSample() <= 0)
    {
        std::fprintf(stderr, "fuzz: a sound opened with %d frames at %d Hz, %d channels, %d bytes a frame\n", d->samples,
                     d->samplingRate, d->channels, d->getBytesPerSample());
        std::abort();
    }
    constexpr rt::Int RUN = 512;
    rt::Int n = d->samples;
    step([&] { decodeRun(d, 0, n < RUN ? n : RUN); });
    step([&] { decodeRun(d, n / 2, n - n / 2 < RUN ? n - n / 2 : RUN); });
    step([&] { decodeRun(d, n > 16 ? n - 16 : 0, 16); });
    // Frames past the end come out as silence.
    step([&] { decodeRun(d, n, 8); });
    step([&] {
        gcore::snd::Data* other =
            d->resample(d->samplingRate == 22050 ? 44100 : 22050, gcore::snd::SampleFormat::I16, d->channels == 1 ? 2 : 1);
        rt::Int m = other->samples;
        decodeRun(other, 0, m < RUN ? m : RUN);
    });
}

void read(Reader r, rt::Bytes* payload) {
    switch (r) {
        case Wav: sound(new gcore::snd::WavData(payload)); break;
        case Ogg: sound(new gcore::snd::OggData(payload)); break;
        case Mp3: sound(new gcore::snd::Mp3Data(payload)); break;
        case Ktx: {
            gcore::fmt::ktx::Data* k = (new gcore::fmt::ktx::Reader(new rt::BytesInput(payload)))->read();
            for (gcore::fmt::ktx::Mip* m : *k->mips)
                for (rt::Bytes* face : *m->faces)
                    if (!face || face->length() > payload->length()) fuzzinput::fail("a KTX level larger than its file");
            break;
        }
        case READERS: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzinput::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The Vorbis decoder's own memory is freed by a finalizer when its object is collected, and
    // its size does not push the collector to run: a collection now and then keeps it bounded.
    static int calls = 0;
    if (++calls % 2000 == 0) GC_gcollect();
    return fuzzinput::runPicked(data, size, READERS, [](int r, rt::Bytes* b) { read(static_cast<Reader>(r), b); });
}
