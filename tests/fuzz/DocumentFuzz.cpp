// Fuzz target of the engine's readers of text and structured documents, one picked by the
// input's first byte: the XML reader, the room map reader (the map editor's XML form and the
// packed binary form, told apart by the reader itself), the data-sheet document (one JSON file,
// or the multi-file layout with its row files), the font parser (BMFont text, XML and binary,
// and the engine's binary layout), and the object text reader, bare and inside the small-save
// container with its check. Each must end on any bytes, refusing damage with an rt::Error.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "cdb/MultifileLoadSave.h"
#include "cdb/Parser.h"
#include "g2d/Font.h"
#include "g2d/Tile.h"
#include "gcore/Save.h"
#include "gcore/TextUnserializer.h"
#include "gcore/fmt/bfnt/FontParser.h"
#include "rt/Error.h"
#include "rt/Gc.h"
#include "rt/Trace.h"
#include "rt/Xml.h"
#include "tiled/TmxXmlParser.h"

namespace {

enum Reader { XmlText, RoomMap, DataSheets, DataSheetsEdit, Font, ObjectText, SmallSave, READERS };

// Counts the nodes of a tree, so every node the reader made is visited.
rt::Int countNodes(rt::Xml* x) {
    rt::Int n = 1;
    for (rt::Xml* c : *x->children) n += countNodes(c);
    return n;
}

void read(Reader r, rt::Bytes* payload) {
    switch (r) {
        case XmlText: {
            rt::Xml* doc = rt::Xml::parse(payload->toText());
            if (countNodes(doc) < 1) fuzzinput::fail("an empty tree");
            break;
        }
        case RoomMap:
            // The path names a folder where no tileset file lies: an external tileset is refused.
            tiled::TmxXmlParser::parseTmx(payload, u"fuzz-rooms/none/room.tmx", nullptr);
            break;
        case DataSheets:
        case DataSheetsEdit: {
            fuzzinput::Files files = fuzzinput::split(payload);
            rt::Map<rt::String, rt::Bytes*>* byPath = files.byPath;
            byPath->set(u"data.cdb", files.main);
            cdb::MultifileLoadSave::fileReader = [byPath](rt::String path) -> rt::Bytes* {
                return byPath->exists(path) ? byPath->get(path) : nullptr;
            };
            cdb::Parser::parseFrom(u"data.cdb", r == DataSheetsEdit);
            break;
        }
        case Font: {
            g2d::Font* f = gcore::fmt::bfnt::FontParser::parse(payload, u"fonts/fuzz.fnt", [](const rt::String&) {
                return new g2d::Tile(nullptr, 0, 0, 64, 64);
            });
            if (!f) fuzzinput::fail("the font parser answered no font");
            break;
        }
        case ObjectText: gcore::TextUnserializer::run(payload->toText()); break;
        case SmallSave: gcore::Save::loadData(payload->toText(), true); break;
        case READERS: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzinput::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzinput::runPicked(data, size, READERS, [](int r, rt::Bytes* b) { read(static_cast<Reader>(r), b); });
}
