#pragma once
// Copies a texture into a target (or into the current target) through the copy shader,
// replacing what is there unless a blend mode is given. A custom pass may stand in for the
// copy's render state for one draw; its shaders are chained after the copy shader in the
// draw's list, so they link before it and work on output.color, which the copy's
// initialisation sets from the sampled colour. Copy::run draws through one copy pass shared
// per engine.
#include <optional>

#include "g2d/BlendMode.h"
#include "g3d/pass/ScreenFx.h"
#include "g3d/pass/_Copy/CopyShader.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::pass {

class Copy : public ScreenFxOf<_Copy::CopyShader> {
public:
    Copy();

    // to absent: draws into the current target without pushing or popping one.
    void apply(mat::Texture* from, mat::Texture* to, std::optional<g2d::BlendMode> blend = std::nullopt,
               mat::Pass* customPass = nullptr, std::optional<rt::Int> layer = std::nullopt);
    // apply() of the current engine's shared copy pass, made on first use.
    static void run(mat::Texture* from, mat::Texture* to, std::optional<g2d::BlendMode> blend = std::nullopt,
                    mat::Pass* customPass = nullptr);

    rt::String toString() const override { return u"g3d.pass.Copy"; }
};

}  // namespace g3d::pass
