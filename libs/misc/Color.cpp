#include "libs/misc/Color.h"

#include <cmath>

#include "libs/MLib.h"
#include "rt/Num.h"

namespace libs::misc {

namespace {

struct Hsv {
    rt::Float h = 0;  // 0 .. 1
    rt::Float s = 0;  // 0 .. 1
    rt::Float v = 0;  // 0 .. 1
};

Hsv toHsv(Rgb c) {
    rt::Float r = c.r / 255.0;
    rt::Float g = c.g / 255.0;
    rt::Float b = c.b / 255.0;
    rt::Float max = r > g ? r : g;
    if (b > max) max = b;
    rt::Float min = r < g ? r : g;
    if (b < min) min = b;
    Hsv out;
    out.v = max;
    rt::Float delta = max - min;
    if (delta == 0) return out;
    rt::Float dr = ((max - r) / 6 + delta / 2) / delta;
    rt::Float dg = ((max - g) / 6 + delta / 2) / delta;
    rt::Float db = ((max - b) / 6 + delta / 2) / delta;
    rt::Float h;
    if (r == max)
        h = db - dg;
    else if (g == max)
        h = 1.0 / 3 + dr - db;
    else
        h = 2.0 / 3 + dg - dr;
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
    out.h = h;
    out.s = delta / max;
    return out;
}

rt::Int channel(rt::Float c) { return rt::toInt(std::floor(c * 255 + 0.5)); }

Rgb toRgb(Hsv c) {
    if (c.s == 0) {
        rt::Int v = channel(c.v);
        return Rgb{v, v, v};
    }
    rt::Float x = c.h * 6;
    rt::Int i = rt::toInt(std::floor(x));
    rt::Float f = x - i;
    rt::Float p = c.v * (1 - c.s);
    rt::Float q = c.v * (1 - c.s * f);
    rt::Float t = c.v * (1 - c.s * (1 - f));
    rt::Float r, g, b;
    switch (i) {
        case 0:
        case 6: r = c.v, g = t, b = p; break;
        case 1: r = q, g = c.v, b = p; break;
        case 2: r = p, g = c.v, b = t; break;
        case 3: r = p, g = q, b = c.v; break;
        case 4: r = t, g = p, b = c.v; break;
        default: r = c.v, g = p, b = q; break;
    }
    return Rgb{channel(r), channel(g), channel(b)};
}

Rgb unpack(rt::Int c) { return Rgb{(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF}; }

rt::Int pack(Rgb c) { return (c.r << 16) | (c.g << 8) | c.b; }

}  // namespace

Rgb Color::brightness(Rgb c, rt::Float delta) {
    Hsv hsv = toHsv(c);
    rt::Float v = hsv.v + delta;
    if (delta < 0) {
        if (v < 0) v = 0;
    } else if (delta >= 1 - hsv.v) {
        rt::Float s = hsv.s - (delta - (1 - hsv.v));
        hsv.s = s > 0 ? s : 0;
        v = 1;
    }
    hsv.v = v;
    return toRgb(hsv);
}

Rgb Color::hue(Rgb c, rt::Float delta) {
    Hsv hsv = toHsv(c);
    if (hsv.s == 0) return toRgb(hsv);
    hsv.h = MLib::fclamp(hsv.h + delta, 0, 1);
    return toRgb(hsv);
}

rt::Int Color::brightnessInt(rt::Int c, rt::Float delta) { return pack(brightness(unpack(c), delta)); }

rt::Int Color::capInt(rt::Int c, rt::Float maxS, rt::Float maxV) {
    Hsv hsv = toHsv(unpack(c));
    if (maxS < hsv.s) hsv.s = maxS;
    if (maxV < hsv.v) hsv.v = maxV;
    return pack(toRgb(hsv));
}

rt::Int Color::interpolateInt(rt::Int a, rt::Int b, rt::Float t) {
    auto mix = [t](rt::Int ca, rt::Int cb) { return MLib::round(ca + (cb - ca) * t); };
    rt::Int r = mix(a >> 16, b >> 16);
    rt::Int g = mix((a >> 8) & 0xFF, (b >> 8) & 0xFF);
    rt::Int bl = mix(a & 0xFF, b & 0xFF);
    return (r << 16) | (g << 8) | bl;
}

}  // namespace libs::misc
