#pragma once
// A small animated "loading" sprite shown while a screen waits for slow work. It fades in when
// shown and out when hidden (on the root process's tweener, so the fades run while the owning
// screen is paused), and keeps the sprite libraries' animation clock running from the frame
// timer, so the sprite turns even in frames that the loading code forces without updating the
// processes. The node's own visibility is the shown or hidden state; the sprite's alpha is the
// fade level.
#include "g2d/Object.h"

namespace g2d {
class Flow;
}
namespace libs::gfx::slib {
class HSprite;
}
namespace libs::misc {
class Tween;
}

namespace pl {

class LoadingLogoAnim : public g2d::Object {
public:
    // -- life cycle --
    // Built under parent, shown (alpha 1) or hidden (alpha 0). Needs the loading screen's
    // library (Assets::loading).
    static LoadingLogoAnim* create(g2d::Object* parent, bool visible = true) {
        return (new LoadingLogoAnim())->construct(parent, visible);
    }

    // -- showing --
    // Makes the node visible and fades the sprite in over (1 - alpha) x 0.25 s, at least 0.05 s.
    // Nothing when already visible, also while a fade-out runs.
    void show(bool instant = false);
    // Fades the sprite out over alpha x 0.25 s (at least 0.05 s), then hides the node. A fade-in
    // in progress stops where it is.
    void hide(bool instant = false);

    // -- per frame --
    void sync(g2d::RenderContext* ctx) override;

    g2d::Flow* loadingFlow = nullptr;         // horizontal, children vertically centred
    libs::gfx::slib::HSprite* spr = nullptr;  // its alpha carries the fade
    libs::misc::Tween* currentTween = nullptr;  // the fade in progress

protected:
    LoadingLogoAnim* construct(g2d::Object* parent, bool visible);
};

}  // namespace pl
