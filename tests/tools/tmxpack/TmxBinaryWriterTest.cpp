#include "tmxpack/TmxBinaryWriter.h"

#include <gtest/gtest.h>

#include <string>

#include "gcore/Res.h"
#include "gcore/fs/FileEntry.h"
#include "gcore/res/Any.h"
#include "mobile/FS.h"
#include "mobile/Res.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "tiled/TmxObjectLayer.h"
#include "tiled/TmxTileLayer.h"
#include "tiled/TmxXmlParser.h"
#include "tiled/TmxCompare.h"

namespace {

using namespace tiled;

Tmx* parseText(const std::string& xml) {
    return TmxXmlParser::parseTmx(rt::Bytes::ofData(xml.data(), xml.size()), u"content/room.tmx", nullptr);
}

Tmx* roundTrip(Tmx* doc) {
    rt::Bytes* bin = tmxpack::TmxBinaryWriter::write(doc);
    EXPECT_EQ(bin->sub(0, 4)->toText(), rt::String(u"BTMX"));
    return TmxXmlParser::parseTmx(bin, u"content/room.tmx", nullptr);
}

void listMaps(const rt::String& dir, const rt::String& rel, rt::Array<rt::String>* out) {
    for (const rt::String& name : *rt::File::readDirectory(dir)) {
        rt::String path = dir + u"/" + name;
        rt::String sub = rel.length() == 0 ? name : rel + u"/" + name;
        if (rt::File::isDirectory(path)) listMaps(path, sub, out);
        else if (name.endsWith(u".tmx")) out->push(sub);
    }
}

}  // namespace

TEST(tmxpack_TmxBinaryWriter, TheBinaryFormGivesBackTheSameDocument) {
    std::string longText(300, 'q');
    Tmx* doc = parseText(
        "<map version=\"1.5\" tiledversion=\"1.5.0\" width=\"4\" height=\"2\" tilewidth=\"24\" tileheight=\"24\" "
        "backgroundcolor=\"#40102030\">"
        "<properties><property name=\"long\" value=\"" + longText + "\"/><property name=\"empty\" value=\"\"/></properties>"
        "<tileset firstgid=\"1\" name=\"col\"><tile id=\"0\" type=\"Solid\" probability=\"0.5\">"
        "<properties><property name=\"hard\" value=\"1\"/></properties>"
        "<image source=\"gfx/tiles/col/solid.png\" width=\"24\" height=\"24\"/></tile></tileset>"
        "<tileset firstgid=\"8\" name=\"lnk\"/>"
        "<group id=\"5\" name=\"geo\" locked=\"1\" offsetx=\"2.5\" opacity=\"0.75\" tintcolor=\"#ff00ff\">"
        "<layer id=\"1\" name=\"col\" width=\"4\" height=\"2\" visible=\"0\"><data encoding=\"csv\">1,0,0,2147483649,1,1,3221225473,1</data></layer>"
        "</group>"
        "<layer id=\"2\" name=\"lnk\" width=\"4\" height=\"2\"><data encoding=\"csv\">0,9,9,0,0,0,0,0</data></layer>"
        "<objectgroup id=\"3\" name=\"markers\" color=\"#123456\">"
        "<object id=\"1\" name=\"a\" type=\"Mob\" x=\"24\" y=\"0\" width=\"48\" height=\"24\" rotation=\"45\">"
        "<properties><property name=\"dir\" value=\"-1\"/></properties></object>"
        "<object id=\"2\" gid=\"2147483649\" x=\"0\" y=\"24\" width=\"24\" height=\"24\"/>"
        "<object id=\"3\" x=\"8\" y=\"8\"><polygon points=\"0,0 16,0 16,8\"/></object>"
        "<object id=\"4\" x=\"1\" y=\"2\"><point/></object>"
        "<object id=\"5\" x=\"1\" y=\"2\" width=\"4\" height=\"2\"><ellipse/></object>"
        "</objectgroup></map>");
    Tmx* back = roundTrip(doc);
    tmxcompare::sameDocument(doc, back);
    // What the comparison allows for: the empty text comes back null.
    EXPECT_TRUE(back->properties->get(u"empty").isNull());
    EXPECT_EQ(back->properties->get(u"long").length(), 300);
    EXPECT_EQ((*back->rootLayer->findObjectLayer(u"markers")->objects)[1]->type, rt::String(u"Solid"));
}

TEST(tmxpack_TmxBinaryWriter, RefusesValuesTheFormCannotHold) {
    Tmx* wide = parseText("<map version=\"1.8\" width=\"70000\" height=\"1\" tilewidth=\"24\" tileheight=\"24\"/>");
    try {
        tmxpack::TmxBinaryWriter::write(wide);
        FAIL() << "expected an error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"map width does not fit 16 bits: 70000"));
    }
}

TEST(tmxpack_TmxBinaryWriter, EveryPackedRoomMapReadsBackAsItsSource) {
    rt::String src = rt::String::fromUtf8(VV_SOURCE_DIR) + u"/content/tiled/tmx";
    auto* maps = new rt::Array<rt::String>();
    listMaps(src, rt::String::empty(), maps);
    ASSERT_FALSE(maps->isEmpty());
    mobile::Res::initPak(mobile::FS::getResourcePath() + u"/res");
    for (const rt::String& rel : *maps) {
        SCOPED_TRACE(rel.toStdString());
        rt::String path = u"tiled/tmx/" + rel;
        ASSERT_TRUE(gcore::Res::get_loader()->exists(path));
        gcore::res::Any* res = gcore::Res::load(path);
        EXPECT_EQ(res->entry->getBytes()->sub(0, 4)->toText(), rt::String(u"BTMX")) << "packed in the binary form";
        Tmx* packed = TmxXmlParser::parseRes(res, nullptr);
        // Read as the game would read the XML form at the same place in the resources.
        Tmx* source = TmxXmlParser::parseTmx(rt::File::getBytes(src + u"/" + rel), u"res/" + path, nullptr);
        tmxcompare::sameDocument(source, packed);
        // What a room template asks of every room map.
        EXPECT_NE(packed->rootLayer->findTileLayer(u"col"), nullptr);
        EXPECT_NE(packed->rootLayer->findTileLayer(u"lnk"), nullptr);
        EXPECT_NE(packed->rootLayer->findObjectLayer(u"markers"), nullptr);
        EXPECT_TRUE(packed->tilesetGIDs->exists(u"col"));
        EXPECT_TRUE(packed->tilesetGIDs->exists(u"lnk"));
        EXPECT_EQ(packed->rootLayer->findTileLayer(u"col")->data->length(), packed->width * packed->height);
    }
    gcore::Res::set_loader(nullptr);
}
