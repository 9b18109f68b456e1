#include "g2d/Object.h"

#include <cmath>

#include <gtest/gtest.h>

#include "g2d/Bitmap.h"
#include "g2d/Layers.h"
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/col/Bounds.h"
#include "g2d/col/Point.h"
#include "rt/Error.h"

namespace {

// A node that writes what happens to it into a shared journal.
class Node : public g2d::Object {
public:
    static Node* create(const char* tag, rt::Array<rt::String>* log, g2d::Object* parent = nullptr) {
        auto* n = new Node();
        n->tag = rt::String::fromUtf8(tag);
        n->log = log;
        n->construct(parent);
        return n;
    }
    void onAdd() override {
        log->push(u"add " + tag);
        Object::onAdd();
    }
    void onRemove() override {
        log->push(u"remove " + tag);
        Object::onRemove();
    }
    void onParentChanged() override {
        log->push(u"moved " + tag);
        Object::onParentChanged();
    }
    void sync(g2d::RenderContext* ctx) override {
        log->push(u"sync " + tag);
        if (onSync) onSync();
        Object::sync(ctx);
    }
    void draw(g2d::RenderContext* ctx) override {
        log->push(u"draw " + tag + u" " + rt::String::ofFloat(ctx->globalAlpha));
    }
    void contentChanged(g2d::Object* s) override { log->push(u"changed " + tag); }

    rt::String tag;
    rt::Array<rt::String>* log = nullptr;
    rt::Fn<void()> onSync;
};

std::string joined(rt::Array<rt::String>* log) {
    std::string s = rt::join(log, u", ").toStdString();
    log->clear();
    return s;
}

std::string order(g2d::Object* parent) {
    std::string out;
    for (g2d::Object* c : *parent->children) out += c->name.toStdString();
    return out;
}

// A node with a rectangle of content, as drawables have.
class Box : public g2d::Object {
public:
    static Box* create(g2d::Object* parent, rt::Float x, rt::Float y, rt::Float w, rt::Float h) {
        auto* b = new Box();
        b->rx = x;
        b->ry = y;
        b->rw = w;
        b->rh = h;
        b->construct(parent);
        return b;
    }
    void getBoundsRec(g2d::Object* relativeTo, g2d::col::Bounds* out, bool forSize) override {
        Object::getBoundsRec(relativeTo, out, forSize);
        addBounds(relativeTo, out, rx, ry, rw, rh);
    }
    rt::Float rx = 0, ry = 0, rw = 0, rh = 0;
};

std::string num(rt::Float v) { return rt::String::ofFloat(v).toStdString(); }

std::string box(g2d::col::Bounds* b) {
    return num(b->xMin) + "," + num(b->yMin) + " " + num(b->xMax) + "," + num(b->yMax);
}

g2d::Object* named(const char16_t* n, g2d::Object* parent = nullptr) {
    auto* o = g2d::Object::create(parent);
    o->name = rt::String::fromUnits(n);
    return o;
}

// A live root: a scene allocated by its first sync, without a renderer.
g2d::Scene* liveScene() {
    auto* s = new g2d::Scene();
    s->setFixedSize(100, 100);
    s->onAdd();
    return s;
}

}  // namespace

TEST(g2d_Object, InsertPositionsAreClampedToTheChildren) {
    auto* p = g2d::Object::create();
    named(u"a", p);
    named(u"b", p);
    p->addChildAt(named(u"c"), -5);
    p->addChildAt(named(u"d"), 99);
    EXPECT_EQ(order(p), "cabd");
    // Re-adding a child to its own parent moves it, also to the very end.
    p->addChildAt(p->getChildAt(0), 4);
    EXPECT_EQ(order(p), "abdc");
    p->addChildAt(p->getChildAt(3), 1);
    EXPECT_EQ(order(p), "acbd");
    EXPECT_EQ(p->getChildIndex(p->getChildAt(1)), 1);
    EXPECT_EQ(p->getChildIndex(g2d::Object::create()), -1);
}

TEST(g2d_Object, AllocationFollowsTheLiveRoot) {
    auto* log = new rt::Array<rt::String>();
    auto* scene = liveScene();
    auto* a = Node::create("a", log);
    Node::create("a1", log, a);
    auto* b = Node::create("b", log, scene);
    EXPECT_EQ(joined(log), "add b");
    // Under a live root: parents before children.
    scene->addChild(a);
    EXPECT_EQ(joined(log), "add a, add a1");
    EXPECT_TRUE(a->getChildAt(0)->allocated);
    // A move between two live parents is no removal: one onParentChanged down the subtree.
    b->addChild(a);
    EXPECT_EQ(joined(log), "moved a, moved a1");
    // Re-adding to the same live parent at another index: the same.
    b->addChildAt(a, 0);
    EXPECT_EQ(joined(log), "moved a, moved a1");
    // Under a detached node: removed.
    auto* off = g2d::Object::create();
    off->addChild(a);
    EXPECT_EQ(joined(log), "remove a, remove a1");
    EXPECT_FALSE(a->allocated);
    // Back under the live tree, then taken out.
    scene->addChild(a);
    a->remove();
    EXPECT_EQ(joined(log), "add a, add a1, remove a, remove a1");
    EXPECT_EQ(a->parent, nullptr);
    // Removing what is not a child, or a detached node, does nothing.
    b->removeChild(a);
    a->remove();
    EXPECT_EQ(joined(log), "");
    // A node created with a live parent is added through the subclass's onAdd.
    Node::create("c", log, b);
    EXPECT_EQ(joined(log), "add c");
    b->removeChildren();
    EXPECT_EQ(joined(log), "remove c");
    EXPECT_EQ(b->numChildren(), 0);
}

