#include "g2d/Flow.h"

#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "g2d/Bitmap.h"
#include "g2d/Graphics.h"
#include "g2d/Interactive.h"
#include "g2d/RenderContext.h"
#include "g2d/ScaleGrid.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g2d/col/Bounds.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/mat/Texture.h"

using g2d::Flow;
using g2d::FlowAlign;

namespace {

// A bitmap of a known size on a tile without texture: enough for measuring.
g2d::Bitmap* box(g2d::Object* parent, rt::Int w, rt::Int h) {
    return g2d::Bitmap::create(new g2d::Tile(nullptr, 0, 0, w, h), parent);
}

// Stands for a wrapping text: `length` pixels of words in lines of 10 pixels, as wide as the
// room it is given allows; it remembers the room and, like a text, tells its container when
// that room changes its shape.
class Paragraph : public g2d::Object {
public:
    static Paragraph* create(rt::Int length, g2d::Object* parent) {
        auto* p = new Paragraph();
        p->length = length;
        p->construct(parent);
        return p;
    }
    void constraintSize(rt::Float w, rt::Float h) override {
        if (w == roomW && h == roomH) return;
        roomW = w;
        roomH = h;
        if (parentContainer) parentContainer->contentChanged(this);
    }
    rt::Int width() const { return roomW < 0 ? length : std::min<rt::Int>(length, rt::Int(roomW)); }
    rt::Int height() const { return rt::Int(std::ceil(rt::Float(length) / width())) * 10; }
    void getBoundsRec(g2d::Object* relativeTo, g2d::col::Bounds* out, bool forSize) override {
        Object::getBoundsRec(relativeTo, out, forSize);
        addBounds(relativeTo, out, 0, 0, width(), height());
    }

    rt::Int length = 0;
    rt::Float roomW = -1;
    rt::Float roomH = -1;
};

// A layout container above a flow that counts what it hears.
class Listener : public g2d::Object {
public:
    void contentChanged(g2d::Object* s) override { heard++; }
    rt::Int heard = 0;
};

struct Pos {
    rt::Float x, y;
    bool operator==(const Pos& o) const { return x == o.x && y == o.y; }
};
std::ostream& operator<<(std::ostream& os, const Pos& p) { return os << "(" << p.x << ", " << p.y << ")"; }
Pos pos(g2d::Object* o) { return {o->get_x(), o->get_y()}; }

}  // namespace

TEST(g2d_Flow, LinesPlaceChildrenWithPaddingSpacingAndBottomAlignment) {
    struct Case {
        const char* what;
        std::optional<FlowAlign> flowAlign;
        std::optional<FlowAlign> childAlign;  // of the first child only
        rt::Float shortY, firstY;
    };
    for (Case c : {Case{"bottom by default", std::nullopt, std::nullopt, 12, 12},
                   Case{"middle", FlowAlign::Middle, std::nullopt, 7, 7},
                   Case{"top", FlowAlign::Top, std::nullopt, 2, 2},
                   Case{"the child's own wins", std::nullopt, FlowAlign::Top, 12, 2}}) {
        auto* f = Flow::create();
        f->set_padding(2);
        f->set_horizontalSpacing(5);
        f->set_verticalAlign(c.flowAlign);
        auto* a = box(f, 10, 10);
        auto* b = box(f, 10, 20);
        auto* d = box(f, 10, 10);
        f->getProperties(a)->verticalAlign = c.childAlign;
        EXPECT_EQ(f->get_outerWidth(), 44) << c.what;
        EXPECT_EQ(f->get_outerHeight(), 24) << c.what;
        EXPECT_EQ(pos(a), (Pos{2, c.firstY})) << c.what;
        EXPECT_EQ(pos(b), (Pos{17, 2})) << c.what;
        EXPECT_EQ(pos(d), (Pos{32, c.shortY})) << c.what;
        EXPECT_EQ(f->get_innerWidth(), 40) << c.what;
        EXPECT_EQ(f->get_innerHeight(), 20) << c.what;
    }
    // Equal children: one line as high as they are.
    auto* f = Flow::create();
    f->set_padding(2);
    f->set_horizontalSpacing(5);
    for (int i = 0; i < 3; i++) box(f, 10, 10);
    EXPECT_EQ(f->get_outerWidth(), 44);
    EXPECT_EQ(f->get_outerHeight(), 14);
    EXPECT_EQ(pos(f->getChildAt(2)), (Pos{32, 2}));
}

