#include "tiled/TmxXmlParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <unistd.h>

#include "rt/Base64.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Trace.h"
#include "rt/Zlib.h"
#include "tiled/TmxLayerIterator.h"
#include "tiled/TmxObjectLayer.h"
#include "tiled/TmxTileLayer.h"
#include "tiled/TmxCompare.h"

namespace {

using namespace tiled;

Tmx* parse(const std::string& xml, Tmx::ObjectTypes* types = nullptr, const char16_t* path = u"rooms/test.tmx") {
    return TmxXmlParser::parseTmx(rt::Bytes::ofData(xml.data(), xml.size()), rt::String::fromUnits(path), types);
}

std::string map(const std::string& body, const std::string& attrs = "") {
    return "<?xml version=\"1.0\"?><map version=\"1.8\" tiledversion=\"1.8.2\" width=\"3\" height=\"2\" tilewidth=\"24\" "
           "tileheight=\"24\"" + attrs + ">" + body + "</map>";
}

std::string layer(const std::string& data, const std::string& dataAttrs) {
    return "<layer name=\"col\" width=\"3\" height=\"2\"><data" + dataAttrs + ">" + data + "</data></layer>";
}

// The lines written to the trace while f runs.
template <class F>
std::string traced(F f) {
    auto* lines = new rt::Array<rt::String>();
    rt::Trace::output = [lines](const rt::String& l) { lines->push(l); };
    try {
        f();
    } catch (...) {
        rt::Trace::output = nullptr;
        throw;
    }
    rt::Trace::output = nullptr;
    std::string out;
    for (const rt::String& l : *lines) out += l.toStdString() + "\n";
    return out;
}

std::string errorOf(const std::string& xml) {
    try {
        parse(xml);
    } catch (const rt::Error& e) {
        return e.message().toStdString();
    }
    return "<no error>";
}

std::string base64Of(std::initializer_list<rt::Int> cells, bool zlib) {
    rt::Bytes* b = rt::Bytes::alloc(static_cast<rt::Int>(cells.size()) * 4);
    rt::Int i = 0;
    for (rt::Int c : cells) b->setInt32(4 * i++, c);
    return rt::Base64::encode(zlib ? rt::Zlib::compress(b) : b).toStdString();
}

TmxTileLayer* colLayer(Tmx* t) { return t->rootLayer->findTileLayer(u"col"); }

const std::string HELP =
    "\nPlease make sure that your .tmx file's Tile Layer Format is set to \"Base64 (zlib compressed)\".\n"
    "To check this, open \"Map -> Map Properties...\" in Tiled.";

}  // namespace

