#include "tiled/TmxXmlParser.h"

#include <cmath>
#include <cstdint>

#include "gcore/fs/FileEntry.h"
#include "gcore/res/Resource.h"
#include "rt/Base64.h"
#include "rt/BytesInput.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Trace.h"
#include "rt/Xml.h"
#include "rt/Zlib.h"
#include "tiled/TmxObjectLayer.h"
#include "tiled/TmxTileLayer.h"

const rt::String tiled::TmxXmlParser::tileLayerFormatHelp =
    u"Please make sure that your .tmx file's Tile Layer Format is set to \"Base64 (zlib compressed)\".\n"
    u"To check this, open \"Map -> Map Properties...\" in Tiled.";

namespace {

// The largest external tileset read; real ones are a few kilobytes.
constexpr double MAX_TILESET_BYTES = 16.0 * 1024 * 1024;

using rt::Int;
using rt::String;
using tiled::Tmx;
using tiled::TmxBaseLayer;
using tiled::TmxGroupLayer;
using tiled::TmxObject;
using tiled::TmxObjectLayer;
using tiled::TmxShape;
using tiled::TmxTileLayer;
using tiled::TmxTilesetImage;
using StringMap = rt::Map<String, String>;

// A layer's tile data may not inflate past this: a few bytes of zlib can claim gigabytes.
constexpr Int MAX_LAYER_BYTES = 256 * 1024 * 1024;

// -- numbers --

// Integers that carry tile flags: white space around, an optional minus sign, decimal digits
// only, read as 64 bits of which the low 32 are kept.
Int strictInt(const String& text) {
    String s = text.isNull() ? String(u"") : text.trim();
    Int n = s.length();
    Int i = 0;
    bool negative = false;
    if (i < n && s.unitAt(i) == u'-') {
        negative = true;
        i++;
    }
    if (i >= n) throw rt::Error(u"NumberFormatError");
    std::uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < n; i++) {
        char16_t c = s.unitAt(i);
        if (c < u'0' || c > u'9') throw rt::Error(u"NumberFormatError");
        std::uint64_t d = static_cast<std::uint64_t>(c - u'0');
        if (magnitude > (UINT64_MAX - d) / 10) overflow = true;
        else magnitude = magnitude * 10 + d;
    }
    // Signed 64-bit range: up to 2^63 - 1, down to -2^63.
    if (!negative && (overflow || magnitude > static_cast<std::uint64_t>(INT64_MAX)))
        throw rt::Error(u"NumberFormatError: Overflow");
    if (negative && (overflow || magnitude > static_cast<std::uint64_t>(INT64_MAX) + 1))
        throw rt::Error(u"NumberFormatError: Underflow");
    std::uint64_t bits = negative ? (0 - magnitude) : magnitude;
    return static_cast<Int>(static_cast<std::uint32_t>(bits));
}

Int attInt(rt::Xml* el, const String& name) { return el->get(name).parseInt().value_or(0); }

double attFloat(rt::Xml* el, const String& name) {
    String v = el->get(name);
    return v.isNull() ? std::nan("") : v.parseFloat();
}

// "#RRGGBB" (opaque) or "#AARRGGBB"; hex digits that do not read give 0.
Int colour(const String& text) {
    if (!text.isNull() && text.startsWith(u"#") && (text.length() == 7 || text.length() == 9)) {
        std::uint32_t v = 0;
        bool ok = true;
        for (Int i = 1; i < text.length(); i++) {
            char16_t c = text.unitAt(i);
            std::uint32_t d = 0;
            if (c >= u'0' && c <= u'9') d = c - u'0';
            else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
            else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
            else ok = false;
            v = (v << 4) | d;
        }
        if (!ok) v = 0;
        return static_cast<Int>(text.length() == 7 ? (0xFF000000u | v) : v);
    }
    throw rt::Error(u"tmx color formatting error: " + (text.isNull() ? String(u"null") : text));
}

// -- XML helpers --

