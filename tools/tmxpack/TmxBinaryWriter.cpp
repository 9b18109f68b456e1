#include "tmxpack/TmxBinaryWriter.h"

#include <cstring>

#include "rt/Array.h"
#include "rt/Base64.h"
#include "rt/Error.h"
#include "rt/Zlib.h"
#include "tiled/TmxObjectLayer.h"
#include "tiled/TmxTileLayer.h"

namespace {

using rt::Int;
using rt::String;

class Out {
public:
    void byte(Int v) { bytes->push(static_cast<std::uint8_t>(v)); }
    void uint16(Int v, const char16_t* what) {
        if (v < 0 || v > 0xFFFF) throw rt::Error(String::fromUnits(what) + u" does not fit 16 bits: " + String::ofInt(v));
        byte(v & 0xFF);
        byte((v >> 8) & 0xFF);
    }
    void int32(Int v) {
        for (int i = 0; i < 4; i++) byte((static_cast<rt::UInt>(v) >> (8 * i)) & 0xFF);
    }
    void float32(double v) {
        float f = static_cast<float>(v);
        rt::UInt bits = 0;
        std::memcpy(&bits, &f, 4);
        int32(static_cast<Int>(bits));
    }
    void raw(const rt::Bytes* b) {
        for (Int i = 0; i < b->length(); i++) byte(b->get(i));
    }
    void string(const String& s) {
        if (s.isNull() || s.length() == 0) {
            byte(0);
            return;
        }
        rt::Bytes* utf8 = rt::Bytes::ofText(s);
        if (utf8->length() < 255) {
            byte(utf8->length());
        } else {
            byte(255);
            uint16(utf8->length(), u"text length");
        }
        raw(utf8);
    }
    void properties(rt::Map<String, String>* m) {
        uint16(m ? m->size() : 0, u"property count");
        if (!m) return;
        for (const auto& e : *m) {
            string(e.key);
            string(e.value);
        }
    }
    rt::Bytes* done() const { return rt::Bytes::ofData(bytes->begin(), static_cast<std::size_t>(bytes->length())); }

    rt::Array<std::uint8_t>* bytes = new rt::Array<std::uint8_t>();
};

void writeObjectPart(Out& out, tiled::TmxBaseObject* o) {
    out.int32(o->id);
    out.string(o->name);
    out.properties(o->properties);
}

void writeLayer(Out& out, tiled::TmxBaseLayer* l) {
    auto* group = dynamic_cast<tiled::TmxGroupLayer*>(l);
    auto* objects = dynamic_cast<tiled::TmxObjectLayer*>(l);
    auto* tiles = dynamic_cast<tiled::TmxTileLayer*>(l);
    out.byte(group ? 1 : objects ? 2 : 3);
    writeObjectPart(out, l);
    out.byte((l->visible ? 2 : 0) | (l->locked ? 1 : 0));
    out.int32(l->tintColor);
    out.float32(l->opacity);
    out.float32(l->offsetX);
    out.float32(l->offsetY);
    if (group) {
        out.uint16(group->children->length(), u"layer count");
        for (tiled::TmxBaseLayer* c : *group->children) writeLayer(out, c);
    } else if (objects) {
        out.int32(objects->color);
        out.uint16(objects->objects->length(), u"object count");
        for (tiled::TmxObject* o : *objects->objects) {
            writeObjectPart(out, o);
            out.string(o->type);
            out.int32(o->gid);
            out.float32(o->x);
            out.float32(o->y);
            out.float32(o->width);
            out.float32(o->height);
            out.float32(o->rotationDegrees);
            out.byte((o->flipX ? 16 : 0) | (o->flipY ? 8 : 0) | static_cast<Int>(o->shape));
            out.uint16(o->points ? o->points->length() : 0, u"point count");
            if (o->points) {
                for (const tiled::TmxPoint& p : *o->points) {
                    out.float32(p.x);
                    out.float32(p.y);
                }
            }
        }
    } else if (tiles) {
        out.uint16(tiles->width, u"layer width");
        out.uint16(tiles->height, u"layer height");
        rt::Bytes* cells = rt::Bytes::alloc(tiles->data->length() * 4);
        for (Int i = 0; i < tiles->data->length(); i++) cells->setInt32(i * 4, (*tiles->data)[i]);
        rt::Bytes* text = rt::Bytes::ofText(rt::Base64::encode(rt::Zlib::compress(cells, 9)));
        out.int32(text->length());
        out.raw(text);
    } else {
        throw rt::Error(u"a layer of unknown kind cannot be written");
    }
}

}  // namespace

rt::Bytes* tmxpack::TmxBinaryWriter::write(tiled::Tmx* doc) {
    Out out;
    out.raw(rt::Bytes::ofText(u"BTMX"));
    out.string(doc->formatVersion);
    out.string(doc->tiledVersion);
    out.uint16(doc->tileWidth, u"tile width");
    out.uint16(doc->tileHeight, u"tile height");
    out.uint16(doc->width, u"map width");
    out.uint16(doc->height, u"map height");
    out.int32(doc->backgroundColor);
    out.properties(doc->properties);
    writeLayer(out, doc->rootLayer);
    out.uint16(doc->tilesetImages->size(), u"tile image count");
    for (const auto& e : *doc->tilesetImages) {
        tiled::TmxTilesetImage* img = e.value;
        out.uint16(e.key, u"tile id");
        out.int32(img->id);
        out.string(img->type);
        out.float32(img->probability);
        out.properties(img->properties);
        out.string(img->imageSource);
        out.uint16(img->width, u"tile image width");
        out.uint16(img->height, u"tile image height");
    }
    out.uint16(doc->tilesetGIDs->size(), u"tileset count");
    for (const auto& e : *doc->tilesetGIDs) {
        out.string(e.key);
        out.uint16(e.value, u"tileset first id");
        out.string(doc->tilesetGIDPaths->get(e.value));
    }
    out.uint16(doc->objectTypes ? doc->objectTypes->size() : 0, u"object type count");
    if (doc->objectTypes) {
        for (const auto& e : *doc->objectTypes) {
            out.string(e.key);
            out.properties(e.value);
        }
    }
    return out.done();
}