TEST(tiled_TmxXmlParser, ReadsTheMapItsLayersAndTheirAttributes) {
    Tmx* t = parse(map(
        "<properties><property name=\"mood\" value=\"dark\"/><property name=\"novalue\"/></properties>"
        "<group id=\"7\" name=\"g\" visible=\"0\" locked=\"1\" tintcolor=\"#80ff0000\" offsetx=\"1.5\" offsety=\"-2\" opacity=\"0.5\">"
        "<properties><property name=\"k\" value=\"v\"/></properties>"
        "<layer id=\"1\" name=\"col\" width=\"3\" height=\"2\"><data encoding=\"csv\">\n1,2,3,\n4,0,2147483649\n</data></layer>"
        "<imagelayer name=\"ignored\"/>"
        "</group>"
        "<objectgroup id=\"2\" name=\"markers\" color=\"#00ff00\"><object id=\"5\" x=\"48\" y=\"24\" width=\"48\" height=\"24\"/></objectgroup>",
        " backgroundcolor=\"#112233\""));
    EXPECT_EQ(t->formatVersion, rt::String(u"1.8"));
    EXPECT_EQ(t->tiledVersion, rt::String(u"1.8.2"));
    EXPECT_EQ(t->width, 3);
    EXPECT_EQ(t->height, 2);
    EXPECT_EQ(t->tileWidth, 24);
    EXPECT_EQ(t->backgroundColor, static_cast<rt::Int>(0xFF112233u));
    EXPECT_EQ(t->properties->get(u"mood"), rt::String(u"dark"));
    EXPECT_TRUE(t->properties->exists(u"novalue"));
    EXPECT_TRUE(t->properties->get(u"novalue").isNull());

    ASSERT_EQ(t->rootLayer->children->length(), 2);
    auto* g = dynamic_cast<TmxGroupLayer*>((*t->rootLayer->children)[0]);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->parent, t->rootLayer);
    EXPECT_EQ(g->id, 7);
    EXPECT_FALSE(g->visible);
    EXPECT_TRUE(g->locked);
    EXPECT_EQ(g->tintColor, static_cast<rt::Int>(0x80FF0000u));
    EXPECT_EQ(g->offsetX, 1.5);
    EXPECT_EQ(g->offsetY, -2);
    EXPECT_EQ(g->opacity, 0.5);
    EXPECT_EQ(g->properties->get(u"k"), rt::String(u"v"));
    ASSERT_EQ(g->children->length(), 1) << "the image layer is not a layer the reader keeps";

    TmxTileLayer* col = colLayer(t);
    ASSERT_NE(col, nullptr);
    EXPECT_EQ(col->parent, g);
    EXPECT_TRUE(col->visible) << "absent attributes keep their initial values";
    const rt::Int cells[] = {1, 2, 3, 4, 0, static_cast<rt::Int>(0x80000001u)};
    ASSERT_EQ(col->data->length(), 6);
    for (rt::Int i = 0; i < 6; i++) EXPECT_EQ((*col->data)[i], cells[i]);

    TmxObjectLayer* markers = t->rootLayer->findObjectLayer(u"markers");
    ASSERT_NE(markers, nullptr);
    EXPECT_EQ(markers->color, static_cast<rt::Int>(0xFF00FF00u));
    ASSERT_EQ(markers->objects->length(), 1);
    TmxObject* o = (*markers->objects)[0];
    EXPECT_EQ(o->id, 5);
    EXPECT_EQ(o->x, 48);
    EXPECT_EQ(o->width, 48);
    EXPECT_EQ(o->shape, TmxShape::Rectangle);
    EXPECT_EQ(o->gid, -1);
}

