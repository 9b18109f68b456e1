#pragma once
// A teleport jump in flight: where it left from and lands, in level pixels, its progress (0..1,
// -1 while none runs) and its speed. Its owner keeps it and saves it with itself.
#include "binser/Serializable.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace tool {
class FPoint;
}

namespace tool::attack {

class TeleJumpData : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    tool::FPoint* jumpFrom = nullptr;
    tool::FPoint* jumpTo = nullptr;
    rt::Float jumpRatio = -1;
    rt::Float jumpSpeed = 0;  // ratio gained per update, before × tmod × 0.5
};

}  // namespace tool::attack
