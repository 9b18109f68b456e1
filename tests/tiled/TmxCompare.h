#pragma once
// Field-by-field comparison of two room map documents, for the tests that read one map in both
// forms. Numbers stored as 32-bit floats by the binary form must be exact in the fixtures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tiled/Tmx.h"
#include "tiled/TmxObjectLayer.h"
#include "tiled/TmxTileLayer.h"

namespace tmxcompare {

inline std::string text(const rt::String& s) { return s.isNull() ? "<null>" : s.toStdString(); }

inline void sameDouble(double a, double b, const std::string& where) {
    if (std::isnan(a) && std::isnan(b)) return;
    EXPECT_EQ(a, b) << where;
}

inline void sameMap(rt::Map<rt::String, rt::String>* a, rt::Map<rt::String, rt::String>* b, const std::string& where) {
    ASSERT_EQ(a == nullptr, b == nullptr) << where;
    if (!a) return;
    ASSERT_EQ(a->size(), b->size()) << where;
    auto* ka = a->keys();
    auto* kb = b->keys();
    for (rt::Int i = 0; i < ka->length(); i++) {
        EXPECT_EQ(text((*ka)[i]), text((*kb)[i])) << where << " key " << i;
        // An empty text comes back from the binary form as null.
        rt::String va = a->get((*ka)[i]), vb = b->get((*kb)[i]);
        bool emptyA = va.isNull() || va.length() == 0, emptyB = vb.isNull() || vb.length() == 0;
        if (emptyA && emptyB) continue;
        EXPECT_EQ(text(va), text(vb)) << where << " value of " << text((*ka)[i]);
    }
}

inline void sameBase(tiled::TmxBaseObject* a, tiled::TmxBaseObject* b, const std::string& where) {
    EXPECT_EQ(a->id, b->id) << where;
    EXPECT_EQ(text(a->name), text(b->name)) << where;
    sameMap(a->properties, b->properties, where + " properties");
}

inline void sameLayer(tiled::TmxBaseLayer* a, tiled::TmxBaseLayer* b, const std::string& where) {
    std::string at = where + "/" + text(a->name);
    sameBase(a, b, at);
    EXPECT_EQ(a->visible, b->visible) << at;
    EXPECT_EQ(a->locked, b->locked) << at;
    EXPECT_EQ(a->tintColor, b->tintColor) << at;
    sameDouble(a->opacity, b->opacity, at + " opacity");
    sameDouble(a->offsetX, b->offsetX, at + " offsetX");
    sameDouble(a->offsetY, b->offsetY, at + " offsetY");
    if (auto* ga = dynamic_cast<tiled::TmxGroupLayer*>(a)) {
        auto* gb = dynamic_cast<tiled::TmxGroupLayer*>(b);
        ASSERT_NE(gb, nullptr) << at;
        ASSERT_EQ(ga->children->length(), gb->children->length()) << at;
        for (rt::Int i = 0; i < ga->children->length(); i++) {
            EXPECT_EQ((*gb->children)[i]->parent, gb) << at;
            sameLayer((*ga->children)[i], (*gb->children)[i], at);
        }
    } else if (auto* ta = dynamic_cast<tiled::TmxTileLayer*>(a)) {
        auto* tb = dynamic_cast<tiled::TmxTileLayer*>(b);
        ASSERT_NE(tb, nullptr) << at;
        EXPECT_EQ(ta->width, tb->width) << at;
        EXPECT_EQ(ta->height, tb->height) << at;
        ASSERT_EQ(ta->data->length(), tb->data->length()) << at;
        for (rt::Int i = 0; i < ta->data->length(); i++) EXPECT_EQ((*ta->data)[i], (*tb->data)[i]) << at << " cell " << i;
    } else {
        auto* oa = dynamic_cast<tiled::TmxObjectLayer*>(a);
        auto* ob = dynamic_cast<tiled::TmxObjectLayer*>(b);
        ASSERT_NE(oa, nullptr) << at;
        ASSERT_NE(ob, nullptr) << at;
        EXPECT_EQ(oa->color, ob->color) << at;
        ASSERT_EQ(oa->objects->length(), ob->objects->length()) << at;
        for (rt::Int i = 0; i < oa->objects->length(); i++) {
            tiled::TmxObject* x = (*oa->objects)[i];
            tiled::TmxObject* y = (*ob->objects)[i];
            std::string o = at + " object " + std::to_string(i);
            sameBase(x, y, o);
            EXPECT_EQ(text(x->type), text(y->type)) << o;
            EXPECT_EQ(x->gid, y->gid) << o;
            sameDouble(x->x, y->x, o + " x");
            sameDouble(x->y, y->y, o + " y");
            sameDouble(x->width, y->width, o + " width");
            sameDouble(x->height, y->height, o + " height");
            sameDouble(x->rotationDegrees, y->rotationDegrees, o + " rotation");
            EXPECT_EQ(x->flipX, y->flipX) << o;
            EXPECT_EQ(x->flipY, y->flipY) << o;
            EXPECT_EQ(x->shape, y->shape) << o;
            ASSERT_EQ(x->points == nullptr, y->points == nullptr) << o;
            if (!x->points) continue;
            ASSERT_EQ(x->points->length(), y->points->length()) << o;
            for (rt::Int k = 0; k < x->points->length(); k++) {
                sameDouble((*x->points)[k].x, (*y->points)[k].x, o + " point x");
                sameDouble((*x->points)[k].y, (*y->points)[k].y, o + " point y");
            }
        }
    }
}

inline void sameDocument(tiled::Tmx* a, tiled::Tmx* b) {
    EXPECT_EQ(text(a->formatVersion), text(b->formatVersion));
    EXPECT_EQ(text(a->tiledVersion), text(b->tiledVersion));
    EXPECT_EQ(a->tileWidth, b->tileWidth);
    EXPECT_EQ(a->tileHeight, b->tileHeight);
    EXPECT_EQ(a->width, b->width);
    EXPECT_EQ(a->height, b->height);
    EXPECT_EQ(a->backgroundColor, b->backgroundColor);
    sameMap(a->properties, b->properties, "map properties");
    sameLayer(a->rootLayer, b->rootLayer, "");
    ASSERT_EQ(a->tilesetImages->size(), b->tilesetImages->size());
    for (const auto& e : *a->tilesetImages) {
        tiled::TmxTilesetImage* x = e.value;
        tiled::TmxTilesetImage* y = b->tilesetImages->get(e.key);
        ASSERT_NE(y, nullptr) << "tile " << e.key;
        EXPECT_EQ(x->id, y->id);
        EXPECT_EQ(text(x->type), text(y->type));
        sameDouble(x->probability, y->probability, "probability");
        sameMap(x->properties, y->properties, "tile properties");
        EXPECT_EQ(text(x->imageSource), text(y->imageSource));
        EXPECT_EQ(x->width, y->width);
        EXPECT_EQ(x->height, y->height);
    }
    ASSERT_EQ(a->tilesetGIDs->size(), b->tilesetGIDs->size());
    for (const auto& e : *a->tilesetGIDs) {
        EXPECT_EQ(b->tilesetGIDs->get(e.key), e.value) << text(e.key);
        EXPECT_EQ(text(b->tilesetGIDPaths->get(e.value)), text(a->tilesetGIDPaths->get(e.value)));
    }
}

}  // namespace tmxcompare
