#pragma once
// The number of one hit, flying off the hit entity and fading: coloured by the kind of damage,
// golden and big for critical hits, big for bleed explosions, followed by "+" when bonuses
// applied. Up to five numbers on one entity land on different lines (the entity's rotating
// index). At most 64 live at a time, of every style.
#include <optional>

#include "ui/Process.h"

class AttackData;
class Entity;
namespace g2d {
class Flow;
class Object;
}  // namespace g2d
namespace pr {
class Level;
}

namespace ui {

class CustomFont;
class Text;

class PopDamage : public Process {
public:
    static constexpr rt::Int MAX_COUNT = 64;

    // -- life cycle --
    // Null, and nothing made, while 64 are alive or when the target's level shows no interface
    // (it has no root yet). type: the stagger line (0 to 4).
    static PopDamage* create(Entity* target, AttackData* attack, rt::Int type, std::optional<bool> flag = std::nullopt,
                             CustomFont* customFont = nullptr) {
        if (popDamageCount >= MAX_COUNT || !canShowOn(target)) return nullptr;
        return (new PopDamage())->construct(target, attack, type, flag, customFont);
    }
    // Whether the target's level has an interface root to show pop-ups in.
    static bool canShowOn(Entity* target);
    // Puts a pop-up's root on a point of the level (level pixels), through the level's lit layers.
    static void placeOnLevel(g2d::Object* root, pr::Level* level, rt::Float x, rt::Float y);

    // -- overridden --
    // Keeps the root on the point of the level where the hit happened.
    void postUpdate() override;
    void onResize() override;
    void onDispose() override;

    // The number shown: the final damage scaled to the attack's tier, capped, rounded (halves
    // away from zero), with "+" when a bonus applied.
    static rt::String textOf(AttackData* attack);
    // 0xRRGGBB of the damage kind; critical hits are golden.
    static rt::Int colorOf(Entity* target, AttackData* attack);

    static rt::Int popDamageCount;  // live damage numbers of every style

    g2d::Flow* flow = nullptr;  // all motion is applied to it
    Text* text = nullptr;
    pr::Level* level = nullptr;
    Entity* tracked = nullptr;
    rt::Float startIGX = 0;  // level pixels: the head when it was hit
    rt::Float startIGY = 0;

protected:
    PopDamage* construct(Entity* target, AttackData* attack, rt::Int type, std::optional<bool> flag,
                         CustomFont* customFont);
    // Starts the motion tweens: a sideways fling away from the attacker, a hop, a vertical pop.
    virtual void doMovement(Entity* target, AttackData* attack);
};

}  // namespace ui
