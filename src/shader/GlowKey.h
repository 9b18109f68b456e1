#pragma once
// Makes the key-coloured parts of a sprite glow: pixels of up to four key colours (magenta by
// default) are repainted with an inner colour and send an outer colour to the glow buffer of
// the lit layers, optionally pulsing through a scrolling noise texture. It writes pixelColor,
// selfIllu and glowColor of the game's 2D base shader. The program is GlowKey.gsl beside this
// file.
#include "g3d/Vector.h"
#include "gsl/Shader.h"
#include "shader/GlowData.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class GlowKey : public gsl::Shader {
public:
    static constexpr rt::Int DEFAULT_KEY = static_cast<rt::Int>(0xFFFF00FFu);   // opaque magenta
    static constexpr rt::Int MAX_COUNT = 4;

    // The entries of `datas` (none: no entry).
    explicit GlowKey(rt::Array<GlowData*>* datas = nullptr);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Replaces every entry; more than MAX_COUNT are logged and cut. No list: no entry in use,
    // the arrays are left as they are.
    void setGlowDatas(rt::Array<GlowData*>* datas);
    // Changes entry i; the count of entries in use stays.
    void setGlowData(rt::Int i, GlowData* data);
    // Fills in the absent fields of `data` (in the caller's record) and stores it as entry i.
    void applyGlowData(rt::Int i, GlowData* data);
    // Entry i read back, its colours as 0x00RRGGBB; out of range: logged, a record with inner 0.
    GlowData* getGlowData(rt::Int i);
    rt::Array<GlowData*>* getGlowDatas();
    // Whether an entry in use has the colours and power of `data` once filled in as applying
    // would (which it is, in place).
    bool hasColorData(GlowData* data);

    // The colour of a vector: each component clamped to [0, 1], times 255, rounded.
    static rt::Int vectorToColor(g3d::Vector* v);

    // Parameters, in parameter order.
    bool animated__ = false;                                                  // constant: some entry has a mask
    rt::Int colorsCount__ = 0;                                                // entries in use
    rt::Array<g3d::Vector*>* colorKeys__ = new rt::Array<g3d::Vector*>();
    rt::Array<g3d::Vector*>* innerColors__ = new rt::Array<g3d::Vector*>();
    rt::Array<g3d::Vector*>* outerColors__ = new rt::Array<g3d::Vector*>();
    rt::Array<g3d::Vector*>* power__ = new rt::Array<g3d::Vector*>();         // x = power
    g3d::mat::Texture* animationMap__ = nullptr;                              // one noise texture for every entry
    rt::Array<g3d::Vector*>* animationParams__ = new rt::Array<g3d::Vector*>();   // scale x, scale y, speed, intensity
    double glowColorFactor__ = 1;                                             // scales every match

private:
    // Fills in the absent fields of `data`; the mask wraps from then on.
    static void complete(GlowData* data);
    static void put(rt::Array<g3d::Vector*>* a, rt::Int i, g3d::Vector* v);
};

}  // namespace shader
