#pragma once
// The layout container behind every screen: menus, panels, tooltips, lists and pop-ups stack
// their children with it. A flow places its children one after another, in lines (horizontal)
// or in columns (vertical), with padding, spacing, per-child alignment, optional wrapping into
// further lines or columns and minimum and maximum sizes; it can carry a nine-slice background,
// an input area covering it and a debug overlay outlining its cells.
//
// Layout is lazy. Every change that can move something marks the flow (needReflow) and tells
// the layout container above it; the layout itself (reflow) runs at the next sync or when a
// size is asked for. A flow is the layout container of its whole subtree: a text or a nested
// flow below it reports its changes here, and before measuring a child the flow tells it the
// room it may use (constraintSize), so texts wrap to the flow's width and nested flows size
// themselves to fit.
#include <optional>

#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Object.h"
#include "g2d/col/Bounds.h"
#include "rt/Fn.h"

namespace g2d {

class Graphics;
class Interactive;
class ScaleGrid;

class Flow : public Object {
public:
    // -- life cycle --
    // A detached flow; its layout is due.
    Flow() = default;
    static Flow* create(Object* parent = nullptr) { return (new Flow())->construct(parent); }

    // -- layout --
    // Lays the children out and finds the flow's size; runs by itself when needed.
    virtual void reflow();
    // Marking (true) tells the layout container above when the flag was clear; clearing tells
    // nobody.
    bool set_needReflow(bool v);
    // Outer size of the last layout, rounded up (lays out first when due).
    rt::Int get_outerWidth();
    rt::Int get_outerHeight();
    // Outer size less the paddings and borders of both sides.
    rt::Int get_innerWidth();
    rt::Int get_innerHeight();
    // The child's entry, or null for an object that is not a child. Marks the flow for layout
    // in both cases, since the caller is expected to change the entry.
    FlowProperties* getProperties(Object* e);
    // Widens the cell of the last non-absolute child (on the side the flow grows to) without
    // marking the flow; with no such child, widens the flow's leading padding instead.
    void addSpacing(rt::Int v);
    // Recomputes the effective maximum size from maxWidth/maxHeight and the room imposed by an
    // enclosing layout.
    void updateConstraint();

    // -- settings (each marks the flow only when the value changes) --
    bool set_isVertical(bool v);
    std::optional<FlowAlign> set_horizontalAlign(std::optional<FlowAlign> v);
    std::optional<FlowAlign> set_verticalAlign(std::optional<FlowAlign> v);
    bool set_overflow(bool v);
    bool set_multiline(bool v);
    std::optional<rt::Int> set_lineHeight(std::optional<rt::Int> v);
    std::optional<rt::Int> set_colWidth(std::optional<rt::Int> v);
    std::optional<rt::Int> set_minWidth(std::optional<rt::Int> v);
    std::optional<rt::Int> set_minHeight(std::optional<rt::Int> v);
    std::optional<rt::Int> set_maxWidth(std::optional<rt::Int> v);
    std::optional<rt::Int> set_maxHeight(std::optional<rt::Int> v);
    rt::Int set_paddingLeft(rt::Int v);
    rt::Int set_paddingRight(rt::Int v);
    rt::Int set_paddingTop(rt::Int v);
    rt::Int set_paddingBottom(rt::Int v);
    // Left, top, right and bottom alike.
    rt::Int set_padding(rt::Int v);
    rt::Int set_horizontalSpacing(rt::Int v);
    rt::Int set_verticalSpacing(rt::Int v);
    rt::Int set_borderWidth(rt::Int v);
    rt::Int set_borderHeight(rt::Int v);
    // The image of the nine-slice background, or null for none.
    Tile* set_backgroundTile(Tile* t);
    // An input area (Default cursor) covering the whole flow, kept at the flow's size.
    bool set_enableInteractive(bool flag);
    // Outlines of the inner area, of every cell and of the flow.
    bool set_debug(bool flag);