TEST(g2d_Flow, ColumnsPlaceChildrenTopLeftByDefault) {
    struct Case {
        const char* what;
        std::optional<FlowAlign> flowAlign;
        rt::Float narrowX;
    };
    for (Case c : {Case{"left by default", std::nullopt, 2}, Case{"right", FlowAlign::Right, 12},
                   Case{"middle", FlowAlign::Middle, 7}}) {
        auto* f = Flow::create();
        f->set_isVertical(true);
        f->set_padding(2);
        f->set_verticalSpacing(5);
        f->set_horizontalAlign(c.flowAlign);
        auto* a = box(f, 10, 10);
        auto* b = box(f, 20, 10);
        auto* d = box(f, 10, 10);
        EXPECT_EQ(f->get_outerWidth(), 24) << c.what;
        EXPECT_EQ(f->get_outerHeight(), 44) << c.what;
        EXPECT_EQ(pos(a), (Pos{c.narrowX, 2})) << c.what;
        EXPECT_EQ(pos(b), (Pos{2, 17})) << c.what;
        EXPECT_EQ(pos(d), (Pos{c.narrowX, 32})) << c.what;
    }
    auto* f = Flow::create();
    f->set_isVertical(true);
    f->set_padding(2);
    f->set_verticalSpacing(5);
    for (int i = 0; i < 3; i++) box(f, 10, 10);
    EXPECT_EQ(f->get_outerWidth(), 14);
    EXPECT_EQ(f->get_outerHeight(), 44);
    // Bottom alignment along a column pushes the children to the far end of a taller flow.
    f->set_minHeight(60);
    f->set_verticalAlign(FlowAlign::Bottom);
    EXPECT_EQ(f->get_outerHeight(), 60);
    // Like right-aligned children in a line, the first one takes the far end.
    EXPECT_EQ(pos(f->getChildAt(0)), (Pos{2, 48}));
    EXPECT_EQ(pos(f->getChildAt(2)), (Pos{2, 18}));
}

TEST(g2d_Flow, MultilineWrapsWhenThePenPassesTheInnerWidth) {
    struct Case {
        const char* what;
        rt::Int maxWidth, paddingLeft, spacing;
        std::initializer_list<rt::Int> widths;
        std::initializer_list<Pos> at;
        rt::Int outerW, outerH;
    };
    for (Case c : {
             Case{"second child on a new line", 30, 0, 3, {20, 20}, {{0, 0}, {0, 13}}, 20, 23},
             // The pen includes the left padding: 70 + 25 > 80 breaks although 95 < 100.
             Case{"left padding breaks early", 100, 20, 0, {25, 25, 25}, {{20, 0}, {45, 0}, {20, 10}}, 70, 20},
             Case{"too wide alone stays put", 30, 0, 3, {50, 10, 10}, {{0, 0}, {0, 13}, {13, 13}}, 50, 23},
         }) {
        auto* f = Flow::create();
        f->set_multiline(true);
        f->set_maxWidth(c.maxWidth);
        f->set_paddingLeft(c.paddingLeft);
        f->set_horizontalSpacing(c.spacing);
        f->set_verticalSpacing(c.spacing);
        for (rt::Int w : c.widths) box(f, w, 10);
        EXPECT_EQ(f->get_outerWidth(), c.outerW) << c.what;
        EXPECT_EQ(f->get_outerHeight(), c.outerH) << c.what;
        rt::Int i = 0;
        for (Pos p : c.at) {
            EXPECT_EQ(pos(f->getChildAt(i)), p) << c.what << " child " << i;
            EXPECT_EQ(f->properties->get(i)->isBreak, i > 0 && p.x == c.paddingLeft) << c.what << " child " << i;
            i++;
        }
    }
    // Columns wrap the same way on the height; a new column starts again from the top.
    auto* f = Flow::create();
    f->set_isVertical(true);
    f->set_multiline(true);
    f->set_maxHeight(30);
    f->set_horizontalSpacing(4);
    auto* a = box(f, 10, 20);
    auto* b = box(f, 12, 20);
    auto* d = box(f, 10, 5);
    f->reflow();
    EXPECT_EQ(pos(a), (Pos{0, 0}));
    EXPECT_EQ(pos(b), (Pos{14, 0}));
    EXPECT_EQ(pos(d), (Pos{14, 20}));
    EXPECT_TRUE(f->getProperties(b)->isBreak);
    EXPECT_EQ(f->get_outerWidth(), 26);
    EXPECT_EQ(f->get_outerHeight(), 25);
}

