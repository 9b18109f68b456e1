#pragma once
// A short text (a status word, a message) that rises beside an entity and fades. It stays where
// the entity's head was when it appeared, even if the entity moves.
#include "ui/Process.h"

class Entity;
namespace pr {
class Level;
}

namespace ui {

class Text;

class PopText : public Process {
public:
    // -- life cycle --
    // side: 0 straight up, 1 to the left, anything else to the right. Null when the target's
    // level shows no interface (it has no root yet).
    static PopText* create(Entity* target, const rt::String& text, rt::Int color, rt::Int side);

    // -- overridden --
    // Keeps the root on the head's point of the level, through the level's lit layers.
    void postUpdate() override;
    void onResize() override;
    void onDispose() override;

    Text* text = nullptr;
    pr::Level* level = nullptr;
    Entity* tracked = nullptr;
    rt::Float startIGX = 0;  // level pixels: the head when it appeared
    rt::Float startIGY = 0;

protected:
    PopText* construct(Entity* target, const rt::String& text, rt::Int color, rt::Int side);
};

}  // namespace ui
