// Writes the sound and texture target's seed corpus: the sample pack's WAV and Ogg sounds and
// KTX textures, and small MP3 files made here (the pack ships none): MPEG 1 layer III frame
// headers over silent frames, with and without an ID3 tag before them.
#include "SeedFiles.h"
#include "rt/Gc.h"

namespace {

enum Reader { Wav, Ogg, Mp3, Ktx };

rt::Bytes* mp3(int frames, bool mono, bool id3) {
    const int frameLength = 417, tag = id3 ? 30 : 0;  // 128 kbit/s at 44.1 kHz
    rt::Bytes* b = rt::Bytes::alloc(tag + frames * frameLength);
    if (id3) {
        const std::uint8_t head[10] = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
        for (int i = 0; i < 10; i++) b->set(i, head[i]);
    }
    for (int f = 0; f < frames; f++) {
        int at = tag + f * frameLength;
        b->set(at, 0xFF);
        b->set(at + 1, 0xFB);
        b->set(at + 2, 0x90);
        b->set(at + 3, mono ? 0xC0 : 0x00);
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    fuzzseeds::PackDirs d = fuzzseeds::packDirs(argc, argv);
    rt::init();
    fuzzseeds::seedFiles(d.corpus, Wav, d.pack, u"sfx", u".wav");
    fuzzseeds::seedFiles(d.corpus, Ogg, d.pack, u"sfx", u".ogg");
    fuzzseeds::seedFiles(d.corpus, Ogg, d.pack, u"music", u".ogg");
    fuzzseeds::seedFiles(d.corpus, Ktx, d.pack, u"", u".ktx");
    fuzzseeds::writeSeedFor(d.corpus, Mp3, "stereo.mp3", mp3(4, false, false));
    fuzzseeds::writeSeedFor(d.corpus, Mp3, "mono-id3.mp3", mp3(3, true, true));
    return 0;
}
