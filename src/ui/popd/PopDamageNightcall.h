#pragma once
// The damage number of the "nightcall" style: five shadow copies of the number behind it, each
// coloured deeper by a layered shader, fanning out diagonally and swaying.
#include "ui/PopDamage.h"

namespace ui::popd {

class PopDamageNightcall : public PopDamage {
public:
    // -- life cycle --
    // Same arguments and limit as the plain number; flag makes the copies big.
    static PopDamageNightcall* create(Entity* target, AttackData* attack, rt::Int type,
                                      std::optional<bool> flag = std::nullopt, CustomFont* customFont = nullptr) {
        if (popDamageCount >= MAX_COUNT || !canShowOn(target)) return nullptr;
        return (new PopDamageNightcall())->construct(target, attack, type, flag, customFont);
    }

    // -- overridden --
    // The copies sway with the phase `jiggle`.
    void postUpdate() override;

    rt::Array<Text*>* textLayer = nullptr;  // the five copies, depth 0 to 4
    rt::Float jiggle = 1;                   // sway phase

protected:
    PopDamageNightcall* construct(Entity* target, AttackData* attack, rt::Int type, std::optional<bool> flag,
                                  CustomFont* customFont);
};

}  // namespace ui::popd
