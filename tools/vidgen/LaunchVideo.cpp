#include "vidgen/LaunchVideo.h"

#include "gfxgen/Canvas.h"
#include "gfxgen/PixelFont.h"
#include "gfxgen/TitleAtlas.h"
#include "vidgen/VideoWriter.h"

namespace vidgen {

namespace {

constexpr rt::Int STAGE = static_cast<rt::Int>(0xFF121219u);
constexpr rt::Int LOGO_W = 300;
constexpr rt::Int LOGO_H = 120;

}  // namespace

rt::Array<gfxgen::Canvas*>* LaunchVideo::pictures(const gfxgen::PixelFont* font) {
    // The logo is drawn once and copied into each picture at its place.
    auto* logo = new gfxgen::Canvas(LOGO_W, LOGO_H);
    gfxgen::TitleAtlas::drawLogo(logo, font, 0, 0, LOGO_W, LOGO_H);
    auto* out = new rt::Array<gfxgen::Canvas*>();
    rt::Int restY = (HEIGHT - LOGO_H) / 2 - 8, lx = (WIDTH - LOGO_W) / 2;
    for (rt::Int f = 0; f < FRAMES; f++) {
        auto* c = new gfxgen::Canvas(WIDTH, HEIGHT);
        c->fill(0, 0, WIDTH, HEIGHT, STAGE);
        // Rises from below during the first half, then stays.
        rt::Int rise = f < FRAMES / 2 ? (FRAMES / 2 - f) * 12 : 0;
        for (rt::Int y = 0; y < LOGO_H; y++) {
            rt::Int ty = restY + rise + y;
            if (ty < 0 || ty >= HEIGHT) continue;
            for (rt::Int x = 0; x < LOGO_W; x++) c->set(lx + x, ty, logo->get(x, y));
        }
        // The line under the logo grows from the middle once it has arrived.
        if (f >= FRAMES / 2) {
            rt::Int half = (f - FRAMES / 2 + 1) * (LOGO_W / 2) / (FRAMES / 2);
            c->fill(WIDTH / 2 - half, restY + LOGO_H + 6, 2 * half, 2, gfxgen::TitleAtlas::LOGO_GOLD);
        }
        out->push(c);
    }
    return out;
}

rt::Array<rt::String>* LaunchVideo::names() {
    auto* out = new rt::Array<rt::String>();
    for (const char16_t* e : {u"4x3", u"4.3x3", u"4.6x3", u"16x10_2880", u"16x10_1440", u"16x9_1920", u"16x9_2560",
                              u"16x9_4096", u"16x9_5120", u"19.5x9"})
        out->push(u"LaunchAppleArcade_" + rt::String::fromUnits(e) + u".mp4");
    return out;
}

rt::Map<rt::String, rt::Bytes*>* LaunchVideo::files(const gfxgen::PixelFont* font) {
    rt::Bytes* video = VideoWriter::encode(pictures(font), FPS);
    auto* out = new rt::Map<rt::String, rt::Bytes*>();
    for (const rt::String& name : *names()) out->set(name, video);
    return out;
}

}  // namespace vidgen
