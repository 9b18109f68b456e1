#include "g3d/pass/Blur.h"

#include <algorithm>
#include <cmath>

#include "g3d/Engine.h"
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/impl/RenderContext.h"
#include "g3d/impl/TextureCache.h"
#include "g3d/mat/Texture.h"
#include "g3d/pass/Copy.h"

namespace g3d::pass {

Blur::Blur(rt::Float radius, rt::Float gain, rt::Float linear, rt::Float quality) {
    // Rows of the 3 x 3 part: the face samples (u, v, 1) x M, u and v in -1 .. 1.
    static const rt::Float FACES[6][9] = {
        {0, 0, -1, 0, -1, 0, 1, 0, 0},   // +X: (1, -v, -u)
        {0, 0, 1, 0, -1, 0, -1, 0, 0},   // -X: (-1, -v, u)
        {1, 0, 0, 0, 0, 1, 0, 1, 0},     // +Y: (u, 1, v)
        {1, 0, 0, 0, 0, -1, 0, -1, 0},   // -Y: (u, -1, -v)
        {1, 0, 0, 0, -1, 0, 0, 0, 1},    // +Z: (u, -v, 1)
        {-1, 0, 0, 0, -1, 0, 0, 0, -1},  // -Z: (-u, -v, -1)
    };
    for (const auto& f : FACES) {
        auto* rows = new rt::Array<rt::Float>();
        for (int r = 0; r < 3; r++) {
            for (int c = 0; c < 3; c++) rows->push(f[r * 3 + c]);
            rows->push(0);
        }
        auto* m = new Matrix();
        m->loadValues(rows);
        cubeDir->push(m);
    }
    init(new shader::Blur(), nullptr);
    set_radius(radius);
    set_quality(quality);
    set_gain(gain);
    set_linear(linear);
}

void Blur::set_radius(rt::Float v) {
    if (v == radius) return;
    radius = v;
    values = nullptr;
}

void Blur::set_gain(rt::Float v) {
    if (v == gain) return;
    gain = v;
    values = nullptr;
}

void Blur::set_linear(rt::Float v) {
    if (v == linear) return;
    linear = v;
    values = nullptr;
}

void Blur::set_quality(rt::Float v) {
    if (v == quality) return;
    quality = v;
    values = nullptr;
}

rt::Float Blur::gauss(rt::Float x, rt::Float s) {
    if (s <= 0) return x == 0 ? 1 : 0;
    constexpr rt::Float E = 2.718281828459;
    constexpr rt::Float PI = 3.141592653589793;
    return std::pow(E, -x * x / (2 * s * s)) / std::sqrt(2 * PI * s * s);
}

void Blur::calcValues() {
    values = new rt::Array<rt::Float>();
    offsets = new rt::Array<rt::Float>();
    rt::Float q = quality < 0 ? 0.3 : std::min(quality, 1.0) * 0.7 + 0.3;
    rt::Int n = 0;
    rt::Float sigma = std::sqrt(radius);
    if (radius > 0) n = static_cast<rt::Int>(std::ceil(std::max(radius - 1, 1.0) * q * 0.5));
    rt::Float tot = 0;
    for (rt::Int i = 0; i <= n; i++) {
        rt::Float a = i == 0 ? 0 : 2.0 * i;
        rt::Float b = i == 0 ? 0 : 2.0 * i - 1;
        rt::Float ga = gauss(a, sigma), gb = gauss(b, sigma);
        rt::Float w = ga + gb;
        values->push(w);
        offsets->push(i == 0 ? 0 : (ga * a + gb * b) / (w * i * std::sqrt(q)));
        tot += i == 0 ? w : 2 * w;
    }
    // Taps that barely count are dropped; the offsets keep their length.
    while (values->length() > 2 && (*values)[values->length() - 1] <= 0.01 / q * (*values)[0]) {
        tot -= 2 * values->pop();
    }
    if (values->length() > 0) {
        rt::Float scale = tot / gain;
        for (rt::Int i = 0; i < values->length(); i++) values->set(i, (*values)[i] / scale);
    }
    if (linear > 0) {
        rt::Int len = values->length();
        rt::Float m = gain / (2 * len - 1);
        for (rt::Int j = 0; j < len; j++) {
            rt::Float v = (*values)[j];
            values->set(j, v + linear * (m - v));
            rt::Float t = j == 0 ? 0 : (2 * j - 0.5) / (q * j);
            rt::Float o = (*offsets)[j];
            offsets->set(j, o + linear * (t - o));
        }
    }
}

void Blur::apply(impl::RenderContext* ctx, mat::Texture* src, mat::Texture* output) {
    shader::Blur* s = get_shader();
    if (!(radius > 0) && !s->fixedColor__) {
        if (output) Copy::run(src, output);
        return;
    }
    mat::Texture* out = output ? output : src;
    if (!values) calcValues();
    bool isCube = src->hasFlag(mat::TextureFlags::Cube);
    rt::Int faces = isCube ? 6 : 1;
    // Shared flag lists: a blur allocates nothing per frame.
    static auto* const PLAIN = new rt::Array<mat::TextureFlags>({mat::TextureFlags::Target});
    static auto* const CUBE = new rt::Array<mat::TextureFlags>({mat::TextureFlags::Target, mat::TextureFlags::Cube});
    rt::Array<mat::TextureFlags>* flags = isCube ? CUBE : PLAIN;
    mat::Texture* tmp = ctx->textures->allocTarget(rt::String(), src->width, src->height, false, src->format, flags);

    s->Quality__ = values->length();
    s->values__ = values;
    s->offsets__ = offsets;
    if (isCube)
        s->cubeTexture__ = src;
    else
        s->texture__ = src;
    s->isCube__ = isCube;
    s->pixel__->set(1.0 / src->width, 0, 0, 1);

    Engine* engine = get_engine();
    for (rt::Int f = 0; f < faces; f++) {
        engine->pushTarget(tmp, f);
        if (isCube) s->cubeDir__ = (*cubeDir)[f];
        render();
        engine->popTarget();
    }

    if (isCube)
        s->cubeTexture__ = tmp;
    else
        s->texture__ = tmp;
    s->pixel__->set(0, 1.0 / src->height, 0, 1);
    mat::DepthBuffer* depth = out->depthBuffer;
    out->depthBuffer = nullptr;
    for (rt::Int f = 0; f < faces; f++) {
        engine->pushTarget(out, f);
        if (isCube) s->cubeDir__ = (*cubeDir)[f];
        render();
        engine->popTarget();
    }
    out->depthBuffer = depth;
}

}  // namespace g3d::pass