TEST(g2d_Flow, HorizontalAlignmentPlacesChildrenInTheInnerArea) {
    struct Case {
        const char* what;
        std::optional<FlowAlign> flowAlign;
        std::initializer_list<std::optional<FlowAlign>> own;  // per child
        std::initializer_list<rt::Int> widths;
        std::initializer_list<rt::Float> xs;
    };
    // Inner area: 10 .. 110 (minimum width 120, padding 10 on both sides).
    for (Case c : {
             Case{"right", FlowAlign::Right, {std::nullopt}, {40}, {70}},
             Case{"middle", FlowAlign::Middle, {std::nullopt}, {40}, {40}},
             Case{"two middles as a group", FlowAlign::Middle, {std::nullopt, std::nullopt}, {20, 20}, {40, 60}},
             // The left child after a centred one receives the centring margin once more.
             Case{"middle then left", std::nullopt, {FlowAlign::Middle, FlowAlign::Left}, {20, 20}, {40, 90}},
             Case{"rights stack from the right", FlowAlign::Right, {std::nullopt, std::nullopt}, {20, 30}, {90, 60}},
             Case{"left and right share the line", std::nullopt, {std::nullopt, FlowAlign::Right}, {20, 30}, {10, 80}},
         }) {
        auto* f = Flow::create();
        f->set_minWidth(120);
        f->set_paddingLeft(10);
        f->set_paddingRight(10);
        f->set_horizontalAlign(c.flowAlign);
        auto ai = c.own.begin();
        for (rt::Int w : c.widths) f->getProperties(box(f, w, 10))->horizontalAlign = *ai++;
        EXPECT_EQ(f->get_outerWidth(), 120) << c.what;
        rt::Int i = 0;
        for (rt::Float x : c.xs) {
            EXPECT_EQ(f->getChildAt(i)->get_x(), x) << c.what << " child " << i;
            i++;
        }
    }
    // Every wrapped line is centred on its own.
    auto* f = Flow::create();
    f->set_multiline(true);
    f->set_maxWidth(50);
    f->set_minWidth(50);
    f->set_horizontalAlign(FlowAlign::Middle);
    auto* a = box(f, 20, 10);
    auto* b = box(f, 20, 10);
    auto* d = box(f, 30, 10);
    f->reflow();
    EXPECT_EQ(pos(a), (Pos{5, 0}));
    EXPECT_EQ(pos(b), (Pos{25, 0}));
    EXPECT_EQ(pos(d), (Pos{10, 10}));
}

TEST(g2d_Flow, PerChildPaddingOffsetAndMinimumCell) {
    auto* f = Flow::create();
    f->set_verticalAlign(FlowAlign::Top);
    auto* a = box(f, 10, 10);
    auto* b = box(f, 10, 10);
    auto* c = box(f, 10, 10);
    auto* pa = f->getProperties(a);
    pa->paddingLeft = 3;
    pa->paddingRight = 4;
    pa->paddingTop = 5;
    pa->offsetX = 100;  // moves the child, not its neighbours
    pa->offsetY = -1;
    auto* pb = f->getProperties(b);
    pb->minWidth = 30;
    pb->minHeight = 40;
    f->reflow();
    EXPECT_EQ(pos(a), (Pos{103, 4}));
    EXPECT_EQ(pa->calculatedWidth, 17);
    EXPECT_EQ(pa->calculatedHeight, 15);
    EXPECT_EQ(pos(b), (Pos{17, 0}));
    EXPECT_EQ(pb->calculatedWidth, 30);
    EXPECT_EQ(pos(c), (Pos{47, 0}));
    EXPECT_EQ(f->get_outerWidth(), 57);
    EXPECT_EQ(f->get_outerHeight(), 40);
}

TEST(g2d_Flow, AbsoluteAndInvisibleChildrenTakeNoRoom) {
    auto* f = Flow::create();
    f->set_horizontalSpacing(5);
    auto* a = box(f, 10, 10);
    auto* hidden = box(f, 50, 50);
    hidden->set_visible(false);
    auto* fixed = box(f, 80, 80);
    fixed->setPosition(200, 300);
    f->getProperties(fixed)->set_isAbsolute(true);
    auto* b = box(f, 10, 10);
    EXPECT_EQ(f->get_outerWidth(), 25);
    EXPECT_EQ(f->get_outerHeight(), 10);
    EXPECT_EQ(pos(b), (Pos{15, 0}));
    EXPECT_EQ(pos(fixed), (Pos{200, 300}));
    // Showing the hidden child re-lays out through its container.
    EXPECT_FALSE(f->needReflow);
    hidden->set_visible(true);
    EXPECT_TRUE(f->needReflow);
    EXPECT_EQ(f->get_outerWidth(), 80);
    EXPECT_EQ(pos(b), (Pos{70, 40}));
    EXPECT_EQ(pos(a), (Pos{0, 40}));
}

