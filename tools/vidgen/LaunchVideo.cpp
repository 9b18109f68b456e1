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

rt::Array<gfxgen::Canvas*>* LaunchVideo::pictures(const gfxgen::PixelFont* font, rt::Int width) {
    // The logo is drawn once and copied into each picture at its place; narrow shapes get a
    // narrower plate around the same name.
    rt::Int logoW = width - 20 < LOGO_W ? width - 20 : LOGO_W;
    auto* logo = new gfxgen::Canvas(logoW, LOGO_H);
    gfxgen::TitleAtlas::drawLogo(logo, font, 0, 0, logoW, LOGO_H);
    auto* out = new rt::Array<gfxgen::Canvas*>();
    rt::Int restY = (HEIGHT - LOGO_H) / 2 - 8, lx = (width - logoW) / 2;
    for (rt::Int f = 0; f < FRAMES; f++) {
        auto* c = new gfxgen::Canvas(width, HEIGHT);
        c->fill(0, 0, width, HEIGHT, STAGE);
        // Rises from below during the first half, then stays.
        rt::Int rise = f < FRAMES / 2 ? (FRAMES / 2 - f) * 12 : 0;
        for (rt::Int y = 0; y < LOGO_H; y++) {
            rt::Int ty = restY + rise + y;
            if (ty < 0 || ty >= HEIGHT) continue;
            for (rt::Int x = 0; x < logoW; x++) c->set(lx + x, ty, logo->get(x, y));
        }
        // The line under the logo grows from the middle once it has arrived.
        if (f >= FRAMES / 2) {
            rt::Int half = (f - FRAMES / 2 + 1) * (logoW / 2) / (FRAMES / 2);
            c->fill(width / 2 - half, restY + LOGO_H + 6, 2 * half, 2, gfxgen::TitleAtlas::LOGO_GOLD);
        }
        out->push(c);
    }
    return out;
}

rt::Array<rt::String>* LaunchVideo::encodings() {
    auto* out = new rt::Array<rt::String>();
    for (const char16_t* e : {u"4x3", u"4.3x3", u"4.6x3", u"16x10_2880", u"16x10_1440", u"16x9_1920", u"16x9_2560",
                              u"16x9_4096", u"16x9_5120", u"19.5x9"})
        out->push(rt::String::fromUnits(e));
    return out;
}

rt::String LaunchVideo::nameOf(const rt::String& encoding) { return u"LaunchAppleArcade_" + encoding + u".mp4"; }

rt::Int LaunchVideo::widthOf(const rt::String& encoding) {
    // "AxB" or "AxB_pixels": the shape A:B.
    rt::String shape = encoding.indexOf(u"_") >= 0 ? encoding.substring(0, encoding.indexOf(u"_")) : encoding;
    rt::Int x = shape.indexOf(u"x");
    double a = shape.substring(0, x).parseFloat(), b = shape.substr(x + 1).parseFloat();
    auto w = static_cast<rt::Int>(HEIGHT * a / b + 0.5);
    return w + (w % 2);
}

rt::Map<rt::String, rt::Bytes*>* LaunchVideo::files(const gfxgen::PixelFont* font) {
    // One encoding per width: shapes of one ratio share their bytes.
    auto* byWidth = new rt::Map<rt::Int, rt::Bytes*>();
    auto* out = new rt::Map<rt::String, rt::Bytes*>();
    for (const rt::String& e : *encodings()) {
        rt::Int w = widthOf(e);
        if (!byWidth->exists(w)) byWidth->set(w, VideoWriter::encode(pictures(font, w), FPS));
        out->set(nameOf(e), byWidth->get(w));
    }
    return out;
}

}  // namespace vidgen