String textOf(rt::Xml* el) {
    String out = u"";
    for (rt::Xml* c : *el->children)
        if (c->kind == rt::Xml::Kind::Text) out += c->nodeValue;
    return out;
}

rt::Xml* firstNamed(rt::Xml* el, const char16_t* name) {
    for (rt::Xml* c : *el->children)
        if (c->kind == rt::Xml::Kind::Element && c->nodeName == String::fromUnits(name)) return c;
    return nullptr;
}

const char16_t* kindName(rt::Xml::Kind k) {
    switch (k) {
        case rt::Xml::Kind::Document: return u"Document";
        case rt::Xml::Kind::Element: return u"Element";
        case rt::Xml::Kind::Text: return u"PCData";
    }
    return u"Unknown";
}

// The element named `name`: the node itself, or the child element of a document.
rt::Xml* rootElement(rt::Xml* xml, const char16_t* name) {
    if (xml->kind != rt::Xml::Kind::Document && xml->kind != rt::Xml::Kind::Element)
        throw rt::Error(u"Invalid nodeType " + String::fromUnits(kindName(xml->kind)));
    if (xml->kind == rt::Xml::Kind::Element && xml->nodeName == String::fromUnits(name)) return xml;
    return xml->node(String::fromUnits(name));
}

void readProperties(rt::Xml* el, StringMap* into) {
    for (rt::Xml* p : *el->elementsNamed(u"property")) into->set(p->get(u"name"), p->get(u"value"));
}

// Resolves ".", ".." and doubled separators.
String normalisePath(const String& path) {
    auto* parts = path.split(u"/");
    auto* kept = new rt::Array<String>();
    for (const String& p : *parts) {
        if (p.length() == 0 || p == String(u".")) continue;
        if (p == String(u"..") && !kept->isEmpty() && !(kept->last() == String(u".."))) {
            kept->pop();
            continue;
        }
        kept->push(p);
    }
    String joined = rt::join(kept, u"/");
    return path.startsWith(u"/") ? String(u"/") + joined : joined;
}

class XmlReader {
public:
    XmlReader(Tmx* doc, const String& path) : doc(doc), path(path) {}

    void readMap(rt::Xml* map) {
        if (map->has(u"version")) doc->formatVersion = map->get(u"version");
        doc->tileWidth = attInt(map, u"tilewidth");
        doc->tileHeight = attInt(map, u"tileheight");
        doc->width = attInt(map, u"width");
        doc->height = attInt(map, u"height");
        if (map->has(u"tiledversion")) doc->tiledVersion = map->get(u"tiledversion");
        if (map->has(u"backgroundcolor")) doc->backgroundColor = colour(map->get(u"backgroundcolor"));
        bool supported = false;
        for (const char16_t* v : tiled::TmxXmlParser::supportedTiledVersion)
            supported = supported || doc->formatVersion.substr(0, 3) == String::fromUnits(v);
        if (!supported) rt::Trace::write(u"Warning: tmx format version " + doc->formatVersion + u" may be unsupported");
        if (map->has(u"infinite") && !(map->get(u"infinite") == String(u"0")))
            throw rt::Error(u"TMX: Infinite maps are not supported. In Tiled, please turn off 'Infinite' in Map Properties.");
        for (rt::Xml* c : *map->elements()) {
            if (TmxBaseLayer* l = readLayer(c)) doc->rootLayer->addChild(l);
            else if (c->nodeName == String(u"properties")) readProperties(c, doc->properties);
            else if (c->nodeName == String(u"tileset")) readTileset(c);
            else rt::Trace::write(u"unknown tmx node: " + c->nodeName);
        }
    }

private:
    // A group, tile or object layer; null for any other element.
    TmxBaseLayer* readLayer(rt::Xml* el) {
        if (el->nodeName == String(u"group")) return readGroup(el);
        if (el->nodeName == String(u"layer")) return readTileLayer(el);
        if (el->nodeName == String(u"objectgroup")) return readObjectLayer(el);
        return nullptr;
    }

