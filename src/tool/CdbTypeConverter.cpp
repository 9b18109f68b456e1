#include "tool/CdbTypeConverter.h"

#include "Assets.h"
#include "rt/Error.h"
#include "shader/ColorSwapping.h"
#include "shader/GlowData.h"
#include "tool/LogUtils.h"

namespace tool {

namespace {

std::optional<rt::Int> optInt(const rt::Dyn& v) {
    if (v.isNull()) return std::nullopt;
    return v.asInt();
}

std::optional<rt::Float> optFloat(const rt::Dyn& v) {
    if (v.isNull()) return std::nullopt;
    return v.asFloat();
}

}  // namespace

rt::Array<shader::GlowData*>* CdbTypeConverter::getGlowData(const rt::Dyn& value) {
    auto* out = new rt::Array<shader::GlowData*>();
    try {
        if (value.isNull()) throw rt::Error(u"no value");
        rt::DynArray* rows = value.field(u"glowData").asArray();
        if (!rows) return out;
        for (const rt::Dyn& row : *rows) {
            auto* g = new shader::GlowData();
            g->key = optInt(row.field(u"glowKey"));
            g->inner = row.field(u"glowInner").asInt();
            g->outer = optInt(row.field(u"glowOuter"));
            g->power = optFloat(row.field(u"power"));
            rt::Dyn animated = row.field(u"isAnimated");
            if (!animated.isNull() && animated.asBool())
                g->animationTextureMask =
                    Assets::getNoiseTexture(convertNoiseTextureEnum(row.field(u"animationMask").asInt()));
            g->animationSpeed = optFloat(row.field(u"animationSpeed"));
            g->animationIntensity = optFloat(row.field(u"animationIntensity"));
            out->push(g);
        }
    } catch (const rt::Error&) {
        LogUtils::logError(u"Trying to extract glow infos from incompatible data type : " +
                           rt::Dyn::kindName(value.kind()) + u".");
    }
    return out;
}

rt::Array<shader::ColorSwapData*>* CdbTypeConverter::getColorSwapData(const rt::Dyn& row) {
    auto* out = new rt::Array<shader::ColorSwapData*>();
    rt::DynArray* swaps = row.field(u"colorSwaps").asArray();
    if (!swaps) return out;
    for (const rt::Dyn& s : *swaps) {
        auto* d = new shader::ColorSwapData();
        d->source = s.field(u"source").asInt();
        d->target = s.field(u"target").asInt();
        d->tolerance = optFloat(s.field(u"tolerance"));
        out->push(d);
    }
    return out;
}

NoiseTexture CdbTypeConverter::convertNoiseTextureEnum(rt::Int value) {
    switch (value) {
    case 0: return NoiseTexture::PerlinNoise;
    case 1: return NoiseTexture::RgbCloud;
    case 2: return NoiseTexture::RgbNoise;
    case 3: return NoiseTexture::DarknessCloud;
    case 4: return NoiseTexture::DarknessScreenEffect;
    default: return NoiseTexture::RgbCloud;
    }
}

}  // namespace tool