TEST(g2d_Flow, MinimumAndMaximumSizes) {
    // Without overflow the content may pass the maximum; with it the size is clamped.
    for (bool overflow : {false, true}) {
        auto* f = Flow::create();
        f->set_maxWidth(50);
        f->set_overflow(overflow);
        box(f, 80, 10);
        EXPECT_EQ(f->calculatedWidth, 0);
        EXPECT_EQ(f->get_outerWidth(), overflow ? 50 : 80);
    }
    // A minimum height makes the single line that tall, so children sit at its bottom.
    auto* f = Flow::create();
    f->set_padding(5);
    f->set_minHeight(50);
    auto* a = box(f, 10, 10);
    EXPECT_EQ(f->get_outerHeight(), 50);
    EXPECT_EQ(pos(a), (Pos{5, 35}));
    // lineHeight is a minimum, and with overflow the exact height of every line.
    auto* g = Flow::create();
    g->set_multiline(true);
    g->set_maxWidth(30);
    g->set_lineHeight(15);
    auto* tall = box(g, 20, 30);
    auto* low = box(g, 20, 5);
    EXPECT_EQ(g->get_outerHeight(), 45);
    EXPECT_EQ(pos(tall), (Pos{0, 0}));
    EXPECT_EQ(pos(low), (Pos{0, 40}));
    g->set_overflow(true);
    EXPECT_EQ(g->get_outerHeight(), 30);
    EXPECT_EQ(pos(tall), (Pos{0, -15}));  // bottom-aligned in a line lower than itself
    EXPECT_EQ(pos(low), (Pos{0, 25}));
    // The same for columns with colWidth.
    auto* v = Flow::create();
    v->set_isVertical(true);
    v->set_colWidth(40);
    v->set_horizontalAlign(FlowAlign::Right);
    auto* c = box(v, 10, 10);
    EXPECT_EQ(v->get_outerWidth(), 40);
    EXPECT_EQ(pos(c), (Pos{30, 0}));
}

TEST(g2d_Flow, ChildrenAreToldTheRoomTheyMayUse) {
    auto* f = Flow::create();
    f->set_padding(5);
    f->set_borderWidth(2);
    auto* p = Paragraph::create(100, f);
    f->get_outerWidth();
    EXPECT_EQ(p->roomW, -1);  // unbounded flow: no constraint
    f->set_maxWidth(60);
    f->getProperties(p)->paddingLeft = 6;
    p->set_scaleX(2);
    // Room: (60 - 5 - 5 - 2 * 2 - 6) / 2 = 20 before scaling: five lines of 20, drawn 40 wide.
    EXPECT_EQ(f->get_outerHeight(), 5 + 50 + 5);
    EXPECT_EQ(f->get_outerWidth(), 60);
    EXPECT_EQ(p->roomW, 20);
    EXPECT_EQ(p->roomH, -1);
    // The owner's maximum and the room imposed from above: the smaller wins.
    struct Case {
        std::optional<rt::Int> maxWidth;
        rt::Float constraint, realMax;
    };
    auto* g = Flow::create();
    for (Case c : {Case{std::nullopt, -1, -1}, Case{std::nullopt, 70, 70}, Case{60, -1, 60}, Case{60, 70, 60},
                   Case{60, 40, 40}}) {
        g->set_maxWidth(c.maxWidth);
        g->constraintSize(c.constraint, -1);
        EXPECT_EQ(g->realMaxWidth, c.realMax) << c.constraint;
    }
    // A child that opts out of the constraint, or turns absolute, is told it has no bound.
    auto* q = Paragraph::create(100, g);
    g->get_outerWidth();
    EXPECT_EQ(q->roomW, 40 - 0);
    g->getProperties(q)->constraint = false;
    EXPECT_EQ(g->get_outerWidth(), 100);
    EXPECT_EQ(q->roomW, -1);
    g->getProperties(q)->constraint = true;
    g->get_outerWidth();
    g->getProperties(q)->set_isAbsolute(true);
    EXPECT_EQ(q->roomW, -1);
}

