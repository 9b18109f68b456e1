#pragma once
// One level of the run, a process under the game. So far: its registered entities, the
// background darkener (an optional veil between the back walls and the play area), what its
// scenery display reads of it (map, lit layers, sprite library, camera area, kind of level), and
// how the player's options reach them while the level runs.
#include "libs/Process.h"
#include "rt/Array.h"

class Entity;
namespace g2d {
class Bitmap;
}
namespace level {
class LevelAudio;
class LevelDisp;
class LevelMap;
}  // namespace level
namespace libs::gfx::slib {
class SpriteLib;
}
namespace light {
class LightedLayers;
}

namespace pr {

class Level : public libs::Process {
public:
    // What the scenery reads of the camera: the centre of the view and its size, in level
    // pixels, and the native stage size the parallax layers project onto. The camera writes it.
    class ViewArea : public rt::Object {
    public:
        rt::Float x = 0;
        rt::Float y = 0;
        rt::Int wid = 0;
        rt::Int hei = 0;
        rt::Int nativeWid = 683;
        rt::Int nativeHei = 384;
    };

    // -- life cycle --
    static Level* create(libs::Process* parent = nullptr) { return (new Level())->construct(parent); }

    // The level's sounds pause and resume with it.
    void pause() override;
    void resume() override;

    // -- options --
    // Re-applies the player's options: the scenery display first, then the background
    // darkener, then every entity that is set up and not destroyed.
    void onApplyOptions();
    // Shows the darkener exactly when the options ask for it with an alpha above 0, in the
    // options' colour and alpha.
    void updateBgDarkenerVisibility();

    rt::Array<Entity*>* entities = new rt::Array<Entity*>();  // registered, not in the quad tree
    g2d::Bitmap* bgDarkener = nullptr;
    level::LevelMap* map = nullptr;
    light::LightedLayers* scroller = nullptr;       // the lit layers everything of the level draws in
    libs::gfx::slib::SpriteLib* slib = nullptr;      // the level's own atlas
    ViewArea* viewport = new ViewArea();
    level::LevelAudio* lAudio = nullptr;             // the sound scene, once made
    level::LevelDisp* lDisp = nullptr;               // the scenery display, once made
    bool isSubLevel = false;                         // entered through a door of another level
    bool isSecret = false;

protected:
    Level* construct(libs::Process* parent) {
        Process::construct(parent);
        return this;
    }
};

}  // namespace pr
