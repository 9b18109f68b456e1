#pragma once
// The base of every screen and overlay. On top of a plain process it gives each screen the
// interface pixel scale (through a replaceable getter), blurring of its own scene root while
// another screen covers it, a row of button hints along the bottom of the stage, and a place in
// the list of all live interface processes.
#include <optional>

#include "libs/Process.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/String.h"

namespace g2d {
class Flow;
namespace filter {
class Blur;
}
}  // namespace g2d

namespace ui {

class ControlLabel;

class Process : public libs::Process {
public:
    // One button hint of the row: the actions whose icons it shows and its text; `cond` (absent:
    // always) decides at every reflow whether it shows; `onAdd` sees the hint once it is in the row.
    struct ControlDef : rt::Object {
        rt::Array<rt::Int>* acts = nullptr;
        rt::String label = u"";
        rt::Fn<bool()> cond;
        rt::Fn<void(ControlLabel*)> onAdd;
    };
    // What the row's reflow keeps of each definition.
    struct CondLabel : rt::Object {
        ControlLabel* cLbl = nullptr;
        rt::Fn<bool()> cond;
    };

    // -- life cycle --
    static Process* create(libs::Process* parent = nullptr) { return (new Process())->construct(parent); }

    // -- pixel scale --
    // truncate(pixel scale × v)
    rt::Int pixel(rt::Float v);
    // The scale for a window: 3 × the smaller of its ratios to 1920 x 1080, at least 1, in
    // steps of a quarter down.
    static rt::Float pixelScaleFor(rt::Float width, rt::Float height);
    // The forced stage size when above 0, else the window's (0 without a window).
    static rt::Int stageWidth();
    static rt::Int stageHeight();

    // -- blur --
    // Blurs the scene root (radius 10, gain = strength, linear 0.5); `first` is for screens that
    // override it. The filter is made once and reused.
    virtual void blur(std::optional<rt::Float> first = std::nullopt, std::optional<rt::Float> strength = std::nullopt);
    // Drops the root's filter; the blur filter stays for the next blur.
    virtual void unblur();

    // -- button hints --
    // Builds (or clears and rebuilds) the row from the definitions and lays it out on the stage;
    // the hints in definition order. keepSizes leaves the hints' box sizes alone.
    rt::Array<ControlLabel*>* createControlLabel(rt::Array<ControlDef*>* defs, bool keepSizes = false);

    // -- overridden --
    // Lays the row out again for the stage's new size.
    void onResize() override;
    // Detaches the row and leaves ALL.
    void onDispose() override;

    rt::Fn<rt::Float()> get_pixelScale;
    g2d::filter::Blur* blurFilter = nullptr;
    g2d::Flow* fControlLabel = nullptr;

    // Every constructed, not yet disposed interface process, in order of creation.
    static rt::Array<Process*>* ALL;

protected:
    Process* construct(libs::Process* parent);

private:
    void beforeRowReflow(rt::Array<CondLabel*>* pairs, bool keepSizes);
    void afterRowReflow();
};

}  // namespace ui
