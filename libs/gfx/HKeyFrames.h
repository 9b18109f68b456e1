#pragma once
// Keyframe animations with animation groups: invisible nodes, keyed like layers, under which
// the layers of a group are moved so that they travel, turn and fade together.
#include "g2d/KeyFrames.h"

namespace libs::gfx {

class HKeyFrames : public g2d::KeyFrames {
public:
    // -- life cycle --
    HKeyFrames() = default;
    // As a plain animation, then the groups of the document's animation_groups. Throws
    // "No group of id " + id + " for keyframe cinematic feature of id " + layer id for a
    // feature naming a group that does not exist.
    static HKeyFrames* create(const rt::Dyn& doc, const rt::String& filePrefix, g2d::Object* parent = nullptr) {
        return static_cast<HKeyFrames*>((new HKeyFrames())->construct(doc, filePrefix, parent));
    }

    rt::Int groupFirstIndex = 0;  // index in layers of the first group

protected:
    void build(const rt::Dyn& doc) override;
};

}  // namespace libs::gfx
