#include <gtest/gtest.h>

#include "g2d/Layers.h"
#include "g2d/Object.h"
#include "light/DepthMap.h"

using light::DepthMap;

TEST(light_DepthMap, ObjectsOutsideTheLastBuildHaveNoDepth) {
    auto* root = g2d::Layers::create();
    auto* shown = g2d::Object::create();
    auto* hidden = g2d::Object::create();
    auto* underHidden = g2d::Object::create(hidden);
    root->addChildAt(shown, 0);
    root->addChildAt(hidden, 0);
    hidden->set_visible(false);
    auto* map = new DepthMap(19);
    map->build(root);
    auto* late = g2d::Object::create();
    root->addChildAt(late, 0);
    for (g2d::Object* o : {hidden, underHidden, late}) {
        EXPECT_EQ(map->getLayerDepth(o), 0);
        EXPECT_EQ(map->getObjectDepth(o), 0);
    }
    // The only object reached is the first of two counted slots: depth 1 - 0/2.
    EXPECT_EQ(map->objectsCount, 2);
    EXPECT_EQ(map->getObjectDepth(shown), 1);
    EXPECT_EQ(map->getLayerDepth(shown), 1);

    // Entries stay until clear, even for objects the next build does not reach.
    shown->set_visible(false);
    map->build(root);
    EXPECT_EQ(map->getLayerDepth(shown), 1);
    map->clear();
    EXPECT_EQ(map->getLayerDepth(shown), 0);
    EXPECT_EQ(map->depthByObjects->size(), 0);
}

TEST(light_DepthMap, LayerDepthFallsFromOneAtTheBottomLayer) {
    auto* map = new DepthMap(19);
    EXPECT_EQ(map->computeLayerDepth(0), 1);
    EXPECT_DOUBLE_EQ(map->computeLayerDepth(18), 1.0 / 19);
    // Children get their real layer, however many layers below them are empty and wherever a
    // layer's first child sits.
    auto* root = g2d::Layers::create();
    struct Placed {
        rt::Int layer;
        g2d::Object* o;
    };
    Placed placed[] = {{18, g2d::Object::create()}, {2, g2d::Object::create()}, {2, g2d::Object::create()},
                       {3, g2d::Object::create()}, {11, g2d::Object::create()}, {0, g2d::Object::create()}};
    for (Placed p : placed) root->addChildAt(p.o, p.layer);
    map->build(root);
    for (Placed p : placed) {
        EXPECT_EQ(map->depthByObjects->get(p.o)->layerIndex, p.layer);
        EXPECT_DOUBLE_EQ(map->getLayerDepth(p.o), (19.0 - p.layer) / 19) << p.layer;
    }
}

TEST(light_DepthMap, ObjectsAreNumberedParentFirstLastSiblingFirst) {
    // root layers: [a (children a1, a2 (child a2x)), b] in layer 0, then a nested container
    // in layer 1 whose own children start again at layer 0.
    auto* root = g2d::Layers::create();
    auto* a = g2d::Object::create();
    auto* a1 = g2d::Object::create(a);
    auto* a2 = g2d::Object::create(a);
    auto* a2x = g2d::Object::create(a2);
    auto* b = g2d::Object::create();
    auto* inner = g2d::Layers::create();
    auto* c = g2d::Object::create();
    auto* d = g2d::Object::create();
    root->addChildAt(a, 0);
    root->addChildAt(b, 0);
    root->addChildAt(inner, 1);
    inner->addChildAt(c, 0);
    inner->addChildAt(d, 4);
    auto* map = new DepthMap(19);
    map->build(root);
    struct Want {
        g2d::Object* o;
        rt::Int index, layer;
    };
    for (Want w : {Want{a, 0, 0}, Want{a2, 1, 0}, Want{a2x, 2, 0}, Want{a1, 3, 0}, Want{b, 4, 0}, Want{c, 5, 0},
                   Want{d, 6, 4}}) {
        auto* e = map->depthByObjects->get(w.o);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->objectIndex, w.index);
        EXPECT_EQ(e->layerIndex, w.layer);
    }
    EXPECT_EQ(map->depthByObjects->get(inner), nullptr);  // a container draws nothing itself
    EXPECT_EQ(map->objectsCount, 8);
    EXPECT_DOUBLE_EQ(map->getObjectDepth(a2x), 1 - 2.0 / 8);
    EXPECT_DOUBLE_EQ(map->computeObjectDepth(7), 1 - 7.0 / 8);
}