    // -- overridden --
    // With the size flag: the flow's own box, plus the children's extent unless isInline.
    void getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) override;
    // Positions count from after the background, which stays the first child; a child moved
    // within the flow keeps its entry.
    void addChildAt(Object* s, rt::Int pos) override;
    // Also drops the child's entry and releases the size imposed on it.
    void removeChild(Object* s) override;
    // Stores the container only: everything below a flow reports to the nearest flow above it.
    void setParentContainer(Object* c) override;
    // Every child except the background and the input area.
    void removeChildren() override;
    void sync(RenderContext* ctx) override;
    void contentChanged(Object* s) override;
    void constraintSize(rt::Float width, rt::Float height) override;

    // Fields that change the layout are written through their setters.
    col::Bounds* tmpBounds = new col::Bounds();  // scratch for measuring children
    bool needReflow = true;
    std::optional<FlowAlign> horizontalAlign;  // absent: left
    std::optional<FlowAlign> verticalAlign;    // absent: bottom in lines, top in columns
    std::optional<rt::Int> minWidth;           // minimum outer size
    std::optional<rt::Int> minHeight;
    std::optional<rt::Int> maxWidth;  // maximum outer size asked for by the owner
    std::optional<rt::Int> maxHeight;
    std::optional<rt::Int> lineHeight;  // minimum line height (horizontal flows)
    std::optional<rt::Int> colWidth;    // minimum column width (vertical flows)
    // Lines and columns take exactly lineHeight / colWidth, and the size is clamped to the
    // maximum; without it the content may make the flow larger than its maximum.
    bool overflow = false;
    rt::Int paddingLeft = 0;  // between the border and the content
    rt::Int paddingRight = 0;
    rt::Int paddingTop = 0;
    rt::Int paddingBottom = 0;
    rt::Int horizontalSpacing = 0;  // between neighbours, and between columns
    rt::Int verticalSpacing = 0;    // between neighbours in a column, and between lines
    bool enableInteractive = false;
    Interactive* interactive = nullptr;  // the input area covering the flow
    Tile* backgroundTile = nullptr;
    rt::Int borderWidth = 0;  // fixed border of the background, added to the padding of each side
    rt::Int borderHeight = 0;
    bool isVertical = false;  // columns instead of lines
    bool isInline = true;     // size queries report the flow's own box only
    bool debug = false;
    bool multiline = false;  // wrap into further lines (or columns) past the inner size
    ScaleGrid* background = nullptr;     // the nine-slice background, always the first child
    Graphics* debugGraphics = nullptr;  // the debug overlay, kept the last child
    rt::Array<FlowProperties*>* properties = new rt::Array<FlowProperties*>();  // one per child
    rt::Float calculatedWidth = 0;  // outer size found by the last layout
    rt::Float calculatedHeight = 0;
    rt::Float constraintWidth = -1;  // room imposed by an enclosing layout; negative: none
    rt::Float constraintHeight = -1;
    rt::Float realMaxWidth = -1;  // effective maximum size; negative: unbounded
    rt::Float realMaxHeight = -1;
    rt::Fn<void()> onBeforeReflow = [] {};
    rt::Fn<void()> onAfterReflow = [] {};

protected:
    Flow* construct(Object* parent) {
        Object::construct(parent);
        return this;
    }

private:
    // Visible and not absolute: the children a layout pass measures, moves and counts.
    bool takesPart(rt::Int i) const;
    // Outlines of the inner area, of every cell and of the flow, on top of the children.
    void drawDebug(rt::Int width, rt::Int height);
    // Tells the child its room and stores its cell size in its entry.
    void measure(Object* c, FlowProperties* p, rt::Int maxInWidth, rt::Int maxInHeight);
    // Breaks the children into lines (columns), positions them across the lines and finds the
    // outer size, then positions them along the lines.
    void layoutLines(rt::Int maxInWidth, rt::Int maxInHeight, FlowAlign halign, rt::Int& width, rt::Int& height);
    void layoutColumns(rt::Int maxInWidth, rt::Int maxInHeight, FlowAlign halign, rt::Int& width,
                       rt::Int& height);
    // Positions along the lines (vertical false) or columns, between start and end; each line
    // is aligned on its own.
    void placeAlong(bool vertical, rt::Int start, rt::Int end, FlowAlign defaultAlign);
    // Creates the absolute entry of a child the flow made for itself.
    void makeAbsolute(Object* c);
};

}  // namespace g2d