TEST(g2d_Flow, NestedFlowsFollowChangesBelowThem) {
    auto* outer = Flow::create();
    outer->set_isVertical(true);
    outer->set_maxWidth(50);
    outer->set_multiline(false);
    auto* inner = Flow::create(outer);
    inner->set_multiline(true);
    auto* title = box(outer, 30, 8);
    box(inner, 20, 10);
    box(inner, 20, 10);
    EXPECT_EQ(outer->get_outerWidth(), 40);
    EXPECT_EQ(outer->get_outerHeight(), 18);
    EXPECT_EQ(pos(title), (Pos{0, 10}));
    EXPECT_EQ(inner->realMaxWidth, 50);  // the outer flow's room reached the inner one
    // A third child wraps inside the inner flow, and the outer flow grows with it.
    auto* third = box(inner, 20, 10);
    EXPECT_TRUE(outer->needReflow);
    EXPECT_EQ(outer->get_outerHeight(), 28);
    EXPECT_EQ(pos(third), (Pos{0, 10}));
    EXPECT_EQ(pos(title), (Pos{0, 20}));
    // Deep below a plain group the nearest flow hears of the change.
    auto* group = g2d::Object::create(inner);
    EXPECT_EQ(group->parentContainer, inner);
    outer->get_outerHeight();
    auto* deep = box(group, 5, 40);
    EXPECT_EQ(deep->parentContainer, inner);
    EXPECT_TRUE(inner->needReflow);
    EXPECT_TRUE(outer->needReflow);
    EXPECT_EQ(outer->get_outerHeight(), 10 + 40 + 8);
    // A wrapping child re-lays out its flow when its room changes.
    auto* text = Paragraph::create(200, outer);
    EXPECT_EQ(outer->get_outerHeight(), 58 + 40);
    EXPECT_EQ(text->roomW, 50);
    // Wider: the inner flow holds one line again and the text takes two.
    outer->set_maxWidth(100);
    EXPECT_EQ(outer->get_outerHeight(), 40 + 8 + 20);
    EXPECT_EQ(outer->get_outerWidth(), 100);
    // The inner flow reports to the outer one, not to the outer one's container.
    auto* spy = new Listener();
    outer->setParentContainer(spy);
    EXPECT_EQ(inner->parentContainer, outer);
    box(inner, 1, 1);
    EXPECT_GT(spy->heard, 0);
}

TEST(g2d_Flow, MarkingTellsTheContainerOnlyWhenTheFlowWasClean) {
    auto* spy = new Listener();
    auto* f = Flow::create();
    f->setParentContainer(spy);
    box(f, 10, 10);
    f->get_outerWidth();
    spy->heard = 0;
    f->set_paddingLeft(0);  // unchanged
    f->set_horizontalAlign(std::nullopt);
    f->set_maxWidth(std::nullopt);
    f->set_lineHeight(std::nullopt);
    EXPECT_EQ(spy->heard, 0);
    EXPECT_FALSE(f->needReflow);
    f->set_lineHeight(0);  // present differs from absent
    EXPECT_EQ(spy->heard, 1);
    f->set_paddingTop(3);  // already marked: nothing more to tell
    f->set_isVertical(true);
    EXPECT_EQ(spy->heard, 1);
    f->get_outerWidth();
    f->getProperties(f->getChildAt(0));  // handing out an entry marks too
    EXPECT_EQ(spy->heard, 2);
    EXPECT_TRUE(f->needReflow);
}

TEST(g2d_Flow, EntriesFollowTheirChildren) {
    auto* f = Flow::create();
    auto* a = box(f, 10, 10);
    auto* b = box(f, 20, 10);
    auto* stranger = box(nullptr, 1, 1);
    EXPECT_EQ(f->getProperties(stranger), nullptr);
    EXPECT_EQ(f->getProperties(nullptr), nullptr);
    auto* pa = f->getProperties(a);
    EXPECT_EQ(pa->elt, a);
    EXPECT_TRUE(pa->constraint);
    pa->paddingLeft = 7;
    // Moving a child within the flow keeps its settings.
    f->addChildAt(a, 5);
    EXPECT_EQ(f->getChildIndex(a), 1);
    EXPECT_EQ(f->getProperties(a), pa);
    EXPECT_EQ(f->properties->length(), 2);
    EXPECT_EQ(f->properties->get(0)->elt, b);
    EXPECT_EQ(f->get_outerWidth(), 37);
    EXPECT_EQ(a->get_x(), 27);
    // A removed child leaves its entry and its container behind; a new parent starts afresh.
    auto* p = Paragraph::create(30, f);
    f->set_maxWidth(20);
    f->get_outerWidth();
    EXPECT_EQ(p->roomW, 20);
    f->removeChild(p);
    EXPECT_EQ(f->properties->length(), 2);
    EXPECT_EQ(p->roomW, -1);
    EXPECT_EQ(p->parentContainer, nullptr);
    auto* other = Flow::create();
    other->addChild(a);
    EXPECT_EQ(f->properties->length(), 1);
    EXPECT_EQ(other->getProperties(a)->paddingLeft, 0);
    EXPECT_EQ(a->parentContainer, other);
}

