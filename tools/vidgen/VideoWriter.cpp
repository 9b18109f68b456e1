#include "vidgen/VideoWriter.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "gcore/Pixels.h"
#include "gfxgen/Canvas.h"
#include "rt/Error.h"
#include "rt/File.h"

namespace vidgen {

namespace {

// The native objects of one encoding, released together whatever happens.
struct Session {
    AVFormatContext* out = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    char path[32] = {};  // the muxer's file, removed with the session
    ~Session() {
        if (scaler) sws_freeContext(scaler);
        if (frame) av_frame_free(&frame);
        if (packet) av_packet_free(&packet);
        if (codec) avcodec_free_context(&codec);
        if (out) {
            if (out->pb) avio_closep(&out->pb);
            avformat_free_context(out);
        }
        if (path[0]) std::remove(path);
    }
};

void check(int r, const char* step) {
    if (r >= 0) return;
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(r, text, sizeof text);
    throw rt::Error(u"video: " + rt::String::fromUtf8(step) + u": " + rt::String::fromUtf8(text));
}

// Sends a picture (null: the end) and writes every packet the encoder gives back.
void drain(Session& s, AVStream* stream, AVFrame* picture) {
    check(avcodec_send_frame(s.codec, picture), "encoding");
    while (true) {
        int r = avcodec_receive_packet(s.codec, s.packet);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return;
        check(r, "encoding");
        av_packet_rescale_ts(s.packet, s.codec->time_base, stream->time_base);
        s.packet->stream_index = stream->index;
        check(av_interleaved_write_frame(s.out, s.packet), "writing");
    }
}

}  // namespace

rt::Bytes* VideoWriter::encode(rt::Array<gfxgen::Canvas*>* pictures, rt::Int fps) {
    if (!pictures || pictures->isEmpty()) throw rt::Error(u"video: no pictures");
    rt::Int w = (*pictures)[0]->width, h = (*pictures)[0]->height;
    if (w % 2 != 0 || h % 2 != 0) throw rt::Error(u"video: the picture size must be even");
    Session s;
    // The muxer writes to a file of its own, read back once finished and then removed.
    char* name = s.path;
    std::snprintf(name, sizeof s.path, "%s", "/tmp/vv-video-XXXXXX");
    int fd = mkstemp(name);
    if (fd < 0) {
        name[0] = 0;
        throw rt::Error(u"video: no temporary file");
    }
    ::close(fd);

    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) throw rt::Error(u"video: no MPEG-4 encoder");
    check(avformat_alloc_output_context2(&s.out, nullptr, "mp4", name), "container");
    AVStream* stream = avformat_new_stream(s.out, nullptr);
    if (!stream) throw rt::Error(u"video: no stream");
    s.codec = avcodec_alloc_context3(codec);
    s.codec->width = static_cast<int>(w);
    s.codec->height = static_cast<int>(h);
    s.codec->time_base = AVRational{1, static_cast<int>(fps)};
    s.codec->framerate = AVRational{static_cast<int>(fps), 1};
    s.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    s.codec->gop_size = static_cast<int>(pictures->length());
    s.codec->max_b_frames = 0;
    // Flat pictures: a coarse quantiser keeps the file small and still clean.
    s.codec->flags |= AV_CODEC_FLAG_QSCALE;
    s.codec->global_quality = FF_QP2LAMBDA * 16;
    // Same bytes on every run: no encoder identification or time stamps of the moment.
    s.codec->flags |= AV_CODEC_FLAG_BITEXACT;
    s.out->flags |= AVFMT_FLAG_BITEXACT;
    if (s.out->oformat->flags & AVFMT_GLOBALHEADER) s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(s.codec, codec, nullptr), "encoder");
    check(avcodec_parameters_from_context(stream->codecpar, s.codec), "stream");
    stream->time_base = s.codec->time_base;
    check(avio_open(&s.out->pb, name, AVIO_FLAG_WRITE), "file");
    check(avformat_write_header(s.out, nullptr), "header");

    s.frame = av_frame_alloc();
    s.packet = av_packet_alloc();
    s.frame->format = s.codec->pix_fmt;
    s.frame->width = s.codec->width;
    s.frame->height = s.codec->height;
    check(av_frame_get_buffer(s.frame, 0), "picture");
    s.scaler = sws_getContext(s.codec->width, s.codec->height, AV_PIX_FMT_RGBA, s.codec->width, s.codec->height,
                              AV_PIX_FMT_YUV420P, SWS_BILINEAR | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
    rt::Bytes* rgba = rt::Bytes::alloc(w * h * 4);
    for (rt::Int i = 0; i < pictures->length(); i++) {
        gfxgen::Canvas* c = (*pictures)[i];
        if (c->width != w || c->height != h) throw rt::Error(u"video: pictures differ in size");
        std::uint8_t* p = rgba->data();
        for (rt::Int y = 0; y < h; y++)
            for (rt::Int x = 0; x < w; x++, p += 4) {
                auto argb = static_cast<std::uint32_t>(c->get(x, y));
                p[0] = (argb >> 16) & 0xFF, p[1] = (argb >> 8) & 0xFF, p[2] = argb & 0xFF, p[3] = 0xFF;
            }
        check(av_frame_make_writable(s.frame), "picture");
        const uint8_t* src[4] = {rgba->data(), nullptr, nullptr, nullptr};
        int srcStride[4] = {static_cast<int>(w * 4), 0, 0, 0};
        sws_scale(s.scaler, src, srcStride, 0, static_cast<int>(h), s.frame->data, s.frame->linesize);
        s.frame->pts = i;
        drain(s, stream, s.frame);
    }
    drain(s, stream, nullptr);
    check(av_write_trailer(s.out), "trailer");
    avio_closep(&s.out->pb);
    return rt::File::getBytes(rt::String::fromUtf8(name));
}

}  // namespace vidgen
