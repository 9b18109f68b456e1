#pragma once
// Draws the "normal" pass objects' normals, packed into colour, into a target of the engine's
// size and publishes it as the global normalMap.
#include "g3d/pass/Default.h"

namespace g3d::scene {

class NormalPass : public pass::Default {
public:
    NormalPass();
    pass::Object* draw(pass::Object* passes) override;
    rt::Array<gsl::Output*>* getOutputs() override;

    rt::Int normalMapId = 0;
};

}  // namespace g3d::scene
