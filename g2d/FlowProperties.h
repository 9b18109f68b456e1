#pragma once
// How a flow lays out one of its children: the room reserved around it, its own alignment and
// offset, a minimum cell size, whether the layout ignores it, and what the last layout found
// (its cell size and whether it opened a line or column). A flow keeps one per child, in the
// children's order; callers get it through the flow's getProperties and change it directly.
#include <optional>

#include "g2d/FlowAlign.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {

class Object;

class FlowProperties : public rt::Object {
public:
    // -- life cycle --
    explicit FlowProperties(g2d::Object* elt) : elt(elt) {}

    // -- layout --
    // An absolute child is neither measured nor moved; making it absolute first releases any
    // size the flow imposed on it.
    bool set_isAbsolute(bool flag);

    g2d::Object* elt = nullptr;  // the child described
    rt::Int paddingLeft = 0;     // pixels reserved around the child, inside its cell
    rt::Int paddingTop = 0;
    rt::Int paddingRight = 0;
    rt::Int paddingBottom = 0;
    bool isAbsolute = false;  // write it through set_isAbsolute
    std::optional<FlowAlign> horizontalAlign;  // overrides the flow's own
    std::optional<FlowAlign> verticalAlign;
    rt::Int offsetX = 0;  // pixels added to the computed position
    rt::Int offsetY = 0;
    std::optional<rt::Int> minWidth;  // minimum cell size, paddings included
    std::optional<rt::Int> minHeight;
    rt::Int calculatedWidth = 0;  // cell size found by the last layout, paddings included
    rt::Int calculatedHeight = 0;
    bool isBreak = false;    // the child opened a new line (or column) in the last layout
    bool constraint = true;  // the child is told the flow's inner size
};

}  // namespace g2d
