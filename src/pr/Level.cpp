#include "pr/Level.h"

#include "Entity.h"
#include "Main.h"
#include "Options.h"
#include "g2d/Bitmap.h"
#include "g2d/Tile.h"
#include "level/LevelAudio.h"
#include "level/LevelDisp.h"
#include "rt/Error.h"

namespace pr {

void Level::pause() {
    Process::pause();
    if (lAudio) lAudio->pause();
}

void Level::resume() {
    Process::resume();
    if (lAudio) lAudio->resume();
}

// -- options --

void Level::onApplyOptions() {
    if (lDisp) lDisp->onApplyOptions();
    updateBgDarkenerVisibility();
    // By index: an entity's hook may register another one.
    for (rt::Int i = 0; i < entities->length(); i++) {
        Entity* e = (*entities)[i];
        if (!e->destroyed && e->initDone) e->onApplyOptions();
    }
}

void Level::updateBgDarkenerVisibility() {
    if (!Main::ME || !Main::ME->options) rt::throwNull(u"The level needs the root process's options");
    Options* o = Main::ME->options;
    bool show = o->backgroundDarkenerShow && o->backgroundDarkenerAlpha > 0;
    if (bgDarkener->visible != show) bgDarkener->set_visible(show);
    if (bgDarkener->visible)
        bgDarkener->tile = g2d::Tile::fromColor(o->backgroundDarkenerColor, 1, 1, o->backgroundDarkenerAlpha)->center();
}

}  // namespace pr