TEST(tiled_TmxXmlParser, TileDataInEveryEncoding) {
    struct Case {
        const char* name;
        std::string data, attrs;
    };
    const rt::Int flagged = static_cast<rt::Int>(0x80000001u);
    const Case cases[] = {
        {"csv", "1,2,3,4,5,2147483649", " encoding=\"csv\""},
        {"base64", base64Of({1, 2, 3, 4, 5, flagged}, false), " encoding=\"base64\""},
        {"base64 zlib", "\n   " + base64Of({1, 2, 3, 4, 5, flagged}, true) + "\n  ", " encoding=\"base64\" compression=\"zlib\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TmxTileLayer* l = colLayer(parse(map(layer(c.data, c.attrs))));
        ASSERT_NE(l, nullptr);
        ASSERT_EQ(l->data->length(), 6);
        EXPECT_EQ((*l->data)[0], 1);
        EXPECT_EQ((*l->data)[5], flagged);
    }
}

TEST(tiled_TmxXmlParser, RefusesWhatItCannotRead) {
    struct Case {
        std::string xml, message;
    };
    const Case cases[] = {
        {map("", " infinite=\"1\""), "TMX: Infinite maps are not supported. In Tiled, please turn off 'Infinite' in Map Properties."},
        {map(layer("1,2", "")), "tmx: couldn't find \"encoding\" attribute in Tile Layer." + HELP},
        {map(layer("1,2", " encoding=\"xml\"")), "tmx: unsupported Tile Layer encoding \"xml\"." + HELP},
        {map(layer(base64Of({1}, false), " encoding=\"base64\" compression=\"gzip\"")),
         "tmx: unsupported Tile Layer compression \"gzip\"." + HELP},
        {map(layer("AQID", " encoding=\"base64\"")), "decoded tmx layer data has weird size: 3"},
        {map(layer("1,x,3", " encoding=\"csv\"")), "NumberFormatError"},
        {map(layer("1,,3", " encoding=\"csv\"")), "NumberFormatError"},
        {map(layer("1,+2", " encoding=\"csv\"")), "NumberFormatError"},
        {map(layer("99999999999999999999", " encoding=\"csv\"")), "NumberFormatError: Overflow"},
        {map(layer("-99999999999999999999", " encoding=\"csv\"")), "NumberFormatError: Underflow"},
        {map("<objectgroup><object id=\"4\" x=\"0\" y=\"0\"><ellipse/><point/></object></objectgroup>"),
         "tmx: object 4 has more than one shape"},
        {map("<objectgroup><object id=\"6\" x=\"0\" y=\"0\"><point/><polygon points=\"0,0 1,1\"/></object></objectgroup>"),
         "tmx: object 6 has more than one shape"},
        {map("", " backgroundcolor=\"FF0000\""), "tmx color formatting error: FF0000"},
        {map("", " backgroundcolor=\"#FFF\""), "tmx color formatting error: #FFF"},
        {map("<objectgroup><object gid=\"1.5\" x=\"0\" y=\"0\"/></objectgroup>"), "NumberFormatError"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.xml), c.message) << c.xml;
    // Malformed XML fails with the XML reader's own error.
    EXPECT_THROW(parse("<map width=\"1\"><layer></map>"), rt::Error);
}

TEST(tiled_TmxXmlParser, ColoursNumbersAndTheInfiniteFlag) {
    struct Case {
        const char* text;
        rt::UInt value;
    };
    const Case colours[] = {{"#FF0000", 0xFFFF0000u}, {"#80FF0000", 0x80FF0000u}, {"#00000000", 0}, {"#GG0000", 0xFF000000u}};
    for (const Case& c : colours)
        EXPECT_EQ(parse(map("", std::string(" backgroundcolor=\"") + c.text + "\""))->backgroundColor,
                  static_cast<rt::Int>(c.value))
            << c.text;
    EXPECT_EQ(parse(map("", " infinite=\"0\""))->width, 3);
    // Integers that do not start with a number read as 0, floats as NaN.
    Tmx* t = parse("<map version=\"1.8\" width=\"abc\" height=\" 12px\"><objectgroup id=\"x\">"
                   "<object id=\"0x1F\" x=\"oops\" y=\"2.5e1\"/></objectgroup></map>");
    EXPECT_EQ(t->width, 0);
    EXPECT_EQ(t->height, 12);
    EXPECT_EQ(t->tileWidth, 0) << "a missing attribute reads as not a number";
    TmxObjectLayer* l = dynamic_cast<TmxObjectLayer*>((*t->rootLayer->children)[0]);
    EXPECT_EQ(l->id, 0);
    TmxObject* o = (*l->objects)[0];
    EXPECT_EQ(o->id, 31);
    EXPECT_TRUE(std::isnan(o->x));
    EXPECT_EQ(o->y, 25);
}

TEST(tiled_TmxXmlParser, LogsUnsupportedVersionsAndUnknownElements) {
    std::string log = traced([] {
        parse("<map version=\"1.10\" width=\"1\" height=\"1\"><editorsettings/><group name=\"g\"><properties/>"
              "<imagelayer/></group></map>");
    });
    EXPECT_EQ(log,
              "Warning: tmx format version 1.10 may be unsupported\n"
              "unknown tmx node: editorsettings\n"
              "unknown tmx node within group layer: imagelayer\n");
    EXPECT_EQ(traced([] { parse("<map width=\"1\" height=\"1\"/>"); }),
              "Warning: tmx format version unknown may be unsupported\n");
    for (const char* v : {"1.4", "1.5", "1.8"})
        EXPECT_EQ(traced([v] { parse(std::string("<map version=\"") + v + "\"/>"); }), "") << v;
}

TEST(tiled_TmxXmlParser, ObjectsTakeShapesTypeDefaultsAndTileProperties) {
    auto* types = new Tmx::ObjectTypes();
    auto* mobDefaults = new rt::Map<rt::String, rt::String>();
    mobDefaults->set(u"mob", u"Zombie");
    mobDefaults->set(u"dir", u"1");
    types->set(u"Mob", mobDefaults);
    Tmx* t = parse(map(
        "<tileset firstgid=\"10\" name=\"props\" tilewidth=\"24\" tileheight=\"24\">"
        " <tile id=\"2\" type=\"Torch\" probability=\"0.25\"><properties><property name=\"light\" value=\"warm\"/>"
        "  <property name=\"dir\" value=\"3\"/></properties>"
        "  <image width=\"24\" height=\"48\" source=\"../gfx/tiles/deco/torch.png\"/></tile>"
        " <tile id=\"3\"><image width=\"8\" height=\"8\" source=\"abcdefgh.png\"/></tile>"
        " <packedtile id=\"5\" source=\"atlas/deco.png\" width=\"16\" height=\"16\" type=\"Crate\"/>"
        "</tileset>"
        "<objectgroup name=\"markers\">"
        " <object id=\"1\" type=\"Mob\" x=\"0\" y=\"0\"><properties><property name=\"dir\" value=\"-1\"/></properties></object>"
        " <object id=\"2\" gid=\"2147483660\" x=\"0\" y=\"24\" width=\"24\" height=\"48\"/>"
        " <object id=\"3\" gid=\"1073741836\" type=\"Mob\" x=\"0\" y=\"24\"/>"
        " <object id=\"4\" x=\"100\" y=\"100\"><polyline points=\"10,20 30,5\"/></object>"
        " <object id=\"5\" name=\"spot\" x=\"3\" y=\"4\" rotation=\"90\"><point/></object>"
        " <object id=\"6\" x=\"0\" y=\"0\" width=\"9\" height=\"9\"><ellipse/></object>"
        "</objectgroup>"),
        types);
    EXPECT_EQ(t->tilesetGIDs->get(u"props"), 10);
    EXPECT_EQ(t->tilesetGIDPaths->get(10), rt::String(u"rooms/test.tmx")) << "an embedded tileset records the map";
    TmxTilesetImage* torch = t->tilesetImages->get(12);
    ASSERT_NE(torch, nullptr);
    EXPECT_EQ(torch->imageSource, rt::String(u"deco/torch"));
    EXPECT_EQ(torch->height, 48);
    EXPECT_EQ(torch->probability, 0.25);
    EXPECT_EQ(t->tilesetImages->get(13)->imageSource, rt::String(u"fgh")) << "no tiles/ folder: from the sixth character";
    TmxTilesetImage* crate = t->tilesetImages->get(15);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->imageSource, rt::String(u"atlas/deco.png"));
    EXPECT_EQ(crate->type, rt::String(u"Crate"));

    auto* objs = t->rootLayer->findObjectLayer(u"markers")->objects;
    TmxObject* mob = (*objs)[0];
    EXPECT_EQ(mob->getString(u"mob"), rt::String(u"Zombie")) << "the type's default";
    EXPECT_EQ(mob->getInt(u"dir"), -1) << "the object's own value replaces the default";

    TmxObject* flipped = (*objs)[1];  // 0x8000000C: tile 12 mirrored
    EXPECT_TRUE(flipped->flipX);
    EXPECT_FALSE(flipped->flipY);
    EXPECT_EQ(flipped->gid, 12);
    EXPECT_EQ(flipped->type, rt::String(u"Torch"));
    EXPECT_EQ(flipped->getString(u"light"), rt::String(u"warm"));

    TmxObject* typed = (*objs)[2];  // 0x4000000C, with a type of its own
    EXPECT_TRUE(typed->flipY);
    EXPECT_EQ(typed->type, rt::String(u"Torch")) << "the tile's type replaces the object's";
    EXPECT_EQ(typed->getString(u"dir"), rt::String(u"3")) << "the tile's properties replace the defaults";
    EXPECT_EQ(typed->getString(u"mob"), rt::String(u"Zombie"));

    TmxObject* line = (*objs)[3];
    EXPECT_EQ(line->shape, TmxShape::Polyline);
    EXPECT_EQ(line->x, 110);
    EXPECT_EQ(line->y, 105);
    EXPECT_EQ(line->width, 20);
    EXPECT_EQ(line->height, 15);
    ASSERT_NE(line->points, nullptr);
    ASSERT_EQ(line->points->length(), 2);
    EXPECT_EQ((*line->points)[0].x, 0);
    EXPECT_EQ((*line->points)[0].y, 15);
    EXPECT_EQ((*line->points)[1].x, 20);
    EXPECT_EQ((*line->points)[1].y, 0);

    EXPECT_EQ((*objs)[4]->shape, TmxShape::Point);
    EXPECT_EQ((*objs)[4]->name, rt::String(u"spot"));
    EXPECT_EQ((*objs)[4]->rotationDegrees, 90);
    EXPECT_EQ((*objs)[4]->points, nullptr);
    EXPECT_EQ((*objs)[5]->shape, TmxShape::Ellipse);
}

