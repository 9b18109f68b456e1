#include "sndgen/Synth.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace sndgen {

namespace {

// One channel: notes over equal parts of the sound, an envelope per note.
void renderChannel(const Recipe* r, rt::Array<rt::Float>* notes, rt::Int channel, rt::Bytes* out) {
    rt::Int frames = Synth::frameCount(r);
    rt::Int count = notes->isEmpty() ? 1 : notes->length();
    rt::Int per = frames / count;
    std::uint32_t noise = static_cast<std::uint32_t>(r->seed) * 2654435761u + 12345u + static_cast<std::uint32_t>(channel);
    rt::Float phase = 0;
    for (rt::Int i = 0; i < frames; i++) {
        rt::Int n = per > 0 ? i / per : 0;
        if (n >= count) n = count - 1;
        rt::Int local = i - n * per;
        rt::Int length = n == count - 1 ? frames - n * per : per;
        rt::Float t = static_cast<rt::Float>(local) / r->rate;
        rt::Float noteSeconds = static_cast<rt::Float>(length) / r->rate;
        rt::Float env = 1;
        if (r->attack > 0 && t < r->attack) env = t / r->attack;
        rt::Float tail = noteSeconds - t;
        if (r->release > 0 && tail < r->release) env = std::fmin(env, tail / r->release);
        rt::Float v = 0;
        if (r->wave == u"noise") {
            noise = noise * 1664525u + 1013904223u;
            v = static_cast<rt::Float>(noise >> 8) / 8388608.0 - 1;
        } else {
            rt::Float f = (*notes)[n] * std::pow(r->sweep, t / noteSeconds);
            phase += f / r->rate;
            phase -= std::floor(phase);
            if (r->wave == u"sine") v = std::sin(2 * std::numbers::pi * phase);
            else if (r->wave == u"square") v = phase < 0.5 ? 1 : -1;
            else v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        }
        rt::Float s = std::round(v * env * r->volume * 32767);
        if (s > 32767) s = 32767;
        if (s < -32768) s = -32768;
        rt::Int sample = static_cast<rt::Int>(s);
        rt::Int at = (i * r->channels + channel) * 2;
        out->set(at, static_cast<std::uint8_t>(sample & 0xFF));
        out->set(at + 1, static_cast<std::uint8_t>((sample >> 8) & 0xFF));
    }
}

}  // namespace

rt::Int Synth::frameCount(const Recipe* r) { return static_cast<rt::Int>(std::round(r->seconds * r->rate)); }

rt::Bytes* Synth::render(const Recipe* r) {
    rt::Bytes* out = rt::Bytes::alloc(frameCount(r) * r->channels * 2);
    renderChannel(r, r->notes, 0, out);
    if (r->channels == 2) renderChannel(r, r->rightNotes ? r->rightNotes : r->notes, 1, out);
    return out;
}

}  // namespace sndgen
