#pragma once
// Draws the "depth" pass objects' depth, packed into colour, into a target of the engine's size
// and publishes it as the global depthMap for the passes drawn after.
#include "g3d/pass/Default.h"

namespace g3d::scene {

class DepthPass : public pass::Default {
public:
    DepthPass();
    pass::Object* draw(pass::Object* passes) override;
    rt::Array<gsl::Output*>* getOutputs() override;

    rt::Int depthMapId = 0;
    bool enableSky = false;  // clear to 0 (nearest) instead of the far colour
};

}  // namespace g3d::scene