    void readCommon(rt::Xml* el, TmxBaseLayer* l) {
        if (el->has(u"id")) l->id = attInt(el, u"id");
        if (el->has(u"name")) l->name = el->get(u"name");
        if (el->has(u"visible")) l->visible = el->get(u"visible") == String(u"1");
        if (el->has(u"locked")) l->locked = el->get(u"locked") == String(u"1");
        if (el->has(u"tintcolor")) l->tintColor = colour(el->get(u"tintcolor"));
        if (el->has(u"offsetx")) l->offsetX = attFloat(el, u"offsetx");
        if (el->has(u"offsety")) l->offsetY = attFloat(el, u"offsety");
        if (el->has(u"opacity")) l->opacity = attFloat(el, u"opacity");
        if (rt::Xml* p = firstNamed(el, u"properties")) readProperties(p, l->properties);
    }

    TmxGroupLayer* readGroup(rt::Xml* el) {
        auto* g = new TmxGroupLayer();
        readCommon(el, g);
        for (rt::Xml* c : *el->elements()) {
            if (TmxBaseLayer* l = readLayer(c)) g->addChild(l);
            else if (!(c->nodeName == String(u"properties")))
                rt::Trace::write(u"unknown tmx node within group layer: " + c->nodeName);
        }
        return g;
    }

    TmxTileLayer* readTileLayer(rt::Xml* el) {
        auto* l = new TmxTileLayer();
        readCommon(el, l);
        l->width = attInt(el, u"width");
        l->height = attInt(el, u"height");
        rt::Xml* data = el->node(u"data");
        String text = textOf(data).trim();
        String encoding = data->get(u"encoding");
        if (encoding.isNull())
            throw rt::Error(u"tmx: couldn't find \"encoding\" attribute in Tile Layer.\n" +
                            tiled::TmxXmlParser::tileLayerFormatHelp);
        if (encoding == String(u"csv")) {
            for (const String& piece : *text.split(u",")) l->data->push(strictInt(piece));
        } else if (encoding == String(u"base64")) {
            rt::Bytes* bytes = rt::Base64::decode(text);
            String compression = data->get(u"compression");
            if (compression.isNull()) {
                // used as they are
            } else if (compression == String(u"zlib")) {
                bytes = rt::Zlib::uncompress(bytes, MAX_LAYER_BYTES);
            } else {
                throw rt::Error(u"tmx: unsupported Tile Layer compression \"" + compression + u"\".\n" +
                                tiled::TmxXmlParser::tileLayerFormatHelp);
            }
            if (bytes->length() % 4 != 0)
                throw rt::Error(u"decoded tmx layer data has weird size: " + String::ofInt(bytes->length()));
            for (Int i = 0; i + 4 <= bytes->length(); i += 4) l->data->push(bytes->getInt32(i));
        } else {
            throw rt::Error(u"tmx: unsupported Tile Layer encoding \"" + encoding + u"\".\n" +
                            tiled::TmxXmlParser::tileLayerFormatHelp);
        }
        return l;
    }

    TmxObjectLayer* readObjectLayer(rt::Xml* el) {
        auto* l = new TmxObjectLayer();
        readCommon(el, l);
        if (el->has(u"color")) l->color = colour(el->get(u"color"));
        for (rt::Xml* o : *el->elementsNamed(u"object")) l->objects->push(readObject(o));
        return l;
    }

