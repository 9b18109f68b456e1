#pragma once
// The room map reader's document: a Tiled map as the room templates read it. Every room of the
// game is drawn in the Tiled editor; its file is either the editor's XML form (TMX) or our own
// binary form of the same document (tagged "BTMX"), and TmxXmlParser builds the same document from
// both. The document keeps the layer tree (groups, tile layers, object layers), the tilesets'
// first ids and tile images, custom properties and object types; the room templates ask it for
// the tile layers "col" and "lnk" and the object layer "markers".
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"
#include "rt/Xml.h"
#include "tiled/TmxGroupLayer.h"
#include "tiled/TmxTilesetImage.h"

namespace tiled {

class Tmx : public rt::Object {
public:
    // Flag bits of a cell or object value; CLEAR_UPPER_BITS keeps the tile id.
    static constexpr rt::Int FLIPPED_HORIZONTALLY_FLAG = static_cast<rt::Int>(0x80000000u);
    static constexpr rt::Int FLIPPED_VERTICALLY_FLAG = 0x40000000;
    static constexpr rt::Int CLEAR_UPPER_BITS = 0x1FFFFFFF;

    // Parsed tileset elements of external tileset files, by normalised path: read once and kept for
    // the life of the process.
    static rt::Map<rt::String, rt::Xml*>* cachedTilesets;

    using ObjectTypes = rt::Map<rt::String, rt::Map<rt::String, rt::String>*>;

    rt::String formatVersion = u"unknown";
    rt::String tiledVersion = u"unknown";
    rt::Int tileWidth = 32;  // pixels
    rt::Int tileHeight = 32;
    rt::Int width = 100;  // tiles
    rt::Int height = 100;
    rt::Int backgroundColor = static_cast<rt::Int>(0xFF898989u);  // 0xAARRGGBB
    rt::Map<rt::String, rt::String>* properties = new rt::Map<rt::String, rt::String>();
    TmxGroupLayer* rootLayer = new TmxGroupLayer();  // the top-level layers in file order
    rt::Map<rt::Int, TmxTilesetImage*>* tilesetImages = new rt::Map<rt::Int, TmxTilesetImage*>();
    rt::Map<rt::String, rt::Int>* tilesetGIDs = new rt::Map<rt::String, rt::Int>();      // by name
    rt::Map<rt::Int, rt::String>* tilesetGIDPaths = new rt::Map<rt::Int, rt::String>();  // by first id
    ObjectTypes* objectTypes = nullptr;  // default properties per object type
};

}  // namespace tiled
