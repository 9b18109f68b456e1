#include "g3d/scene/Object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "g3d/Matrix.h"
#include "g3d/Quat.h"
#include "g3d/Vector.h"
#include "g3d/scene/RenderContext.h"
#include "rt/Error.h"

namespace {

using g3d::scene::Object;

std::string str(const rt::String& s) { return s.toStdString(); }

// An object that writes what happens to it into a shared log: "+a" added to a scene, "-a"
// removed, "~a" moved within one, "a" emitted.
struct Log : rt::Object {
    std::string text() const { return str(rt::join(lines, u" ")); }
    rt::Array<rt::String>* lines = new rt::Array<rt::String>();
};

class Recorder : public Object {
public:
    Recorder(const char16_t* n, Log* log, Object* parent = nullptr) : log(log) {
        name = rt::String::fromUnits(n);
        if (parent) parent->addChild(this);
    }
    void onAdd() override {
        log->lines->push(u"+" + name);
        Object::onAdd();
    }
    void onRemove() override {
        log->lines->push(u"-" + name);
        Object::onRemove();
    }
    void onParentChanged() override {
        log->lines->push(u"~" + name);
        Object::onParentChanged();
    }
    void emit(g3d::scene::RenderContext*) override { log->lines->push(name); }
    Log* log = nullptr;
};

std::string childNames(Object* o) {
    std::string out;
    for (Object* c : *o->children) out += (out.empty() ? "" : " ") + str(c->name);
    return out;
}

Object* named(const char16_t* n, Object* parent = nullptr) {
    auto* o = new Object(parent);
    o->name = rt::String::fromUnits(n);
    return o;
}

TEST(g3d_scene_Object, AddChildAtClampsThePosition) {
    struct Case {
        rt::Int pos;
        const char* order;
    };
    for (Case c : {Case{-3, "x a b"}, Case{0, "x a b"}, Case{1, "a x b"}, Case{2, "a b x"}, Case{9, "a b x"}}) {
        Object* root = named(u"root");
        named(u"a", root);
        named(u"b", root);
        Object* x = named(u"x");
        root->addChildAt(x, c.pos);
        EXPECT_EQ(childNames(root), c.order) << c.pos;
        EXPECT_EQ(x->parent, root);
    }
}

TEST(g3d_scene_Object, AddingAnObjectUnderItselfOrItsDescendantIsRefused) {
    Object* a = named(u"a");
    Object* b = named(u"b", a);
    Object* c = named(u"c", b);
    for (Object* under : {a, b, c}) {
        try {
            under->addChild(a);
            ADD_FAILURE() << "no error under " << str(under->name);
        } catch (const rt::Error& e) {
            EXPECT_EQ(str(e.message()), "Recursive addChild");
        }
    }
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_EQ(childNames(c), "");
}

TEST(g3d_scene_Object, MovingWithinTheSceneIsAParentChangeNotALeaveAndEnter) {
    auto* log = new Log();
    Object* root = named(u"root");
    root->onAdd();  // as a scene does on its first render
    auto* p1 = new Recorder(u"p1", log, root);
    auto* p2 = new Recorder(u"p2", log, root);
    auto* child = new Recorder(u"c", log, p1);
    new Recorder(u"g", log, child);
    EXPECT_EQ(log->text(), "+p1 +p2 +c +g");
    log->lines->resize(0);
    p2->addChild(child);
    EXPECT_EQ(log->text(), "~c ~g");
    EXPECT_EQ(childNames(p1), "");
    EXPECT_TRUE(child->hasFlag(Object::allocated));
    // Out of the scene and back in.
    log->lines->resize(0);
    Object* detached = named(u"detached");
    detached->addChild(child);
    EXPECT_EQ(log->text(), "-c -g");
    EXPECT_FALSE(child->hasFlag(Object::allocated));
    log->lines->resize(0);
    p1->addChild(child);
    EXPECT_EQ(log->text(), "+c +g");
    log->lines->resize(0);
    p1->removeChild(child);
    EXPECT_EQ(log->text(), "-c -g");
    EXPECT_EQ(child->parent, nullptr);
}

TEST(g3d_scene_Object, CulledObjectsEmitTheirChildrenUnlessTheCullingIsInherited) {
    struct Case {
        rt::Int flags;  // set on p
        const char* emitted;
    };
    for (Case c : {Case{0, "root p c"}, Case{Object::culled, "root c"}, Case{Object::culled | Object::inheritCulled, "root"},
                   Case{Object::inheritCulled, "root p c"}}) {
        auto* log = new Log();
        auto* root = new Recorder(u"root", log);
        auto* p = new Recorder(u"p", log, root);
        new Recorder(u"c", log, p);
        p->flags |= c.flags;
        log->lines->resize(0);
        root->emitRec(new g3d::scene::RenderContext());
        EXPECT_EQ(log->text(), c.emitted) << c.flags;
    }
    // A hidden object hides its subtree.
    auto* log = new Log();
    auto* root = new Recorder(u"root", log);
    auto* p = new Recorder(u"p", log, root);
    new Recorder(u"c", log, p);
    p->set_visible(false);
    root->emitRec(new g3d::scene::RenderContext());
    EXPECT_EQ(log->text(), "root");
}

// The world position of a local point of o.
g3d::Vector* world(Object* o, rt::Float x, rt::Float y, rt::Float z) { return o->localToGlobal(new g3d::Vector(x, y, z)); }

void expectPoint(g3d::Vector* v, rt::Float x, rt::Float y, rt::Float z, const char* what) {
    EXPECT_NEAR(v->x, x, 1e-9) << what;
    EXPECT_NEAR(v->y, y, 1e-9) << what;
    EXPECT_NEAR(v->z, z, 1e-9) << what;
}

TEST(g3d_scene_Object, TheAbsoluteMatrixAppliesScaleRotationPositionThenTheParent) {
    Object* parent = named(u"parent");
    parent->setPosition(10, 0, 0);
    // A quarter turn about z: x goes to y.
    parent->qRot = new g3d::Quat(0, 0, std::sqrt(0.5), std::sqrt(0.5));
    parent->flags |= Object::posChanged;
    Object* child = named(u"child", parent);
    child->setPosition(1, 0, 0);
    child->scaleX = 2;
    expectPoint(world(child, 1, 0, 0), 10, 3, 0, "through the parent");
    child->setFlag(Object::ignoreParentTransform, true);
    child->flags |= Object::posChanged;
    expectPoint(world(child, 1, 0, 0), 3, 0, 0, "ignoring the parent");
    // A followed object replaces the parent; with followPositionOnly only its translation counts.
    child->setFlag(Object::ignoreParentTransform, false);
    child->follow = parent;
    child->flags |= Object::posChanged;
    expectPoint(world(child, 1, 0, 0), 10, 3, 0, "following");
    child->setFlag(Object::followPositionOnly, true);
    child->flags |= Object::posChanged;
    expectPoint(world(child, 1, 0, 0), 13, 0, 0, "following the position only");
    // The default transform comes before the local one.
    Object* lone = named(u"lone");
    lone->setPosition(0, 5, 0);
    lone->defaultTransform = g3d::Matrix::I();
    lone->defaultTransform->_41 = 1;
    lone->defaultTransform->_11 = 3;
    expectPoint(world(lone, 1, 0, 0), 4, 5, 0, "default transform");
    // Moving the parent moves the child at the next read.
    Object* p2 = named(u"p2");
    Object* c2 = named(u"c2", p2);
    expectPoint(world(c2, 0, 0, 0), 0, 0, 0, "before");
    p2->setPosition(0, 0, 7);
    expectPoint(world(c2, 0, 0, 0), 0, 0, 7, "after the parent moved");
}

TEST(g3d_scene_Object, TheInverseMatrixFollowsTheObject) {
    Object* o = named(u"o");
    o->setPosition(1, 2, 3);
    o->setScale(2);
    g3d::Matrix* inv = o->getInvPos();
    rt::Float x = 3 * inv->_11 + 6 * inv->_21 + 9 * inv->_31 + inv->_41;
    EXPECT_NEAR(x, 1, 1e-9);
    o->setPosition(0, 0, 0);
    inv = o->getInvPos();
    EXPECT_NEAR(inv->_41, 0, 1e-9);
    EXPECT_NEAR(inv->_11, 0.5, 1e-9);
}

TEST(g3d_scene_Object, SyncRecBringsTheWholeTreeToTheFrameAndItsMatrices) {
    Object* root = named(u"root");
    Object* a = named(u"a", root);
    Object* b = named(u"b", root);
    Object* c = named(u"c", root);
    auto* ctx = new g3d::scene::RenderContext();
    ctx->start();
    root->syncRec(ctx);
    for (Object* o : {root, a, b, c}) EXPECT_EQ(o->lastFrame, ctx->frame) << str(o->name);
    // A moved parent passes the change down during the walk.
    root->x = 4;
    root->flags |= Object::posChanged;
    ctx->start();
    root->syncRec(ctx);
    EXPECT_EQ(c->absPos->_41, 4);
    EXPECT_FALSE(c->hasFlag(Object::posChanged));
    // A hidden subtree clears the visible flag for its walk only.
    b->set_visible(false);
    ctx->start();
    root->syncRec(ctx);
    EXPECT_TRUE(ctx->visibleFlag);
    EXPECT_EQ(b->lastFrame, ctx->frame);
}

}  // namespace