    TmxObject* readObject(rt::Xml* el) {
        auto* o = new TmxObject();
        if (el->has(u"type")) {
            o->type = el->get(u"type");
            if (doc->objectTypes)
                if (StringMap* defaults = doc->objectTypes->get(o->type))
                    for (const auto& e : *defaults) o->properties->set(e.key, e.value);
        }
        if (rt::Xml* p = firstNamed(el, u"properties")) readProperties(p, o->properties);
        if (el->has(u"gid")) {
            Int v = strictInt(el->get(u"gid"));
            o->flipX = (v & Tmx::FLIPPED_HORIZONTALLY_FLAG) != 0;
            o->flipY = (v & Tmx::FLIPPED_VERTICALLY_FLAG) != 0;
            o->gid = v & Tmx::CLEAR_UPPER_BITS;
            if (TmxTilesetImage* img = doc->tilesetImages->get(o->gid)) {
                o->type = img->type;
                for (const auto& e : *img->properties) o->properties->set(e.key, e.value);
            }
        }
        if (el->has(u"name")) o->name = el->get(u"name");
        if (el->has(u"id")) o->id = attInt(el, u"id");
        o->x = attFloat(el, u"x");
        o->y = attFloat(el, u"y");
        if (el->has(u"width")) o->width = attFloat(el, u"width");
        if (el->has(u"height")) o->height = attFloat(el, u"height");
        if (el->has(u"rotation")) o->rotationDegrees = attFloat(el, u"rotation");
        auto setShape = [o](TmxShape s) {
            if (o->shape != TmxShape::Rectangle)
                throw rt::Error(u"tmx: object " + String::ofInt(o->id) + u" has more than one shape");
            o->shape = s;
        };
        if (firstNamed(el, u"ellipse")) setShape(TmxShape::Ellipse);
        if (firstNamed(el, u"point")) setShape(TmxShape::Point);
        if (rt::Xml* p = firstNamed(el, u"polyline")) {
            setShape(TmxShape::Polyline);
            readPoints(o, p->get(u"points"));
        }
        if (rt::Xml* p = firstNamed(el, u"polygon")) {
            setShape(TmxShape::Polygon);
            readPoints(o, p->get(u"points"));
        }
        return o;
    }

    // "0,0 32,0 32,16": the object's box becomes the points' bounds, the points relative to it.
    static void readPoints(TmxObject* o, const String& text) {
        constexpr double BIG = 3.4028234663852886e38;
        double minX = BIG, minY = BIG, maxX = -BIG, maxY = -BIG;
        auto* pts = new rt::Array<tiled::TmxPoint>();
        for (const String& piece : *(text.isNull() ? String(u"") : text).split(u" ")) {
            auto* xy = piece.split(u",");
            double x = xy->get(0).isNull() ? std::nan("") : xy->get(0).parseFloat();
            double y = xy->get(1).isNull() ? std::nan("") : xy->get(1).parseFloat();
            if (x < minX) minX = x;
            if (x > maxX) maxX = x;
            if (y < minY) minY = y;
            if (y > maxY) maxY = y;
            pts->push(tiled::TmxPoint{x, y});
        }
        o->width = maxX - minX;
        o->height = maxY - minY;
        o->x += minX;
        o->y += minY;
        for (tiled::TmxPoint& p : *pts) {
            p.x -= minX;
            p.y -= minY;
        }
        o->points = pts;
    }

