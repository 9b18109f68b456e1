#pragma once
// The animated picture of a cell: a soft bluish blob of four "cytoplasm" sprites breathing out of
// phase (each keeps its area while it stretches), two glowing nuclei circling slowly inside it
// and a small star of light at the centre. A plain node that its owner places; a child process
// of the owner's process animates it every frame and goes when the node leaves the scene.
#include "g2d/Object.h"
#include "rt/Array.h"

namespace g2d {
enum class BlendMode : rt::Int;
}
namespace libs {
class Process;
namespace gfx::slib {
class HSprite;
}
}  // namespace libs

namespace ui {

class UpgradeCell : public g2d::Object {
public:
    // -- life cycle --
    UpgradeCell() = default;
    // Without a parent node. center false puts the cell's top-left corner at the origin.
    static UpgradeCell* create(libs::Process* parentProcess, bool center = true, rt::Float cellScale = 1.0,
                               rt::Int outColor = 0x16CAE5) {
        return (new UpgradeCell())->construct(parentProcess, center, cellScale, outColor);
    }

    // Places and animates the sprites at the child process's running time.
    void update();
    // Of the blob and the nuclei; the light stays additive.
    void setBlendMode(g2d::BlendMode mode);
    // Leaving the scene ends the animation for good.
    void onRemove() override;

    libs::Process* proc = nullptr;
    rt::Array<libs::gfx::slib::HSprite*>* outers = nullptr;
    rt::Array<libs::gfx::slib::HSprite*>* cores = nullptr;
    libs::gfx::slib::HSprite* coreLight = nullptr;
    bool center = true;
    rt::Float cellScale = 1;
    rt::Int coreColor = 0;
    rt::Int outColor = 0x16CAE5;
    rt::Int id = 0;      // random phase, 0..998
    rt::Int radius = 0;  // width of the blob's picture

protected:
    UpgradeCell* construct(libs::Process* parentProcess, bool center, rt::Float cellScale, rt::Int outColor);
};

}  // namespace ui
