#pragma once
// Reads a room map file into a Tmx document: the binary form when the file starts with "BTMX",
// the editor's XML form otherwise. Tile data in XML may be csv or Base64, raw or zlib-compressed;
// the binary form always carries Base64 of a zlib stream. Every fault ends the load with an
// error; only an unsupported format version and unknown elements are merely logged.
#include "rt/Bytes.h"
#include "rt/String.h"
#include "tiled/Tmx.h"

namespace gcore::res {
class Resource;
}

namespace tiled {

class TmxXmlParser {
public:
    static constexpr const char16_t* supportedTiledVersion[3] = {u"1.4", u"1.5", u"1.8"};
    // Shown at the end of every tile-layer format error.
    static const rt::String tileLayerFormatHelp;

    // The whole resource, recorded as "res/" + its path.
    static Tmx* parseRes(gcore::res::Resource* resource, Tmx::ObjectTypes* objectTypes);
    // path only resolves external tilesets and is the recorded source of embedded ones.
    static Tmx* parseTmx(const rt::Bytes* bytes, const rt::String& path, Tmx::ObjectTypes* objectTypes);
};

}  // namespace tiled