TEST(g2d_Object, AddingAnAncestorThrowsAndChangesNothing) {
    auto* root = named(u"r");
    auto* mid = named(u"m", root);
    auto* leaf = named(u"l", mid);
    auto* other = named(u"o");
    auto* layers = g2d::Layers::create(other);
    for (auto [parent, child] : {std::pair{leaf, root}, {mid, mid}, {leaf, mid}}) {
        try {
            parent->addChild(child);
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.message(), rt::String(u"Recursive addChild"));
        }
    }
    EXPECT_THROW(layers->addChildAt(other, 3), rt::Error);
    EXPECT_EQ(layers->layerCount, 0);
    EXPECT_EQ(root->parent, nullptr);
    EXPECT_EQ(order(root), "m");
    EXPECT_EQ(order(mid), "l");
    EXPECT_EQ(leaf->numChildren(), 0);
}

TEST(g2d_Object, SyncSurvivesChildrenRemovedAndAddedOnTheWay) {
    auto* log = new rt::Array<rt::String>();
    auto* ctx = new g2d::RenderContext();
    auto* root = Node::create("root", log);
    auto* a = Node::create("a", log, root);
    auto* b = Node::create("b", log, root);
    auto* c = Node::create("c", log, root);
    auto* d = Node::create("d", log, root);
    b->onSync = [a, c, root, log] {
        a->remove();                            // the list shifts under the loop
        c->set_visible(false);                  // hidden nodes still sync
        Node::create("e", log, root);           // added during the pass
    };
    ctx->frame = 1;
    root->sync(ctx);
    EXPECT_EQ(joined(log), "sync root, sync a, sync b, sync c, sync d, sync e");
    EXPECT_EQ(d->lastFrame, 1);
    b->onSync = nullptr;
    ctx->frame = 2;
    root->sync(ctx);
    EXPECT_EQ(joined(log), "sync root, sync b, sync c, sync d, sync e");
}

TEST(g2d_Object, DrawPassOrderHidingAndAlpha) {
    auto* log = new rt::Array<rt::String>();
    auto* ctx = new g2d::RenderContext();
    auto* root = Node::create("r", log);
    root->alpha = 0.5;
    auto* a = Node::create("a", log, root);
    a->alpha = 0.5;
    Node::create("a1", log, a);
    auto* b = Node::create("b", log, root);
    root->drawRec(ctx);
    EXPECT_EQ(joined(log), "draw r 0.5, draw a 0.25, draw a1 0.25, draw b 0.5");
    EXPECT_EQ(ctx->globalAlpha, 1);
    ctx->front2back = true;
    root->drawRec(ctx);
    EXPECT_EQ(joined(log), "draw b 0.5, draw a1 0.25, draw a 0.25, draw r 0.5");
    ctx->front2back = false;
    b->set_visible(false);
    root->drawRec(ctx);
    EXPECT_EQ(joined(log), "draw r 0.5, draw a 0.25, draw a1 0.25");
}

TEST(g2d_Object, TransformsMapBothWays) {
    auto* o = g2d::Object::create();
    o->set_rotation(M_PI / 2);
    o->set_scaleX(2);
    auto* p = o->localToGlobal(new g2d::col::Point(1, 0));
    EXPECT_NEAR(p->x, 0, 1e-12);
    EXPECT_NEAR(p->y, 2, 1e-12);
    p = o->localToGlobal(new g2d::col::Point(0, 1));
    EXPECT_NEAR(p->x, -1, 1e-12);
    EXPECT_NEAR(p->y, 0, 1e-12);
    // A nested node: the chain is refreshed from the root, and the inverse gives the point back.
    auto* root = g2d::Object::create();
    root->setPosition(10, 20);
    root->set_scaleY(3);
    auto* mid = g2d::Object::create(root);
    mid->set_rotation(0.3);
    mid->set_x(5);
    auto* leaf = g2d::Object::create(mid);
    leaf->set_scaleX(-0.5);
    leaf->set_y(7);
    auto* q = leaf->localToGlobal(new g2d::col::Point(4, -2));
    rt::Float mx = 5 + (4 * -0.5) * std::cos(0.3) - (-2 + 7) * std::sin(0.3);
    rt::Float my = (4 * -0.5) * std::sin(0.3) + (-2 + 7) * std::cos(0.3);
    EXPECT_NEAR(q->x, 10 + mx, 1e-9);
    EXPECT_NEAR(q->y, 20 + 3 * my, 1e-9);
    leaf->globalToLocal(q);
    EXPECT_NEAR(q->x, 4, 1e-9);
    EXPECT_NEAR(q->y, -2, 1e-9);
    EXPECT_EQ(leaf->localToGlobal()->x, leaf->absX);
    // A setter marks the transform stale; a refresh marks the children.
    root->set_x(0);
    EXPECT_TRUE(root->posChanged);
    leaf->syncPos();
    EXPECT_FALSE(mid->posChanged);
    EXPECT_NEAR(leaf->absX, 5 - 7 * std::sin(0.3), 1e-9);
}

