// tmxpack SRC OUT STAMP: converts every room map SRC/<group>/<room>.tmx (the editor's XML form)
// into the binary form at OUT/<group>/<room>.tmx, the path the game reads, then touches STAMP.
// Embedded tilesets record the map's path in the resources ("res/tiled/tmx/<group>/<room>.tmx"),
// as the game would record it reading the XML form there, never a path of the build machine.
// Exits 1 naming the file when a map does not read.
#include <cstdio>

#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Gc.h"
#include "tiled/TmxXmlParser.h"
#include "tmxpack/TmxBinaryWriter.h"
#include "../PackOutput.h"

namespace {

void convert(const rt::String& src, const rt::String& out, const rt::String& resPath) {
    for (const rt::String& name : *rt::File::readDirectory(src)) {
        rt::String path = src + u"/" + name;
        if (rt::File::isDirectory(path)) {
            convert(path, out + u"/" + name, resPath + u"/" + name);
        } else if (name.endsWith(u".tmx")) {
            try {
                // The real path resolves external tilesets; the recorded one is the resource's.
                tiled::Tmx* doc = tiled::TmxXmlParser::parseTmx(rt::File::getBytes(path), path, nullptr);
                for (const auto& e : *doc->tilesetGIDPaths)
                    if (e.value == path) doc->tilesetGIDPaths->set(e.key, resPath + u"/" + name);
                packoutput::writeIfChanged(out + u"/" + name, tmxpack::TmxBinaryWriter::write(doc));
            } catch (const rt::Error& e) {
                throw rt::Error(path + u": " + e.message());
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    rt::init();
    if (argc != 4) {
        std::fprintf(stderr, "usage: tmxpack SRC OUT STAMP\n");
        return 2;
    }
    rt::String src = rt::String::fromUtf8(argv[1]);
    try {
        convert(src, rt::String::fromUtf8(argv[2]), u"res/tiled/tmx");
        rt::File::saveText(rt::String::fromUtf8(argv[3]), u"");
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "tmxpack: %s\n", e.what());
        return 1;
    }
    return 0;
}
