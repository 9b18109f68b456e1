#pragma once
// A snapshot of a monster's sprite (library, pivot, state animations), kept by a weapon that
// draws a ghost copy of a struck monster after a delay.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace en {
class Mob;
}
namespace libs::gfx::slib {
class SpriteLib;
}
namespace libs::gfx::slib::_AnimManager {
class StateAnim;
}

namespace tool::weap {

class SprData : public rt::Object {
public:
    SprData() = default;

    libs::gfx::slib::SpriteLib* lib = nullptr;
    en::Mob* mob = nullptr;
    rt::Float pivotY = 0;
    rt::Array<libs::gfx::slib::_AnimManager::StateAnim*>* stateAnims =
        new rt::Array<libs::gfx::slib::_AnimManager::StateAnim*>();
};

}  // namespace tool::weap