    void readTileset(rt::Xml* el) {
        Int firstgid = attInt(el, u"firstgid");
        rt::Xml* tileset = el;
        String source = path;
        if (el->has(u"source")) {
            source = el->get(u"source");
            Int slash = path.lastIndexOf(u"/");
            String file = normalisePath((slash >= 0 ? path.substr(0, slash + 1) : String(u"")) + source);
            if (!Tmx::cachedTilesets) Tmx::cachedTilesets = new rt::Map<String, rt::Xml*>();
            tileset = Tmx::cachedTilesets->get(file);
            if (!tileset) {
                // The path comes from the map: only a plain file of a tileset's size is read, so a
                // map naming a device or a huge file cannot make the reader read without end.
                rt::FileStat st = rt::File::stat(file);
                if (!st.isFile || st.size > MAX_TILESET_BYTES)
                    throw rt::Error(u"External tileset " + file + u" is not a tileset file");
                rt::Xml* parsed = rt::Xml::parse(rt::File::getBytes(file)->toText());
                tileset = rootElement(parsed, u"tileset");
                Tmx::cachedTilesets->set(file, tileset);
            }
        }
        doc->tilesetGIDPaths->set(firstgid, source);
        doc->tilesetGIDs->set(tileset->get(u"name"), firstgid);
        for (rt::Xml* t : *tileset->elementsNamed(u"tile")) {
            auto* img = new TmxTilesetImage();
            img->id = firstgid + attInt(t, u"id");
            if (rt::Xml* image = firstNamed(t, u"image")) {
                String src = image->att(u"source");
                Int dot = src.lastIndexOf(u".");
                if (dot >= 0) src = src.substr(0, dot);
                Int tiles = src.lastIndexOf(u"tiles/");
                img->imageSource = tiles >= 0 ? src.substr(tiles + 6) : src.substr(5);
                img->width = attInt(image, u"width");
                img->height = attInt(image, u"height");
            }
            readImageCommon(t, img);
            doc->tilesetImages->set(img->id, img);
        }
        for (rt::Xml* t : *tileset->elementsNamed(u"packedtile")) {
            auto* img = new TmxTilesetImage();
            img->id = firstgid + attInt(t, u"id");
            img->imageSource = t->get(u"source");
            img->width = attInt(t, u"width");
            img->height = attInt(t, u"height");
            readImageCommon(t, img);
            doc->tilesetImages->set(img->id, img);
        }
    }

    static void readImageCommon(rt::Xml* t, TmxTilesetImage* img) {
        if (t->has(u"type")) img->type = t->get(u"type");
        if (t->has(u"probability")) img->probability = attFloat(t, u"probability");
        if (rt::Xml* p = firstNamed(t, u"properties")) readProperties(p, img->properties);
    }

    Tmx* doc;
    String path;
};

// The binary form: little endian, read front to back.
class BinaryReader {
public:
    BinaryReader(Tmx* doc, const rt::Bytes* bytes) : doc(doc), in(new rt::BytesInput(bytes)) {}

    void read() {
        in->skip(4);  // "BTMX"
        doc->formatVersion = readString();
        doc->tiledVersion = readString();
        doc->tileWidth = in->readUInt16();
        doc->tileHeight = in->readUInt16();
        doc->width = in->readUInt16();
        doc->height = in->readUInt16();
        doc->backgroundColor = in->readInt32();
        doc->properties = readProperties();
        TmxBaseLayer* root = readLayer();
        auto* group = dynamic_cast<TmxGroupLayer*>(root);
        if (!group) throw rt::Error(u"Expect root layer to be a group layer");
        doc->rootLayer = group;
        for (Int n = in->readUInt16(); n > 0; n--) {
            Int key = in->readUInt16();
            doc->tilesetImages->set(key, readImage());
        }
        for (Int n = in->readUInt16(); n > 0; n--) {
            String name = readString();
            Int first = in->readUInt16();
            String source = readString();
            doc->tilesetGIDs->set(name, first);
            doc->tilesetGIDPaths->set(first, source);
        }
        Int types = in->readUInt16();
        if (types > 0 && !doc->objectTypes) doc->objectTypes = new Tmx::ObjectTypes();
        for (; types > 0; types--) {
            String name = readString();
            Int count = in->readUInt16();
            StringMap* defaults = nullptr;
            if (count > 0) {
                defaults = new StringMap();
                for (; count > 0; count--) {
                    String k = readString();
                    defaults->set(k, readString());
                }
            }
            doc->objectTypes->set(name, defaults);
        }
    }

private:
    // 0: null; 1..254: that many bytes; 255: a 16-bit length follows.
    String readString() {
        Int len = in->readByte();
        if (len == 0) return String();
        if (len == 255) len = in->readUInt16();
        return in->readString(len);
    }

    StringMap* readProperties() {
        auto* m = new StringMap();
        for (Int n = in->readUInt16(); n > 0; n--) {
            String k = readString();
            m->set(k, readString());
        }
        return m;
    }

    void readObjectPart(tiled::TmxBaseObject* o) {
        o->id = in->readInt32();
        o->name = readString();
        o->properties = readProperties();
    }

