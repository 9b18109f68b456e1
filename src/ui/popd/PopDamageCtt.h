#pragma once
// The damage number of the "ctt" style: it flashes from its colour to white and is thrown in an
// arc (rising, then falling) instead of hopping.
#include "ui/PopDamage.h"

namespace ui::popd {

class PopDamageCtt : public PopDamage {
public:
    // -- life cycle --
    // Same arguments and limit as the plain number; flag starts the flash from red.
    static PopDamageCtt* create(Entity* target, AttackData* attack, rt::Int type, std::optional<bool> flag = std::nullopt,
                                CustomFont* customFont = nullptr) {
        if (popDamageCount >= MAX_COUNT || !canShowOn(target)) return nullptr;
        return (new PopDamageCtt())->construct(target, attack, type, flag, customFont);
    }

    // -- overridden --
    // The throw: the rise slows by the fall-off each frame.
    void postUpdate() override;

    rt::Float dy = 0;                // upward speed, pixel-scale units a frame
    rt::Float dx = 0;                // sideways speed
    rt::Float dyFallOffSpeed = 0.18;  // gravity

protected:
    PopDamageCtt* construct(Entity* target, AttackData* attack, rt::Int type, std::optional<bool> flag,
                            CustomFont* customFont);
    // Only a sideways fling: no hop, no vertical pop.
    void doMovement(Entity* target, AttackData* attack) override;
};

}  // namespace ui::popd