TEST(tiled_TmxXmlParser, ExternalTilesetsAreReadOnceByNormalisedPath) {
    rt::String dir = rt::String::fromUtf8(testing::TempDir()) + u"tmx_ext_" + rt::String::ofInt(::getpid());
    rt::File::createDirectory(dir);
    rt::File::createDirectory(dir + u"/maps");
    rt::File::createDirectory(dir + u"/sets");
    rt::String tsx = dir + u"/sets/col.tsx";
    rt::File::saveText(tsx, u"<?xml version=\"1.0\"?><tileset name=\"col\" tilewidth=\"24\" tileheight=\"24\">"
                            u"<tile id=\"1\" type=\"Solid\"/></tileset>");
    std::string xml = map("<tileset firstgid=\"4\" source=\"../sets/./col.tsx\"/>");
    rt::String mapPath = dir + u"/maps//room.tmx";
    Tmx* first = TmxXmlParser::parseTmx(rt::Bytes::ofData(xml.data(), xml.size()), mapPath, nullptr);
    EXPECT_EQ(first->tilesetGIDs->get(u"col"), 4);
    EXPECT_EQ(first->tilesetGIDPaths->get(4), rt::String(u"../sets/./col.tsx")) << "the source as written";
    ASSERT_NE(first->tilesetImages->get(5), nullptr);
    EXPECT_EQ(first->tilesetImages->get(5)->type, rt::String(u"Solid"));
    // The file changes, but the process keeps the tileset it read.
    rt::File::saveText(tsx, u"<tileset name=\"changed\"/>");
    Tmx* second = TmxXmlParser::parseTmx(rt::Bytes::ofData(xml.data(), xml.size()), mapPath, nullptr);
    EXPECT_EQ(second->tilesetGIDs->get(u"col"), 4);
    EXPECT_TRUE(Tmx::cachedTilesets->exists(dir + u"/sets/col.tsx"));
    rt::File::deleteFile(tsx);
    // A missing external tileset fails the load; so does a source naming a directory or a device,
    // which would otherwise be read without end.
    for (const char* source : {"nowhere.tsx", "../sets", "../../../../../../../../../../dev/zero"}) {
        std::string bad = map(std::string("<tileset firstgid=\"1\" source=\"") + source + "\"/>");
        EXPECT_THROW(TmxXmlParser::parseTmx(rt::Bytes::ofData(bad.data(), bad.size()), mapPath, nullptr), rt::Error)
            << source;
    }
}

