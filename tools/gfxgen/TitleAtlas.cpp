#include "gfxgen/TitleAtlas.h"

#include <cmath>

#include "gfxgen/Canvas.h"
#include "gfxgen/PixelFont.h"

namespace gfxgen {

namespace {

constexpr rt::Int PAGE_WIDTH = 2048;
constexpr rt::Int W = TitleAtlas::SCENE_WIDTH;
constexpr rt::Int H = TitleAtlas::SCENE_HEIGHT;

rt::String num(rt::Int v) { return rt::String::ofInt(v); }

rt::Int argb(rt::Int a, rt::Int r, rt::Int g, rt::Int b) {
    return static_cast<rt::Int>((static_cast<std::uint32_t>(a) << 24) | (r << 16) | (g << 8) | b);
}

rt::Int mix(rt::Int c0, rt::Int c1, rt::Int i, rt::Int n) {
    auto ch = [&](rt::Int s) {
        rt::Int a = (static_cast<std::uint32_t>(c0) >> s) & 0xFF, b = (static_cast<std::uint32_t>(c1) >> s) & 0xFF;
        return a + (b - a) * i / (n > 0 ? n : 1);
    };
    return argb(ch(24), ch(16), ch(8), ch(0));
}

// A picture drawn into the rectangle (x, y, w, h) of the page for frame f.
using Draw = void (*)(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int f);

struct Picture {
    const char16_t* name;
    rt::Int frames;
    rt::Int w, h;
    Draw draw;
};

// Disc of radius r (doubles, so large shapes stay exact).
void disc(Canvas* c, rt::Int cx, rt::Int cy, rt::Int r, rt::Int colour) {
    for (rt::Int j = -r; j <= r; j++)
        for (rt::Int i = -r; i <= r; i++)
            if (i * i + j * j <= r * r) c->set(cx + i, cy + j, colour);
}

// A pine tree: a triangle of apex (cx, top) and base width bw on row bottom, with a trunk.
void pine(Canvas* c, rt::Int cx, rt::Int top, rt::Int bottom, rt::Int bw, rt::Int colour) {
    rt::Int hgt = bottom - top;
    for (rt::Int j = 0; j < hgt; j++) {
        rt::Int half = bw * j / (2 * (hgt > 0 ? hgt : 1));
        c->fill(cx - half, top + j, 2 * half + 1, 1, colour);
    }
}

// Columns from row base - height(x) down to the rectangle's bottom.
void ridge(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int colour, double base, double amp,
           double period, double phase) {
    for (rt::Int i = 0; i < w; i++) {
        auto top = static_cast<rt::Int>(base - amp * std::sin(i / period + phase) - 0.5 * amp * std::sin(i / (period * 0.37)));
        if (top < 0) top = 0;
        if (top < h) c->fill(x + i, y + top, 1, h - top, colour);
    }
}

// -- the classic landscape --

void classicSky(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) {
    constexpr rt::Int SEA = 431;
    for (rt::Int j = 0; j < SEA; j++) c->fill(x, y + j, w, 1, mix(argb(255, 0xC8, 0x60, 0x38), argb(255, 0xF8, 0xD0, 0x88), j, SEA));
    disc(c, x + 600, y + 400, 48, argb(255, 0xFF, 0xF0, 0xC0));
    ridge(c, x, y, w, SEA, argb(255, 0x9A, 0x58, 0x50), 400, 18, 70, 0.5);
    for (rt::Int j = SEA; j < h; j++) c->fill(x, y + j, w, 1, mix(argb(255, 0x50, 0x60, 0x80), argb(255, 0x20, 0x30, 0x50), j - SEA, h - SEA));
}

void classicLand(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) {
    ridge(c, x, y, w, h, argb(255, 0x3A, 0x24, 0x18), h - 40, 16, 90, 0);
    // The trunk that carries the foliage, up to the top of the picture.
    c->fill(x + 540, y, 12, h, argb(255, 0x2A, 0x18, 0x10));
}

void leaves(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) {
    const rt::Int green = argb(255, 0x4A, 0x5A, 0x20), dark = argb(255, 0x2E, 0x3A, 0x14);
    c->ellipse(x, y + h / 4, w / 2, h / 2, dark);
    c->ellipse(x + w / 3, y, w / 2, h / 2, green);
    c->ellipse(x + w / 2, y + h / 3, w / 2, h * 2 / 3, green);
}

void boat(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) {
    rt::Int hull = h / 4;
    for (rt::Int j = 0; j < hull; j++) c->fill(x + j, y + h - hull + j, w - 2 * j, 1, argb(255, 0x40, 0x24, 0x14));
    c->fill(x + w / 2, y, 2, h - hull, argb(255, 0x30, 0x20, 0x10));
    for (rt::Int j = 0; j < h - hull - 4; j++) c->fill(x + w / 2 + 3, y + 2 + j, j / 2 + 1, 1, argb(255, 0xF0, 0xE8, 0xD8));
}

void grass(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int f, rt::Int colour) {
    for (rt::Int b = 0; b < 4; b++) {
        rt::Int bx = x + 1 + b * (w - 2) / 4, top = y + (b * 5 + f * 3) % (h / 2);
        c->fill(bx, top, 2, y + h - top, colour);
    }
}

void classicGrass(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int f) {
    grass(c, x, y, w, h, f, argb(255, 0x5A, 0x40, 0x1C));
}

// -- the licensed pack's night scene --

void nightSky(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) {
    for (rt::Int j = 0; j < h; j++) c->fill(x, y + j, w, 1, mix(argb(255, 0x08, 0x0C, 0x24), argb(255, 0x30, 0x20, 0x48), j, h));
    disc(c, x + 640, y + 90, 30, argb(255, 0xE8, 0xE0, 0xD0));
}

void clouds(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int colour) {
    for (rt::Int k = 0; k < 8; k++) c->ellipse(x + k * w / 8 - 20 + (k % 2) * 10, y + (k % 3) * h / 6, w / 6, h / 2, colour);
}
void clouds1(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) { clouds(c, x, y + h / 3, w, h * 2 / 3, argb(200, 0x40, 0x38, 0x60)); }
void clouds2(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) { clouds(c, x, y + h / 3, w, h * 2 / 3, argb(220, 0x2A, 0x24, 0x44)); }
void clouds3(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) { clouds(c, x, y, w, h, argb(160, 0x50, 0x48, 0x70)); }

void mountain(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) {
    ridge(c, x, y, w, h, argb(255, 0x24, 0x1A, 0x36), 140, 90, 130, 1.2);
}

void castle(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) {
    const rt::Int stone = argb(255, 0x14, 0x10, 0x1E);
    c->fill(x + w / 6, y + h / 3, w * 2 / 3, h * 2 / 3, stone);
    for (rt::Int t = 0; t < 3; t++) {
        rt::Int tx = x + t * (w - 40) / 2, top = y + (t == 2 ? 0 : t == 1 ? h / 8 : h / 5);
        c->fill(tx, top + 20, 40, y + h - top - 20, stone);
        pine(c, tx + 20, top, top + 20, 44, stone);
    }
}

void pineRow(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int colour, rt::Int spacing) {
    for (rt::Int k = 0; k * spacing < w; k++) {
        rt::Int top = (k * 37) % (h / 3);
        pine(c, x + k * spacing + spacing / 2, y + top, y + h, spacing * 3 / 2, colour);
    }
}
void pineBack(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) { pineRow(c, x, y, w, h, argb(255, 0x20, 0x24, 0x40), 28); }
void pine5(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) { pineRow(c, x, y, w, h, argb(255, 0x18, 0x1C, 0x34), 40); }
void pine4(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) { pineRow(c, x, y, w, h, argb(255, 0x12, 0x16, 0x2A), 52); }
void pine3(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) { pineRow(c, x, y, w, h, argb(255, 0x0E, 0x10, 0x20), 70); }
void pineSingle(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) {
    c->fill(x + w / 2 - 4, y + h * 3 / 4, 8, h / 4, argb(255, 0x10, 0x0A, 0x0A));
    pine(c, x + w / 2, y, y + h * 7 / 8, w, argb(255, 0x0A, 0x0C, 0x18));
}
void rock(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) {
    ridge(c, x, y, w, h, argb(255, 0x08, 0x08, 0x10), 30, 20, 50, 2.0);
}
void frontPine(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) {
    c->fill(x + w / 3, y, 20, h, argb(255, 0x05, 0x05, 0x0A));
    for (rt::Int k = 0; k < 5; k++) pine(c, x + w / 3 + 10, y + k * h / 6, y + k * h / 6 + h / 4, w - 20, argb(255, 0x04, 0x06, 0x0C));
}
void windowLight(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) { c->fill(x, y, w, h, argb(255, 0xFF, 0xD0, 0x60)); }
void bat(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int f) {
    const rt::Int ink = argb(255, 0x20, 0x10, 0x18);
    c->fill(x + w / 2 - 1, y + h / 3, 3, h / 2, ink);
    rt::Int lift = (f == 1) ? 0 : (f == 0 ? -2 : 2);
    for (rt::Int i = 0; i < w / 2 - 1; i++) {
        rt::Int wy = y + h / 2 + lift * (w / 2 - 1 - i) / (w / 2) - 1;
        c->fill(x + i, wy, 1, 2, ink);
        c->fill(x + w - 1 - i, wy, 1, 2, ink);
    }
}
// The font the logo is written in, while make draws the page.
const PixelFont* logoFont = nullptr;
void logo(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int) { TitleAtlas::drawLogo(c, logoFont, x, y, w, h); }
void nightGrass(Canvas* c, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int f) {
    grass(c, x, y, w, h, f, argb(255, 0x10, 0x14, 0x20));
}

const Picture PICTURES[] = {
    {u"titleScreen", 1, W, H, classicSky},
    {u"titleScreen_DLCP", 1, W, H, nightSky},
    {u"tilteFrontPineTree_DLCP", 1, 240, 480, frontPine},
    {u"PineTree1", 1, 110, 340, pineSingle},
    {u"mountainBG_DLCP", 1, W, 260, mountain},
    {u"castle_DLCP", 1, 240, 350, castle},
    {u"PineTree2", 1, 120, 300, pineSingle},
    {u"tilteBGPineTree3_DLCP", 1, 560, 160, pineBack},
    {u"PineTree5", 1, 560, 190, pine5},
    {u"PineTree4", 1, 560, 210, pine4},
    {u"titleFrontLand", 1, W, 230, classicLand},
    {u"PineTree3", 1, 560, 230, pine3},
    {u"clouds001_DLCP", 1, W, 160, clouds1},
    {u"clouds002_DLCP", 1, W, 120, clouds2},
    {u"clouds003_DLCP", 1, W, 90, clouds3},
    {u"tilteFrontRock_DLCP", 1, 320, 90, rock},
    {u"titleLeaves", 1, 140, 100, leaves},
    {u"titleBoat", 1, 60, 44, boat},
    {u"titleFrontGrass", 3, 12, 24, classicGrass},
    {u"DLCP_titleFrontGrass", 3, 12, 24, nightGrass},
    {u"bat", 3, 14, 8, bat},
    {u"lightPixel", 1, 6, 8, windowLight},
    {u"logo", 1, 300, 120, logo},
};

}  // namespace

void TitleAtlas::drawLogo(Canvas* c, const PixelFont* font, rt::Int x, rt::Int y, rt::Int w, rt::Int h) {
    c->fill(x, y, w, h, argb(255, 0x1C, 0x1A, 0x24));
    c->frame(x, y, w, h, LOGO_GOLD);
    c->frame(x + 3, y + 3, w - 6, h - 6, LOGO_GOLD);
    rt::String name = rt::String::fromUnits(GAME_NAME);
    rt::Int tw = font->textWidth(name, LOGO_TEXT_SCALE);
    rt::Int th = PixelFont::ROWS * LOGO_TEXT_SCALE;
    // The name centred above the bar, with a one-step shadow so it reads on any background.
    rt::Int tx = x + (w - tw) / 2, ty = y + (h - 24 - th) / 2 + 4;
    font->drawText(c, name, tx + 3, ty + 3, LOGO_TEXT_SCALE, argb(255, 0x60, 0x40, 0x10));
    font->drawText(c, name, tx, ty, LOGO_TEXT_SCALE, LOGO_GOLD);
    c->fill(x + 15, y + h - 18, w - 30, 6, argb(255, 0xB0, 0x20, 0x20));
}

void TitleAtlas::make(rt::Map<rt::String, rt::Bytes*>* files, const PixelFont* font) {
    logoFont = font;
    // Shelves left to right, a new shelf when a picture does not fit.
    rt::Int x = 0, y = 0, shelf = 0;
    auto* places = new rt::Array<rt::Int>();
    for (const Picture& p : PICTURES)
        for (rt::Int f = 0; f < p.frames; f++) {
            if (x + p.w > PAGE_WIDTH) {
                x = 0;
                y += shelf + 1;
                shelf = 0;
            }
            places->push(x);
            places->push(y);
            x += p.w + 1;
            if (p.h > shelf) shelf = p.h;
        }
    rt::Int height = 1;
    while (height < y + shelf) height <<= 1;
    Canvas* c = new Canvas(PAGE_WIDTH, height);
    rt::String text = u"\ntitleScreen.png\nsize: " + num(PAGE_WIDTH) + u"," + num(height) +
                      u"\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    rt::Int k = 0;
    for (const Picture& p : PICTURES)
        for (rt::Int f = 0; f < p.frames; f++) {
            rt::Int px = places->get(2 * k), py = places->get(2 * k + 1);
            k++;
            p.draw(c, px, py, p.w, p.h, f);
            text += rt::String::fromUnits(p.name) + u"\n  rotate: false\n  xy: " + num(px) + u", " + num(py) +
                    u"\n  size: " + num(p.w) + u", " + num(p.h) + u"\n  orig: " + num(p.w) + u", " + num(p.h) +
                    u"\n  offset: 0, 0\n  index: " + num(p.frames > 1 ? f : -1) + u"\n";
        }
    files->set(u"atlas/titleScreen.png", c->toPNG());
    files->set(u"atlas/titleScreen.atlas", rt::Bytes::ofText(text + u"\n"));
}

}  // namespace gfxgen
