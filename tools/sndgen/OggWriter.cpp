// c-glue: the encoder's state lives in libvorbis and libogg structs on the stack; they hold no
// collected pointers and are cleared before returning.
#include "sndgen/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdint>

#include "rt/Error.h"

namespace sndgen {

namespace {

// Bytes written so far, doubling as they grow.
class Sink {
public:
    void append(const unsigned char* p, long n) {
        if (len + n > (buf ? buf->length() : 0)) {
            rt::Int cap = buf ? buf->length() : 4096;
            while (cap < len + n) cap *= 2;
            rt::Bytes* grown = rt::Bytes::alloc(cap);
            if (buf) grown->blit(0, buf, 0, len);
            buf = grown;
        }
        for (long i = 0; i < n; i++) buf->set(len + static_cast<rt::Int>(i), p[i]);
        len += static_cast<rt::Int>(n);
    }
    void page(const ogg_page& og) {
        append(og.header, og.header_len);
        append(og.body, og.body_len);
    }
    rt::Bytes* bytes() const { return buf->sub(0, len); }

private:
    rt::Bytes* buf = nullptr;
    rt::Int len = 0;
};

}  // namespace

rt::Bytes* OggWriter::write(const rt::Bytes* pcm16, rt::Int rate, rt::Int channels, rt::Float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, static_cast<float>(quality)) != 0) {
        vorbis_info_clear(&vi);
        throw rt::Error(u"sndgen: the Vorbis encoder refuses this rate and channel count");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "vevodo sndgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x56564F47);  // fixed serial: repeatable files

    Sink sink;
    ogg_page og;
    ogg_packet op;
    {
        ogg_packet header, comments, code;
        vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
        ogg_stream_packetin(&os, &header);
        ogg_stream_packetin(&os, &comments);
        ogg_stream_packetin(&os, &code);
        while (ogg_stream_flush(&os, &og) != 0) sink.page(og);
    }

    rt::Int frames = pcm16->length() / (2 * channels);
    const rt::Int chunk = 1024;
    rt::Int done = 0;
    bool eos = false;
    while (!eos) {
        rt::Int n = frames - done < chunk ? frames - done : chunk;
        if (n > 0) {
            float** in = vorbis_analysis_buffer(&vd, n);
            for (rt::Int i = 0; i < n; i++)
                for (rt::Int c = 0; c < channels; c++) {
                    rt::Int at = ((done + i) * channels + c) * 2;
                    auto s = static_cast<std::int16_t>(pcm16->get(at) | (pcm16->get(at + 1) << 8));
                    in[c][i] = s / 32768.0f;
                }
            vorbis_analysis_wrote(&vd, n);
            done += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);  // end of stream
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    sink.page(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return sink.bytes();
}

}  // namespace sndgen