TEST(tiled_TmxGroupLayer, IteratesDepthFirstAndFindsLayersByNameAndKind) {
    Tmx* t = parse(map(
        "<objectgroup name=\"col\"/>"
        "<group name=\"a\"><group name=\"b\"><layer name=\"col\" width=\"1\" height=\"1\"><data encoding=\"csv\">5</data></layer>"
        "</group><objectgroup name=\"markers\"/></group>"
        "<layer name=\"col\" width=\"1\" height=\"1\"><data encoding=\"csv\">6</data></layer>"));
    std::string order;
    for (TmxLayerIterator* it = t->rootLayer->iterator(); it->hasNext();) order += it->next()->name.toStdString() + " ";
    EXPECT_EQ(order, "col a b col markers col ");
    TmxTileLayer* col = t->rootLayer->findTileLayer(u"col");
    ASSERT_NE(col, nullptr);
    EXPECT_EQ((*col->data)[0], 5) << "the nested one comes first; the object layer of the same name is skipped";
    EXPECT_NE(t->rootLayer->findObjectLayer(u"col"), nullptr);
    EXPECT_EQ(t->rootLayer->findTileLayer(u"markers"), nullptr);
    EXPECT_EQ(t->rootLayer->findObjectLayer(u"lnk"), nullptr);
    // A group's own search starts below it.
    auto* a = dynamic_cast<TmxGroupLayer*>((*t->rootLayer->children)[1]);
    EXPECT_EQ(a->findTileLayer(u"a"), nullptr);
    EXPECT_NE(a->findObjectLayer(u"markers"), nullptr);
}