TEST(g2d_Object, BoundsInEverySpace) {
    auto* root = g2d::Object::create();
    root->setPosition(100, 50);
    auto* group = g2d::Object::create(root);
    group->set_scaleX(2);
    group->setPosition(10, 0);
    // Nothing to show: a box of no size at the node's scene position.
    auto* b = group->getBounds();
    EXPECT_EQ(box(b), "110,50 110,50");
    Box::create(group, 0, 0, 8, 4);
    auto* hidden = Box::create(group, -50, -50, 10, 10);
    hidden->set_visible(false);
    EXPECT_EQ(box(group->getBounds()), "110,50 126,54");
    EXPECT_EQ(box(group->getBounds(group)), "0,0 8,4");
    EXPECT_EQ(box(group->getBounds(root)), "10,0 26,4");
    // The extent from the node's own position, in its parent's space.
    EXPECT_EQ(box(group->getSize()), "0,0 16,4");
    // A rotated reference: its inverse transform applies.
    auto* turned = g2d::Object::create();
    turned->set_rotation(M_PI / 2);
    auto* r = group->getBounds(turned);
    EXPECT_NEAR(r->xMin, 50, 1e-9);
    EXPECT_NEAR(r->xMax, 54, 1e-9);
    EXPECT_NEAR(r->yMin, -126, 1e-9);
    EXPECT_NEAR(r->yMax, -110, 1e-9);
    // A reference with no area: nothing is added, and the empty rule keeps a box of no size.
    auto* flat = g2d::Object::create();
    flat->set_scaleY(0);
    EXPECT_TRUE(group->getBounds(flat)->isEmpty());
    // Two visible children: the union.
    Box::create(root, -5, 2, 1, 1);
    EXPECT_EQ(box(root->getBounds()), "95,50 126,54");
}

TEST(g2d_Object, SearchesAndCounts) {
    auto* root = named(u"root");
    auto* a = named(u"a", root);
    auto* twin1 = named(u"twin", a);
    auto* b = named(u"b", root);
    named(u"twin", b);
    auto* unnamed = g2d::Object::create(b);
    EXPECT_EQ(root->getObjectByName(u"twin"), twin1);
    EXPECT_EQ(root->getObjectByName(u"root"), root);
    EXPECT_EQ(root->getObjectByName(u"none"), nullptr);
    EXPECT_EQ(root->getObjectByName(rt::String()), unnamed);
    EXPECT_EQ(root->getObjectsCount(), 5);
    EXPECT_EQ(a->getObjectsCount(), 1);
    auto* hit = root->find([](g2d::Object* o) { return o->numChildren() == 2 && o->parent ? o : nullptr; });
    EXPECT_EQ(hit, b);
    EXPECT_EQ(root->find([](g2d::Object*) -> g2d::Object* { return nullptr; }), nullptr);
    // Only a scene at the root is a scene.
    EXPECT_EQ(twin1->getScene(), nullptr);
    auto* scene = new g2d::Scene();
    scene->addChild(root);
    EXPECT_EQ(twin1->getScene(), scene);
}

TEST(g2d_Object, TextFormNamesTheClass) {
    auto* bmp = new g2d::Bitmap();
    EXPECT_EQ(bmp->toString(), rt::String(u"g2d.Bitmap"));
    bmp->name = rt::String::fromUnits(u"hero");
    EXPECT_EQ(bmp->toString(), rt::String(u"hero(g2d.Bitmap)"));
    EXPECT_EQ(g2d::Layers::create()->toString(), rt::String(u"g2d.Layers"));
}

TEST(g2d_Object, ContentChangesReachTheLayoutContainer) {
    auto* log = new rt::Array<rt::String>();
    auto* flow = Node::create("flow", log);
    auto* box = g2d::Object::create();
    auto* inner = g2d::Object::create(box);
    box->setParentContainer(flow);
    EXPECT_EQ(inner->parentContainer, flow);
    inner->set_visible(false);
    inner->set_visible(false);  // unchanged: nothing to tell
    EXPECT_EQ(joined(log), "changed flow");
    // A child added below takes the container; one taken out loses it.
    auto* added = g2d::Object::create(inner);
    EXPECT_EQ(added->parentContainer, flow);
    EXPECT_EQ(joined(log), "changed flow");
    inner->removeChild(added);
    EXPECT_EQ(added->parentContainer, nullptr);
    EXPECT_EQ(joined(log), "changed flow");
}
