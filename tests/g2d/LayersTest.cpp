#include "g2d/Layers.h"

#include <gtest/gtest.h>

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
    g2d::Object* child = new g2d::Object(a);
    EXPECT_EQ(a->getChildLayer(child), 0);
    b->addChild(child);
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(child->parent, b);
    g2d::Layers* nested = new g2d::Layers(b);
    EXPECT_EQ(b->getChildIndex(nested), 1);
}

}  // namespace
