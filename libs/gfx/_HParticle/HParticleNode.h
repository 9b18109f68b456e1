#pragma once
// The link of one particle in its pool's lists. Made with the particle and never replaced, so
// moving a particle between the free and busy lists allocates nothing. Sentinel nodes hold no
// particle.
#include "rt/Object.h"

namespace libs::gfx {
class HParticle;
}

namespace libs::gfx::_HParticle {

class HParticleList;

class HParticleNode : public rt::Object {
public:
    explicit HParticleNode(HParticle* p = nullptr) : p(p) {}

    HParticle* p = nullptr;  // none in sentinels
    HParticleNode* prev = nullptr;
    HParticleNode* next = nullptr;
    HParticleList* list = nullptr;  // the list the node is linked in; none once unlinked
};

}  // namespace libs::gfx::_HParticle
