#pragma once
// The frame of every panel, pop-up, button hint and speech bubble: a nine-slice frame of a
// style of the interface library, optionally tinted, with an optional flat or two-tone
// background and an optional small game logo in a corner. The box is scaled by the pixel scale,
// so everything inside it is in unscaled units; its content size (wid, hei) is in screen pixels.
// Layers, bottom to top: 0 backgrounds, 1 the logo's mask, 2 the main frame, 3 a second frame.
#include "g2d/Layers.h"
#include "rt/Fn.h"

namespace g2d {
class Graphics;
class Mask;
class ScaleGrid;
class Bitmap;
}  // namespace g2d

namespace ui {

class UIBox : public g2d::Layers {
public:
    // -- life cycle --
    UIBox() = default;
    // Throws "You forget to set BorderW & BorderH in UIBox for " + style for an unknown style.
    static UIBox* create(const rt::String& style, rt::Float width, rt::Float height, rt::Int padH, rt::Int padV) {
        return (new UIBox())->construct(style, width, height, padH, padV);
    }
    // Detaches frames, backgrounds and logo, then the box itself.
    void destroy();

    // -- factories (no parent) --
    static UIBox* drawBoxMain(rt::Float w, rt::Float h, rt::Int padH = 2, rt::Int padV = 6, rt::Int color = 0x151E3D,
                              bool adjust = false);
    static UIBox* drawBoxHud(rt::Float w, rt::Float h, rt::Int padH = 2, rt::Int padV = 6, bool adjust = false);
    static UIBox* drawBoxLegendaryOutline(rt::Float w, rt::Float h, rt::Int padH = 2, rt::Int padV = 6,
                                          bool adjust = false);
    static UIBox* drawBoxOutline(rt::Float w, rt::Float h, rt::Int padH = 2, rt::Int padV = 6,
                                 rt::Int color = 0x244073, bool adjust = false);
    static UIBox* drawBoxValidation(rt::Float w, rt::Float h, rt::Int padH = 2, rt::Int padV = 6, bool logo = true,
                                    bool adjust = false);
    static UIBox* drawBoxInfo(rt::Float w, rt::Float h, rt::Int padH = 2, rt::Int padV = 6, rt::Int color = 0x151E3D,
                              rt::Float alpha = 0.8, bool adjust = false);
    static UIBox* drawBoxDialog(rt::Float w, rt::Float h, rt::Int padH, rt::Int padV, rt::Int color);
    // The colour is taken like its sisters' but the collector frame keeps its own colours.
    static UIBox* drawBoxCollector(rt::Float w, rt::Float h, rt::Int padH, rt::Int padV, rt::Int color);
    static UIBox* drawBoxThink(rt::Float w, rt::Float h, rt::Int padH, rt::Int padV, rt::Int color);
    static UIBox* drawBoxBlueAssist(rt::Float w, rt::Float h, rt::Int padH, rt::Int padV, rt::Int color);

    // -- size and look --
    // A new content size in screen pixels; nothing when it rounds to the current one.
    void onResize(rt::Float width, rt::Float height);
    // Moves the box so the frame's overhang lies outside the content rectangle at its parent's
    // origin; kept after every resize.
    void adjust();
    // The main frame's colour multiplier becomes the colour (alpha 1).
    void colorizeSG(rt::Int color);
    void setBG(rt::Int color, rt::Float alpha = 0.8);
    // Light top-left and bottom-right corners fading to dark within a tenth of the size.
    void setMainDuoBG();
    // A second frame over the main one, two units taller; same error as the constructor.
    void addSecondaryBox(const rt::String& style);
    // The small logo in the bottom-right corner, clipped to the frame.
    void addLogoVH();

    // The border (width, height) of a style in source pixels; false for an unknown style.
    static bool styleBorder(const rt::String& style, bool secondary, rt::Int& w, rt::Int& h);

    rt::Fn<rt::Float()> get_pixelScale;
    rt::Int wid = 0;  // content size, screen pixels
    rt::Int hei = 0;
    rt::Int padH = 0;  // frame overhang on each side, unscaled units
    rt::Int padV = 0;
    rt::Int borderW = 0;
    rt::Int borderH = 0;
    g2d::ScaleGrid* sg = nullptr;
    g2d::ScaleGrid* secondarySg = nullptr;
    rt::Int colorBG = 0;
    g2d::Graphics* bg = nullptr;
    g2d::Graphics* bgDuo = nullptr;
    g2d::Bitmap* logoVH = nullptr;
    g2d::Mask* maskLogo = nullptr;
    bool isAdjusted = false;

protected:
    UIBox* construct(const rt::String& style, rt::Float width, rt::Float height, rt::Int padH, rt::Int padV);
    // wid and hei from a wanted size, never below the two borders at screen scale.
    void computeSize(rt::Float width, rt::Float height);
    // The main frame's size in unscaled units from wid, hei and the paddings.
    void sizeFrame();
};

}  // namespace ui
