#pragma once
// A 2D animation authored as image layers whose position, anchor, scale, rotation and opacity
// are keyed over frames with eased transitions, read from a keyframe document (".kf.json",
// parsed by its owner and handed over). The animation is a clipping mask of its canvas size;
// each layer is a child bitmap (or a plain node for a layer without image) that the frame
// update moves, fades and switches between the pictures of an image sequence.
#include "g2d/Mask.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"

namespace g2d {

class Tile;

class KeyFrames : public Mask {
public:
    // One keyed property of a layer, read from the document once.
    class Animation : public rt::Object {
    public:
        enum Kind { ANCHOR_POINT, OPACITY, ROTATION, SCALE, X_POSITION, Y_POSITION, OTHER };
        // The first component of a key's value is data->get(0); missing ones read 0.
        class Key : public rt::Object {
        public:
            rt::Int start_frame = 0;
            rt::Array<rt::Float>* data = new rt::Array<rt::Float>();
        };
        rt::String property;
        Kind kind = OTHER;
        rt::Array<Key*>* key_values = new rt::Array<Key*>();
        // The timing curve's two control points (the first curve of the track).
        rt::Float x1 = 0;
        rt::Float y1 = 0;
        rt::Float x2 = 0;
        rt::Float y2 = 0;
    };

    // One layer: a feature of the document (or an animation group).
    class Layer : public rt::Object {
    public:
        rt::Array<Animation*>* animations = new rt::Array<Animation*>();  // tracks of two or more keys
        rt::Int from = 0;  // first and last frame the layer shows
        rt::Int id = 0;
        rt::String name;
        g2d::Object* spr = nullptr;  // the layer's node
        rt::Array<Tile*>* tiles = nullptr;  // the loaded pictures, none for a layer without image
        rt::Int to = 0;
    };

    // -- life cycle --
    KeyFrames() = default;
    // Builds the layers of the document, loading their pictures as filePrefix + name through
    // the resource loader. Throws "Invalid keyframe file" without a version, "Invalid format
    // version " + version for another major version; a failed build leaves nothing under the
    // parent.
    static KeyFrames* create(const rt::Dyn& doc, const rt::String& filePrefix, Object* parent = nullptr) {
        return (new KeyFrames())->construct(doc, filePrefix, parent);
    }

    // -- playing --
    // Sets the speed, unpauses and jumps to the frame (wrapped).
    void play(rt::Float speed = 1.0, rt::Float startFrame = 0);
    // The frame wrapped into 0 .. frameCount (0 when the animation has no frame).
    rt::Float set_currentFrame(rt::Float frame);
    rt::Float get_currentFrame() const { return curFrame; }
    // Filtering of every layer bitmap.
    bool set_smooth(bool flag);

    // -- layers --
    // The picture filePrefix + name through the current resource loader.
    virtual Tile* loadTile(const rt::String& name);
    // Evaluates the track at the current frame and writes it into the layer's node.
    void apply(Layer* layer, Animation* animation);

    // -- overridden --
    // Moves the frame on by the elapsed time and updates the layers.
    void sync(RenderContext* ctx) override;

    rt::Array<Layer*>* layers = new rt::Array<Layer*>();  // features in document order, then groups
    rt::String filePrefix;  // may be null
    rt::Float curFrame = 0;  // fractional
    rt::Float frameRate = 0;  // frames per second
    rt::Int frameCount = 0;
    rt::Float speed = 1;
    bool pause = false;
    bool loop = false;  // wrap around at the end instead of stopping
    bool smooth = true;
    rt::Fn<void()> onAnimEnd = [] {};  // the end was reached (each time round when looping)

protected:
    KeyFrames* construct(const rt::Dyn& doc, const rt::String& filePrefix, Object* parent);
    // Builds this class's part; subclasses add theirs after it, inside the same clean-up.
    virtual void build(const rt::Dyn& doc);
    // The layer's tracks: each applied once now, those of two or more keys kept.
    void readAnimations(Layer* layer, const rt::Dyn& animations);
};

}  // namespace g2d