    TmxBaseLayer* readLayer() {
        Int kind = in->readByte();
        TmxBaseLayer* l = nullptr;
        if (kind == 1) l = new TmxGroupLayer();
        else if (kind == 2) l = new TmxObjectLayer();
        else if (kind == 3) l = new TmxTileLayer();
        else throw rt::Error(u"Unexpected layer kind " + String::ofInt(kind));
        readObjectPart(l);
        Int flags = in->readByte();
        l->visible = flags > 1;
        l->locked = (flags & 1) != 0;
        l->tintColor = in->readInt32();
        l->opacity = in->readFloat();
        l->offsetX = in->readFloat();
        l->offsetY = in->readFloat();
        if (kind == 1) {
            auto* g = static_cast<TmxGroupLayer*>(l);
            for (Int n = in->readUInt16(); n > 0; n--) g->addChild(readLayer());
        } else if (kind == 2) {
            auto* o = static_cast<TmxObjectLayer*>(l);
            o->color = in->readInt32();
            for (Int n = in->readUInt16(); n > 0; n--) o->objects->push(readObject());
        } else {
            auto* t = static_cast<TmxTileLayer*>(l);
            t->width = in->readUInt16();
            t->height = in->readUInt16();
            Int size = in->readInt32();
            if (size < 0 || size > in->remaining()) throw rt::Error(u"Eof");
            String text = in->read(size)->toText();
            rt::Bytes* cells = rt::Zlib::uncompress(rt::Base64::decode(text), MAX_LAYER_BYTES);
            for (Int i = 0; i + 4 <= cells->length(); i += 4) t->data->push(cells->getInt32(i));
        }
        return l;
    }

    TmxObject* readObject() {
        auto* o = new TmxObject();
        readObjectPart(o);
        o->type = readString();
        o->gid = in->readInt32();
        o->x = in->readFloat();
        o->y = in->readFloat();
        o->width = in->readFloat();
        o->height = in->readFloat();
        o->rotationDegrees = in->readFloat();
        Int flags = in->readByte();
        o->flipX = flags > 15;
        o->flipY = (flags & 8) != 0;
        Int shape = flags & 7;
        if (shape > 4) throw rt::Error(u"Unexpected shape");
        o->shape = static_cast<TmxShape>(shape);
        Int count = in->readUInt16();
        if (count > 0) {
            o->points = new rt::Array<tiled::TmxPoint>();
            for (; count > 0; count--) {
                double x = in->readFloat();
                double y = in->readFloat();
                o->points->push(tiled::TmxPoint{x, y});
            }
        }
        return o;
    }

    TmxTilesetImage* readImage() {
        auto* img = new TmxTilesetImage();
        img->id = in->readInt32();
        img->type = readString();
        img->probability = in->readFloat();
        img->properties = readProperties();
        img->imageSource = readString();
        img->width = in->readUInt16();
        img->height = in->readUInt16();
        return img;
    }

    Tmx* doc;
    rt::BytesInput* in;
};

}  // namespace

tiled::Tmx* tiled::TmxXmlParser::parseRes(gcore::res::Resource* resource, Tmx::ObjectTypes* objectTypes) {
    gcore::fs::FileEntry* entry = resource->entry;
    return parseTmx(entry->getBytes(), u"res/" + entry->get_path(), objectTypes);
}

tiled::Tmx* tiled::TmxXmlParser::parseTmx(const rt::Bytes* bytes, const rt::String& path,
                                          Tmx::ObjectTypes* objectTypes) {
    auto* doc = new Tmx();
    doc->objectTypes = objectTypes;
    const std::uint8_t* b = bytes->data();
    if (bytes->length() >= 4 && b[0] == 'B' && b[1] == 'T' && b[2] == 'M' && b[3] == 'X') {
        BinaryReader(doc, bytes).read();
    } else {
        rt::Xml* xml = rt::Xml::parse(bytes->toText());
        XmlReader(doc, path).readMap(rootElement(xml, u"map"));
    }
    return doc;
}