TEST(g2d_Flow, TheInputAreaCoversTheFlowAndSurvivesRemoveChildren) {
    auto* f = Flow::create();
    f->set_padding(3);
    box(f, 10, 10);
    f->set_enableInteractive(true);
    g2d::Interactive* area = f->interactive;
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->parent, f);
    EXPECT_EQ(area->cursor->kind, gcore::Cursor::Kind::Default);
    EXPECT_TRUE(f->properties->get(1)->isAbsolute);
    EXPECT_EQ(f->get_outerWidth(), 16);
    EXPECT_EQ(area->width, 16);
    EXPECT_EQ(area->height, 16);
    box(f, 10, 10);
    f->removeChildren();
    EXPECT_EQ(f->numChildren(), 1);
    EXPECT_EQ(f->getChildAt(0), area);
    EXPECT_EQ(f->properties->length(), 1);
    EXPECT_EQ(f->get_outerWidth(), 6);
    EXPECT_EQ(area->width, 6);
    // Taking the area out switches it off.
    area->remove();
    EXPECT_FALSE(f->enableInteractive);
    EXPECT_EQ(f->interactive, nullptr);
    f->set_enableInteractive(true);
    EXPECT_NE(f->interactive, area);
    f->set_enableInteractive(false);
    EXPECT_EQ(f->numChildren(), 0);
    EXPECT_EQ(f->properties->length(), 0);
}

TEST(g2d_Flow, TheBackgroundIsANineSliceGridKeptFirstAndSizedToTheFlow) {
    auto* f = Flow::create();
    auto* a = box(f, 10, 10);
    f->set_borderWidth(2);
    f->set_borderHeight(1);
    auto* tile = new g2d::Tile(nullptr, 0, 0, 9, 9);
    f->set_backgroundTile(tile);
    g2d::ScaleGrid* back = f->background;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->tile, tile);
    EXPECT_EQ(back->get_borderWidth(), 2);
    EXPECT_EQ(back->get_borderHeight(), 1);
    auto* b = box(nullptr, 20, 10);
    f->addChildAt(b, 0);
    EXPECT_EQ(f->getChildIndex(back), 0);
    EXPECT_EQ(f->getChildIndex(b), 1);
    EXPECT_EQ(f->getChildIndex(a), 2);
    EXPECT_EQ(f->getProperties(b)->elt, b);
    EXPECT_TRUE(f->getProperties(back)->isAbsolute);
    // The borders pad each side; the grid covers the whole flow.
    EXPECT_EQ(f->get_outerWidth(), 34);
    EXPECT_EQ(f->get_outerHeight(), 12);
    EXPECT_EQ(back->get_width(), 34);
    EXPECT_EQ(back->get_height(), 12);
    EXPECT_EQ(back->get_x(), 0);
    EXPECT_EQ(a->get_x(), 22);
    // Border changes reach the grid; a new tile replaces the grid's tile, not the grid.
    f->set_borderWidth(3);
    EXPECT_EQ(back->get_borderWidth(), 3);
    EXPECT_EQ(f->get_outerWidth(), 36);
    EXPECT_EQ(back->get_width(), 36);
    auto* other = new g2d::Tile(nullptr, 0, 0, 12, 12);
    f->set_backgroundTile(other);
    EXPECT_EQ(f->background, back);
    EXPECT_EQ(back->tile, other);
    f->removeChildren();
    EXPECT_EQ(f->numChildren(), 1);
    EXPECT_EQ(f->background, back);
    f->set_backgroundTile(nullptr);
    EXPECT_EQ(f->numChildren(), 0);
    EXPECT_EQ(f->background, nullptr);
    EXPECT_EQ(f->properties->length(), 0);
    // Taking the grid out by hand drops the background too.
    f->set_backgroundTile(tile);
    f->background->remove();
    EXPECT_EQ(f->background, nullptr);
    EXPECT_EQ(f->backgroundTile, nullptr);
}