TEST(tiled_TmxBaseObject, TypedPropertyGetters) {
    auto* o = new TmxBaseObject();
    o->properties->set(u"n", u" 42px");
    o->properties->set(u"hex", u"0x10");
    o->properties->set(u"neg", u"-3");
    o->properties->set(u"word", u"abc");
    o->properties->set(u"f", u"1.5");
    o->properties->set(u"T", u"TRUE");
    o->properties->set(u"one", u"1");
    o->properties->set(u"yes", u"yes");
    EXPECT_EQ(o->getInt(u"n"), 42);
    EXPECT_EQ(o->getInt(u"hex"), 16);
    EXPECT_EQ(o->getInt(u"neg"), -3);
    EXPECT_EQ(o->getInt(u"word"), 0);
    EXPECT_EQ(o->getInt(u"absent"), -1337);
    EXPECT_EQ(o->getInt(u"absent", 7), 7);
    EXPECT_EQ(o->getFloat(u"f"), 1.5);
    EXPECT_TRUE(std::isnan(o->getFloat(u"word")));
    EXPECT_EQ(o->getFloat(u"absent"), 0.0);
    EXPECT_TRUE(o->getBool(u"T"));
    EXPECT_TRUE(o->getBool(u"one"));
    EXPECT_FALSE(o->getBool(u"yes"));
    EXPECT_FALSE(o->getBool(u"absent"));
    EXPECT_TRUE(o->getBool(u"absent", true));
    EXPECT_TRUE(o->hasProperty(u"word"));
    EXPECT_TRUE(o->getString(u"absent").isNull());
}

TEST(tiled_TmxXmlParser, ReadsTheMapEditorsOwnCompressedLayers) {
    // A sample room saved by the map editor with its layers in Base64 of zlib: the same document
    // as the room's csv source.
    rt::String fixture = rt::String::fromUtf8(VV_FIXTURES_DIR) + u"/tiled/SampleShaftSavedByEditor.tmx";
    rt::String source = rt::String::fromUtf8(VV_SOURCE_DIR) + u"/content/tiled/tmx/Common/SampleShaft.tmx";
    Tmx* saved = TmxXmlParser::parseTmx(rt::File::getBytes(fixture), u"res/tiled/tmx/Common/SampleShaft.tmx", nullptr);
    Tmx* written = TmxXmlParser::parseTmx(rt::File::getBytes(source), u"res/tiled/tmx/Common/SampleShaft.tmx", nullptr);
    tmxcompare::sameDocument(written, saved);
    ASSERT_NE(saved->rootLayer->findTileLayer(u"col"), nullptr);
    EXPECT_EQ(saved->rootLayer->findTileLayer(u"col")->data->length(), 60);
}
