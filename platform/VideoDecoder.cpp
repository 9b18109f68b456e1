#include "platform/VideoDecoder.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "rt/Error.h"

namespace platform {

struct VideoDecoder::Native {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    double timeBase = 0;
    int64_t startPts = 0;  // the stream's first presentation time: time 0
    bool draining = false;  // the file is read to its end: what the decoder holds comes out now
    bool ended = false;

    ~Native() {
        if (scaler) sws_freeContext(scaler);
        if (frame) av_frame_free(&frame);
        if (packet) av_packet_free(&packet);
        if (codec) avcodec_free_context(&codec);
        if (format) avformat_close_input(&format);
    }
};

namespace {

rt::Error failure(const rt::String& path, const char* what, int code = 0) {
    rt::String reason = rt::String::fromUtf8(what);
    if (code < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(code, text, sizeof text);
        reason = reason + u": " + rt::String::fromUtf8(text);
    }
    return rt::Error(u"Cannot play " + path + u" (" + reason + u")");
}

}  // namespace

VideoDecoder* VideoDecoder::open(const rt::String& path) {
    auto* n = new Native();
    auto fail = [&](const char* what, int code = 0) {
        delete n;
        throw failure(path, what, code);
    };
    int r = avformat_open_input(&n->format, path.utf8(), nullptr, nullptr);
    if (r < 0) fail("cannot open the file", r);
    r = avformat_find_stream_info(n->format, nullptr);
    if (r < 0) fail("cannot read its streams", r);
    const AVCodec* codec = nullptr;
    n->stream = av_find_best_stream(n->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (n->stream < 0 || !codec) fail("no video stream it can decode", n->stream < 0 ? n->stream : 0);
    AVStream* st = n->format->streams[n->stream];
    n->codec = avcodec_alloc_context3(codec);
    if (!n->codec) fail("out of memory");
    r = avcodec_parameters_to_context(n->codec, st->codecpar);
    if (r >= 0) r = avcodec_open2(n->codec, codec, nullptr);
    if (r < 0) fail("cannot start its decoder", r);
    if (n->codec->width <= 0 || n->codec->height <= 0) fail("no picture size");
    n->frame = av_frame_alloc();
    n->packet = av_packet_alloc();
    if (!n->frame || !n->packet) fail("out of memory");
    n->timeBase = av_q2d(st->time_base);
    if (st->start_time != AV_NOPTS_VALUE) n->startPts = st->start_time;

    auto* d = new VideoDecoder();
    d->native = n;
    d->width = n->codec->width;
    d->height = n->codec->height;
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
        d->duration = st->duration * n->timeBase;
    else if (n->format->duration != AV_NOPTS_VALUE && n->format->duration > 0)
        d->duration = static_cast<double>(n->format->duration) / AV_TIME_BASE;
    AVRational rate = av_guess_frame_rate(n->format, st, nullptr);
    if (rate.num > 0 && rate.den > 0) d->frameRate = av_q2d(rate);
    d->pixels = rt::Bytes::alloc(d->width * d->height * 4);
    return d;
}

bool VideoDecoder::nextFrame() {
    Native* n = native;
    if (!n || n->ended) return false;
    while (true) {
        int r = avcodec_receive_frame(n->codec, n->frame);
        if (r == 0) break;
        if (r == AVERROR_EOF) {
            n->ended = true;
            return false;
        }
        if (r != AVERROR(EAGAIN)) {
            // A picture the decoder cannot make ends the video where it is.
            n->ended = true;
            return false;
        }
        if (n->draining) {
            n->ended = true;
            return false;
        }
        // Feed the decoder the next packet of the video stream; at the end of the file, flush it.
        while (true) {
            r = av_read_frame(n->format, n->packet);
            if (r < 0) {
                n->draining = true;
                avcodec_send_packet(n->codec, nullptr);
                break;
            }
            bool ours = n->packet->stream_index == n->stream;
            if (ours) r = avcodec_send_packet(n->codec, n->packet);
            av_packet_unref(n->packet);
            if (ours) break;
        }
    }
    // The picture as RGBA, converted at its own size.
    n->scaler = sws_getCachedContext(n->scaler, n->frame->width, n->frame->height,
                                     static_cast<AVPixelFormat>(n->frame->format), width, height, AV_PIX_FMT_RGBA,
                                     SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!n->scaler) {
        n->ended = true;
        return false;
    }
    uint8_t* dst[4] = {pixels->data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {static_cast<int>(width * 4), 0, 0, 0};
    sws_scale(n->scaler, n->frame->data, n->frame->linesize, 0, n->frame->height, dst, dstStride);
    int64_t pts = n->frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        time = frameRate > 0 ? framesDecoded / frameRate : 0;
    else
        time = (pts - n->startPts) * n->timeBase;
    av_frame_unref(n->frame);
    framesDecoded++;
    return true;
}

void VideoDecoder::close() {
    delete native;
    native = nullptr;
}

}  // namespace platform