TEST(g2d_Flow, AddSpacingWidensTheLastCellAtTheNextLayout) {
    auto* f = Flow::create();
    auto* a = box(f, 10, 10);
    auto* last = box(f, 10, 10);
    f->getProperties(box(f, 3, 3))->set_isAbsolute(true);
    EXPECT_EQ(f->get_outerWidth(), 20);
    f->addSpacing(8);
    EXPECT_FALSE(f->needReflow);
    EXPECT_EQ(f->get_outerWidth(), 20);
    f->set_paddingTop(1);
    EXPECT_EQ(f->get_outerWidth(), 28);
    EXPECT_EQ(f->getProperties(last)->calculatedWidth, 18);
    EXPECT_EQ(a->get_x(), 0);
    // Without a child taking part the flow's leading padding grows, at once.
    auto* v = Flow::create();
    v->set_isVertical(true);
    v->get_outerHeight();
    v->addSpacing(6);
    EXPECT_TRUE(v->needReflow);
    EXPECT_EQ(v->paddingTop, 6);
    EXPECT_EQ(v->get_outerHeight(), 6);
}

TEST(g2d_Flow, BordersAddToThePaddingOnEachSide) {
    auto* f = Flow::create();
    f->set_padding(2);
    f->set_borderWidth(3);
    f->set_borderHeight(4);
    auto* a = box(f, 10, 10);
    EXPECT_EQ(f->get_outerWidth(), 20);
    EXPECT_EQ(pos(a), (Pos{5, 6}));
    EXPECT_EQ(f->get_outerHeight(), 22);
    EXPECT_EQ(f->get_innerWidth(), 10);
    EXPECT_EQ(f->get_innerHeight(), 10);
}

TEST(g2d_Flow, SizeQueriesOfAnInlineFlowIgnoreChildrenHangingOut) {
    auto* parent = g2d::Object::create();
    auto* f = Flow::create(parent);
    f->setPosition(7, 9);
    box(f, 10, 10);
    auto* hanging = box(f, 5, 5);
    f->getProperties(hanging)->set_isAbsolute(true);
    hanging->setPosition(40, 0);
    auto* b = f->getSize();
    EXPECT_EQ(b->xMin, 0);
    EXPECT_EQ(b->xMax, 10);
    EXPECT_EQ(b->yMax, 10);
    f->isInline = false;
    b = f->getSize();
    EXPECT_EQ(b->xMax, 45);
    // An empty flow with padding still has its box.
    auto* empty = Flow::create(parent);
    empty->set_padding(4);
    b = empty->getSize();
    EXPECT_EQ(b->xMax, 8);
    EXPECT_EQ(b->yMax, 8);
}

TEST(g2d_Flow, CallbacksFrameEveryLayout) {
    auto* f = Flow::create();
    auto* log = new rt::Array<rt::String>();
    auto* a = box(f, 10, 10);
    // Content set just before the layout counts in it.
    f->onBeforeReflow = [log, a] {
        log->push(u"before");
        a->set_scaleX(2);
    };
    f->onAfterReflow = [log, f] { log->push(rt::String::ofFloat(f->calculatedWidth)); };
    EXPECT_EQ(f->get_outerWidth(), 20);
    EXPECT_EQ(rt::join(log, u" ").toStdString(), "before 20");
    f->onBeforeReflow = nullptr;  // a cleared callback is skipped
    f->set_paddingLeft(1);
    EXPECT_EQ(f->get_outerWidth(), 21);
}

namespace {

// A 64 x 64 scene drawn into a 64 x 64 target; scene units are target pixels.
class g2d_FlowPicture : public gltest::GpuTest {};

}  // namespace

TEST_F(g2d_FlowPicture, TheSceneLaysOutAFlowBeforeDrawingIt) {
    auto* scene = new g2d::Scene();
    scene->setFixedSize(64, 64);
    g3d::mat::Texture* tex = target();
    auto* f = Flow::create(scene);
    f->setPosition(4, 4);
    f->set_padding(2);
    f->set_horizontalSpacing(4);
    f->set_verticalSpacing(4);
    f->set_multiline(true);
    f->set_maxWidth(40);
    f->set_verticalAlign(FlowAlign::Middle);
    g2d::Bitmap::create(g2d::Tile::fromColor(0xFF0000, 10, 10), f);
    g2d::Bitmap::create(g2d::Tile::fromColor(0x00FF00, 10, 4), f);
    g2d::Bitmap::create(g2d::Tile::fromColor(0x0000FF, 20, 6), f);  // 30 + 20 > 36: next line
    scene->ctx->start();
    scene->sync(scene->ctx);
    scene->drawTo(tex);
    gcore::Pixels* p = tex->capturePixels();
    using gltest::at;
    using gltest::expectNear;
    expectNear(at(p, 6, 6), {255, 0, 0, 255}, "red, first cell");
    expectNear(at(p, 15, 15), {255, 0, 0, 255}, "red, last pixel");
    expectNear(at(p, 16, 6), {0, 0, 0, 0}, "spacing after red");
    expectNear(at(p, 20, 8), {0, 0, 0, 0}, "above the centred green");
    expectNear(at(p, 20, 9), {0, 255, 0, 255}, "green, centred in the line");
    expectNear(at(p, 29, 12), {0, 255, 0, 255}, "green, last pixel");
    expectNear(at(p, 20, 13), {0, 0, 0, 0}, "below the centred green");
    expectNear(at(p, 6, 20), {0, 0, 255, 255}, "blue, second line");
    expectNear(at(p, 25, 25), {0, 0, 255, 255}, "blue, last pixel");
    expectNear(at(p, 26, 25), {0, 0, 0, 0}, "past blue");
    EXPECT_EQ(f->get_outerWidth(), 28);
    EXPECT_EQ(f->get_outerHeight(), 24);
}

