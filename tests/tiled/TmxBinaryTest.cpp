// The binary form of room maps, built byte by byte: the reader must take exactly this layout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "rt/Base64.h"
#include "rt/Error.h"
#include "rt/Zlib.h"
#include "tiled/TmxObjectLayer.h"
#include "tiled/TmxTileLayer.h"
#include "tiled/TmxXmlParser.h"

namespace {

using namespace tiled;

// Little-endian bytes of a binary room map.
struct B {
    std::string s;
    B& u8(int v) {
        s += static_cast<char>(v & 0xFF);
        return *this;
    }
    B& u16(int v) { return u8(v).u8(v >> 8); }
    B& i32(rt::Int v) {
        for (int i = 0; i < 4; i++) u8(static_cast<int>((static_cast<rt::UInt>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    B& f32(float f) {
        rt::UInt bits = 0;
        std::memcpy(&bits, &f, 4);
        return i32(static_cast<rt::Int>(bits));
    }
    B& str(const std::string& t) {  // "" writes the null string
        if (t.empty()) return u8(0);
        if (t.size() < 255) u8(static_cast<int>(t.size()));
        else u8(255).u16(static_cast<int>(t.size()));
        s += t;
        return *this;
    }
    B& props(std::initializer_list<std::pair<std::string, std::string>> kv) {
        u16(static_cast<int>(kv.size()));
        for (auto& [k, v] : kv) str(k).str(v);
        return *this;
    }
    // id, name, properties, then flags, tint, opacity, offsets.
    B& layerHead(int kind, rt::Int id, const std::string& name, int flags = 2) {
        return u8(kind).i32(id).str(name).props({}).u8(flags).i32(-1).f32(1).f32(0).f32(0);
    }
    B& header(const std::string& props = "") {
        s += "BTMX";
        str("1.8").str("1.8.2").u16(24).u16(24).u16(3).u16(2).i32(static_cast<rt::Int>(0xFF101010u));
        return u16(0);
    }
    // No tileset images, no tilesets, no object types.
    B& tail() { return u16(0).u16(0).u16(0); }
    Tmx* parse() const {
        return TmxXmlParser::parseTmx(rt::Bytes::ofData(s.data(), s.size()), u"res/x.tmx", nullptr);
    }
};

// An object layer holding one object with the given flags byte and points.
B withObject(int flags, std::initializer_list<std::pair<float, float>> points = {}) {
    B b;
    b.header().layerHead(1, 0, "").u16(1).layerHead(2, 3, "markers").i32(-1).u16(1);
    b.i32(9).str("obj").props({{"customId", "door"}}).str("Mob").i32(-1);
    b.f32(48).f32(24).f32(48).f32(24).f32(0).u8(flags).u16(static_cast<int>(points.size()));
    for (auto [x, y] : points) b.f32(x).f32(y);
    return b;
}

TmxObject* onlyObject(Tmx* t) { return (*t->rootLayer->findObjectLayer(u"markers")->objects)[0]; }

std::string errorOf(const B& b) {
    try {
        b.parse();
    } catch (const rt::Error& e) {
        return e.message().toStdString();
    }
    return "<no error>";
}

}  // namespace

TEST(tiled_TmxBinary, ReadsTheHeaderLayersTilesetsAndObjectTypes) {
    rt::Bytes* cells = rt::Bytes::alloc(24);
    for (rt::Int i = 0; i < 6; i++) cells->setInt32(4 * i, i == 5 ? static_cast<rt::Int>(0x80000002u) : i);
    std::string text = rt::Base64::encode(rt::Zlib::compress(cells)).toStdString();
    B b;
    b.s += "BTMX";
    b.str("1.8").str("").u16(24).u16(16).u16(3).u16(2).i32(static_cast<rt::Int>(0x80FF0000u)).props({{"mood", "dark"}});
    b.layerHead(1, 0, "").u16(2);
    b.layerHead(1, 4, "geo", 1).u16(1);
    b.layerHead(3, 1, "col", 3).u16(3).u16(2).i32(static_cast<rt::Int>(text.size()));
    b.s += text;
    b.layerHead(2, 2, "markers", 0).i32(static_cast<rt::Int>(0xFF00FF00u)).u16(0);
    b.u16(1).u16(12).i32(12).str("Torch").f32(0.25f).props({{"light", "warm"}}).str("deco/torch").u16(24).u16(48);
    b.u16(2).str("col").u16(1).str("res/col.tsx").str("lnk").u16(8).str("");
    b.u16(2).str("Mob").props({{"dir", "1"}}).str("Empty").u16(0);
    Tmx* t = b.parse();

    EXPECT_EQ(t->formatVersion, rt::String(u"1.8"));
    EXPECT_TRUE(t->tiledVersion.isNull()) << "a length byte 0 is the null string";
    EXPECT_EQ(t->tileWidth, 24);
    EXPECT_EQ(t->tileHeight, 16);
    EXPECT_EQ(t->width, 3);
    EXPECT_EQ(t->backgroundColor, static_cast<rt::Int>(0x80FF0000u));
    EXPECT_EQ(t->properties->get(u"mood"), rt::String(u"dark"));
    auto* geo = dynamic_cast<TmxGroupLayer*>((*t->rootLayer->children)[0]);
    ASSERT_NE(geo, nullptr);
    EXPECT_EQ(geo->parent, t->rootLayer);
    EXPECT_FALSE(geo->visible) << "flags 1: locked only";
    EXPECT_TRUE(geo->locked);
    TmxTileLayer* col = t->rootLayer->findTileLayer(u"col");
    ASSERT_NE(col, nullptr);
    EXPECT_EQ(col->parent, geo);
    EXPECT_TRUE(col->visible);
    EXPECT_TRUE(col->locked);
    EXPECT_EQ(col->width, 3);
    ASSERT_EQ(col->data->length(), 6);
    EXPECT_EQ((*col->data)[4], 4);
    EXPECT_EQ((*col->data)[5], static_cast<rt::Int>(0x80000002u));
    TmxObjectLayer* markers = t->rootLayer->findObjectLayer(u"markers");
    ASSERT_NE(markers, nullptr);
    EXPECT_FALSE(markers->visible);
    EXPECT_EQ(markers->color, static_cast<rt::Int>(0xFF00FF00u));
    TmxTilesetImage* torch = t->tilesetImages->get(12);
    ASSERT_NE(torch, nullptr);
    EXPECT_EQ(torch->type, rt::String(u"Torch"));
    EXPECT_EQ(torch->probability, 0.25);
    EXPECT_EQ(torch->properties->get(u"light"), rt::String(u"warm"));
    EXPECT_EQ(torch->imageSource, rt::String(u"deco/torch"));
    EXPECT_EQ(torch->height, 48);
    EXPECT_EQ(t->tilesetGIDs->get(u"lnk"), 8);
    EXPECT_EQ(t->tilesetGIDPaths->get(1), rt::String(u"res/col.tsx"));
    EXPECT_TRUE(t->tilesetGIDPaths->get(8).isNull());
    ASSERT_NE(t->objectTypes, nullptr) << "object types in the file create the map";
    EXPECT_EQ(t->objectTypes->get(u"Mob")->get(u"dir"), rt::String(u"1"));
    EXPECT_TRUE(t->objectTypes->exists(u"Empty"));
    EXPECT_EQ(t->objectTypes->get(u"Empty"), nullptr) << "a type without defaults is null";
}

TEST(tiled_TmxBinary, StringLengthsAroundTheLongForm) {
    for (size_t len : {size_t(1), size_t(254), size_t(255), size_t(1000)}) {
        std::string value(len, 'x');
        value[len - 1] = 'y';
        B b;
        b.s += "BTMX";
        b.str("1.8").str("").u16(1).u16(1).u16(1).u16(1).i32(0).props({{"k", value}, {"empty", ""}});
        b.layerHead(1, 0, "").u16(0).tail();
        size_t lengthBytes = len < 255 ? 1 : 3;
        EXPECT_EQ(b.s.find(value) - b.s.find("\x01k") - 2, lengthBytes) << len;
        Tmx* t = b.parse();
        EXPECT_EQ(t->properties->get(u"k").length(), static_cast<rt::Int>(len));
        EXPECT_EQ(t->properties->get(u"k").charCodeAt(static_cast<rt::Int>(len) - 1), 'y');
        EXPECT_TRUE(t->properties->exists(u"empty"));
        EXPECT_TRUE(t->properties->get(u"empty").isNull()) << "an empty value comes back null";
    }
}

TEST(tiled_TmxBinary, LayerAndObjectFlags) {
    struct LayerCase {
        int flags;
        bool visible, locked;
    };
    for (LayerCase c : {LayerCase{0, false, false}, LayerCase{1, false, true}, LayerCase{2, true, false},
                        LayerCase{3, true, true}}) {
        B b;
        b.header().layerHead(1, 0, "").u16(1).layerHead(2, 1, "markers", c.flags).i32(-1).u16(0).tail();
        TmxObjectLayer* l = b.parse()->rootLayer->findObjectLayer(u"markers");
        EXPECT_EQ(l->visible, c.visible) << c.flags;
        EXPECT_EQ(l->locked, c.locked) << c.flags;
    }
    struct ObjectCase {
        int flags;
        bool flipX, flipY;
        TmxShape shape;
    };
    const ObjectCase objects[] = {
        {0x18, true, true, TmxShape::Rectangle}, {0x10, true, false, TmxShape::Rectangle},
        {0x08, false, true, TmxShape::Rectangle}, {0x01, false, false, TmxShape::Point},
        {0x02, false, false, TmxShape::Ellipse}, {0x13, true, false, TmxShape::Polyline},
        {0x04, false, false, TmxShape::Polygon},
    };
    for (const ObjectCase& c : objects) {
        TmxObject* o = onlyObject(withObject(c.flags).tail().parse());
        EXPECT_EQ(o->flipX, c.flipX) << c.flags;
        EXPECT_EQ(o->flipY, c.flipY) << c.flags;
        EXPECT_EQ(o->shape, c.shape) << c.flags;
        EXPECT_EQ(o->points, nullptr) << "no points: null, not an empty list";
    }
    TmxObject* o = onlyObject(withObject(0x04, {{0, 15}, {20, 0}, {20, 15}}).tail().parse());
    EXPECT_EQ(o->id, 9);
    EXPECT_EQ(o->name, rt::String(u"obj"));
    EXPECT_EQ(o->type, rt::String(u"Mob"));
    EXPECT_EQ(o->getString(u"customId"), rt::String(u"door"));
    EXPECT_EQ(o->x, 48);
    EXPECT_EQ(o->height, 24);
    ASSERT_NE(o->points, nullptr);
    ASSERT_EQ(o->points->length(), 3);
    EXPECT_EQ((*o->points)[1].x, 20);
    EXPECT_EQ((*o->points)[2].y, 15);
}

TEST(tiled_TmxBinary, RefusesMalformedFiles) {
    struct Case {
        const char* name;
        B bytes;
        std::string message;
    };
    B badKind;
    badKind.header().layerHead(1, 0, "").u16(1).u8(7);
    B rootNotGroup;
    rootNotGroup.header().layerHead(2, 0, "").i32(-1).u16(0).tail();
    B truncated;
    truncated.header().layerHead(1, 0, "").u16(2);
    B cutLayer;
    cutLayer.header().layerHead(1, 0, "").u16(1).layerHead(3, 1, "col").u16(1).u16(1).i32(400);
    cutLayer.s += "eJw=";
    const Case cases[] = {
        {"layer kind", badKind, "Unexpected layer kind 7"},
        {"root", rootNotGroup, "Expect root layer to be a group layer"},
        {"shape 5", withObject(0x05).tail(), "Unexpected shape"},
        {"shape 7", withObject(0x1F).tail(), "Unexpected shape"},
        {"truncated", truncated, "Eof"},
        {"tile data past the end", cutLayer, "Eof"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.bytes), c.message) << c.name;
    // Broken Base64 or zlib fails with the decoder's error.
    B broken;
    broken.header().layerHead(1, 0, "").u16(1).layerHead(3, 1, "col").u16(1).u16(1).i32(4);
    broken.s += "!!!!";
    broken.tail();
    EXPECT_THROW(broken.parse(), rt::Error);
}

TEST(tiled_TmxBinary, ObjectTypesOfTheCallerStayWhenTheFileHasNone) {
    auto* types = new Tmx::ObjectTypes();
    B b;
    b.header().layerHead(1, 0, "").u16(0).tail();
    Tmx* t = TmxXmlParser::parseTmx(rt::Bytes::ofData(b.s.data(), b.s.size()), u"x", types);
    EXPECT_EQ(t->objectTypes, types);
    EXPECT_EQ(b.parse()->objectTypes, nullptr);
}
