#include "gcore/snd/Mp3Data.h"

#include "gcore/fmt/mp3/Reader.h"
#include "rt/Error.h"

namespace gcore::snd {

Mp3Data::Mp3Data(const rt::Bytes* fileBytes) {
    gcore::fmt::mp3::MP3* mp3 = gcore::fmt::mp3::Reader::read(fileBytes);
    sampleFormat = SampleFormat::F32;
    samples = mp3->sampleCount;
    // Without a frame there is no rate or channel count to convert from.
    if (mp3->frames->isEmpty()) throw rt::Error(u"No MP3 frame found");
    gcore::fmt::mp3::FrameHeader* first = (*mp3->frames)[0]->header;
    samplingRate = first->samplingRate;
    channels = first->channelMode == gcore::fmt::mp3::ChannelMode::Mono ? 1 : 2;

    // Gapless playback: the encoder's tag in the first frame tells the delay it added at the
    // start and the padding at the end, two 12-bit numbers 21 bytes after "LAME".
    rt::Bytes* data = mp3->firstFrameData();
    for (rt::Int p = 0; p <= data->length() - 25; p++) {
        if (data->get(p) != 'L' || data->get(p + 1) != 'A' || data->get(p + 2) != 'M' || data->get(p + 3) != 'E')
            continue;
        rt::Int a = data->get(p + 21), b = data->get(p + 22), c = data->get(p + 23);
        rt::Int delay = (a << 4) | (b >> 4);
        rt::Int padding = ((b & 0x0F) << 8) | c;
        samples -= delay + padding + 1152;
        if (samples < 0) samples = 0;
        break;
    }
}

void Mp3Data::decodeBuffer(rt::Bytes*, rt::Int, rt::Int, rt::Int) {
    throw rt::Error(u"MP3 decoding is not available for this platform");
}

}  // namespace gcore::snd
