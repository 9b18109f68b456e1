#pragma once
// A layout container drawn inside a framed box: the frame (and an optional dark backdrop) are
// absolute children kept sized to the content, with paddings per side given in unscaled units.
#include <optional>

#include "g2d/Flow.h"
#include "rt/Fn.h"

namespace g2d {
class Bitmap;
}

namespace ui {

class UIBox;

class FlowBox : public g2d::Flow {
public:
    // -- life cycle --
    FlowBox() = default;
    // Touches also reach what lies below the box.
    static FlowBox* create(g2d::Object* parent = nullptr) { return (new FlowBox())->construct(parent); }
    static FlowBox* createBoxMain(g2d::Object* parent, rt::Int padH, rt::Int padV, rt::Int color);
    static FlowBox* createBoxBlueAssist(g2d::Object* parent, rt::Int padH, rt::Int padV, rt::Int color);
    // withBlackBG: a black backdrop inside the frame.
    static FlowBox* createBoxValidation(g2d::Object* parent, rt::Float padH = 0, rt::Float padV = 0,
                                        bool withBlackBG = false, bool logo = false);
    // The same with a backdrop, frame and backdrop at the interface's default opacities.
    static FlowBox* createBoxValidationWithBiomeParam(g2d::Object* parent, rt::Float padH = 0, rt::Float padV = 0);

    // -- overridden --
    // Paddings at the pixel scale, the flow's layout, then the frame (and backdrop, and touch
    // area) fitted around it.
    void reflow() override;
    // Every child goes; the frame and backdrop come back.
    void removeChildren() override;

    rt::Fn<rt::Float()> get_pixelScale;
    UIBox* box = nullptr;
    g2d::Bitmap* blackBG = nullptr;
    rt::Float padH = 0;
    rt::Float padV = 0;
    std::optional<rt::Float> padTop;
    std::optional<rt::Float> padBot;
    std::optional<rt::Float> padLeft;
    std::optional<rt::Float> padRight;

protected:
    FlowBox* construct(g2d::Object* parent);
    // Adds o as an absolute child the flow does not constrain.
    void addAbsolute(g2d::Object* o);
};

}  // namespace ui