TEST_F(g2d_FlowPicture, TheDebugOverlayOutlinesTheFlowTheInnerAreaAndEveryCellOnTop) {
    auto* scene = new g2d::Scene();
    scene->setFixedSize(64, 64);
    g3d::mat::Texture* tex = target();
    auto* f = Flow::create(scene);
    f->setPosition(4, 4);
    f->set_padding(3);
    f->set_horizontalSpacing(4);
    f->set_debug(true);
    g2d::Bitmap::create(g2d::Tile::fromColor(0xFFFFFF, 10, 10), f);
    // Added after the overlay: the layout puts the overlay back on top.
    g2d::Bitmap::create(g2d::Tile::fromColor(0xFFFFFF, 6, 6), f);
    scene->ctx->start();
    scene->sync(scene->ctx);
    EXPECT_EQ(f->getChildAt(f->numChildren() - 1), f->debugGraphics);
    EXPECT_FALSE(f->needReflow);
    EXPECT_TRUE(f->getProperties(f->debugGraphics)->isAbsolute);
    scene->drawTo(tex);
    gcore::Pixels* p = tex->capturePixels();
    using gltest::at;
    using gltest::expectNear;
    // The flow is 3 + 10 + 4 + 6 + 3 = 26 wide and 16 high, at (4, 4).
    EXPECT_EQ(f->get_outerWidth(), 26);
    EXPECT_EQ(f->get_outerHeight(), 16);
    // Outlines of one pixel run along the edges, half a pixel on each side of the path.
    expectNear(at(p, 12, 3), {255, 0, 0, 255}, "red outline of the flow, top edge");
    expectNear(at(p, 12, 19), {255, 0, 0, 255}, "red outline of the flow, bottom edge");
    expectNear(at(p, 3, 12), {255, 0, 0, 255}, "red outline of the flow, left edge");
    expectNear(at(p, 12, 6), {0, 128, 255, 255}, "cell outline over the white bitmap");
    expectNear(at(p, 12, 10), {255, 255, 255, 255}, "inside the first cell");
    expectNear(at(p, 20, 6), {0, 255, 0, 255}, "green inner area, top edge");
    expectNear(at(p, 12, 17), {0, 0, 0, 0}, "padding below the cells");
    expectNear(at(p, 40, 30), {0, 0, 0, 0}, "outside");
    f->set_debug(false);
    EXPECT_EQ(f->debugGraphics, nullptr);
    EXPECT_EQ(f->numChildren(), 2);
}

TEST_F(g2d_FlowPicture, TheBackgroundGridFillsTheFlowBehindItsChildren) {
    auto* scene = new g2d::Scene();
    scene->setFixedSize(64, 64);
    g3d::mat::Texture* tex = target();
    auto* f = Flow::create(scene);
    f->set_padding(4);
    f->set_backgroundTile(g2d::Tile::fromColor(0x0000FF, 4, 4));
    g2d::Bitmap::create(g2d::Tile::fromColor(0xFF0000, 10, 10), f);
    scene->ctx->start();
    scene->sync(scene->ctx);
    scene->drawTo(tex);
    gcore::Pixels* p = tex->capturePixels();
    using gltest::at;
    using gltest::expectNear;
    expectNear(at(p, 0, 0), {0, 0, 255, 255}, "background, corner");
    expectNear(at(p, 17, 17), {0, 0, 255, 255}, "background, last pixel");
    expectNear(at(p, 18, 18), {0, 0, 0, 0}, "past the flow");
    expectNear(at(p, 8, 8), {255, 0, 0, 255}, "the child over the background");
}
