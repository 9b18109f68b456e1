#include "g2d/Layers.h"

#include <gtest/gtest.h>

#include "g2d/Scene.h"

namespace {

std::string order(g2d::Object* parent, g2d::Object* const* named, const char* names) {
    std::string out;
    for (rt::Int i = 0; i < parent->numChildren(); i++)
        for (int k = 0; names[k]; k++)
            if (parent->getChildAt(i) == named[k]) out += names[k];
    return out;
}

TEST(g2d_Layers, ChildrenStackByLayerThenByAddition) {
    g2d::Layers* l = new g2d::Layers();
    g2d::Object* o[5];
    for (auto& x : o) x = new g2d::Object();
    const char* names = "abcde";
    l->addChildAt(o[0], 2);
    l->addChildAt(o[1], 0);
    l->addChildAt(o[2], 2);
    l->addChild(o[3]);  // layer 0
    l->addChildAt(o[4], 1);
    EXPECT_EQ(order(l, o, names), "bdeac");
    EXPECT_EQ(l->getChildLayer(o[4]), 1);
    EXPECT_EQ(l->getChildLayer(o[2]), 2);
    // Moving a child to another layer, and removing one, keep the layers right.
    l->addChildAt(o[1], 3);
    o[0]->remove();
    EXPECT_EQ(order(l, o, names), "decb");
    EXPECT_EQ(o[0]->parent, nullptr);
    l->addChildAt(o[0], 1);
    EXPECT_EQ(order(l, o, names), "deacb");
    EXPECT_EQ(l->getChildLayer(o[1]), 3);
}

TEST(g2d_Layers, AChildHasOneParent) {
    g2d::Layers* a = new g2d::Layers();
    g2d::Object* b = new g2d::Object();
    g2d::Object* child = g2d::Object::create(a);
    EXPECT_EQ(a->getChildLayer(child), 0);
    b->addChild(child);
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(child->parent, b);
    g2d::Layers* nested = g2d::Layers::create(b);
    EXPECT_EQ(b->getChildIndex(nested), 1);
}

}  // namespace

namespace {

std::string indexes(g2d::Layers* l) {
    std::string s;
    for (rt::Int v : *l->layersIndexes) s += (s.empty() ? "" : ",") + std::to_string(v);
    return s;
}

}  // namespace

TEST(g2d_Layers, LayersAreCreatedUpToTheOneAsked) {
    auto* l = g2d::Layers::create();
    auto* a = g2d::Object::create();
    auto* b = g2d::Object::create();
    l->addChildAt(a, 2);
    EXPECT_EQ(l->layerCount, 3);
    EXPECT_EQ(indexes(l), "0,0,1");
    l->addChildAt(b, 0);
    EXPECT_EQ(indexes(l), "1,1,2");
    EXPECT_EQ(l->getChildAt(0), b);
    EXPECT_EQ(l->getChildAt(1), a);
    // Moving inside the node is not a removal, even when allocated.
    auto* scene = new g2d::Scene();
    scene->onAdd();
    scene->addChild(l);
    l->addChildAt(b, 2);
    EXPECT_TRUE(b->allocated);
    EXPECT_EQ(indexes(l), "0,0,2");
    l->removeChild(a);
    EXPECT_FALSE(a->allocated);
    EXPECT_EQ(indexes(l), "0,0,1");
}

TEST(g2d_Layers, UnderAndOverStayInTheirLayer) {
    g2d::Layers* l = g2d::Layers::create();
    g2d::Object* o[5];
    for (auto& x : o) x = g2d::Object::create();
    const char* names = "abcde";
    l->addChildAt(o[0], 0);
    l->addChildAt(o[1], 1);
    l->addChildAt(o[2], 1);
    l->addChildAt(o[3], 1);
    l->addChildAt(o[4], 2);
    l->over(o[1]);
    EXPECT_EQ(order(l, o, names), "acdbe");
    l->under(o[3]);
    EXPECT_EQ(order(l, o, names), "adcbe");
    l->over(o[0]);  // the only child of its layer
    l->under(o[4]);
    EXPECT_EQ(order(l, o, names), "adcbe");
    l->over(g2d::Object::create());
    EXPECT_EQ(order(l, o, names), "adcbe");
}
