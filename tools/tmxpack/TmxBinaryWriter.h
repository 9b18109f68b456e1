#pragma once
// Writes a room map document in the game's binary form ("BTMX"), the form the sample pack ships:
// the same document the XML form gives, read by the game without an XML pass. Values that the
// form cannot hold (sizes and ids above 65535, texts longer than 65535 bytes) are refused with an
// error naming them rather than cut. An empty text is stored as null, as the form has no other
// way to write it.
#include "rt/Bytes.h"
#include "tiled/Tmx.h"

namespace tmxpack {

class TmxBinaryWriter {
public:
    static rt::Bytes* write(tiled::Tmx* doc);
};

}  // namespace tmxpack
