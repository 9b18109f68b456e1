// vv_sndgen RECIPES.json OUT_DIR [STAMP]: synthesises every sound of a recipe file ({"sounds":
// [...]}, see sndgen/Recipe.h) and writes it under OUT_DIR at its path, as WAV or Ogg Vorbis.
// A file whose bytes are unchanged is left alone. STAMP, when given, is touched at the end.
#include <cstdio>

#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Gc.h"
#include "rt/Json.h"
#include "sndgen/OggWriter.h"
#include "sndgen/Recipe.h"
#include "sndgen/Synth.h"
#include "sndgen/WavWriter.h"

namespace {

void ensureDirectory(const rt::String& dir) {
    if (dir.length() == 0 || rt::File::isDirectory(dir)) return;
    rt::Int slash = dir.lastIndexOf(u"/");
    if (slash > 0) ensureDirectory(dir.substring(0, slash));
    rt::File::createDirectory(dir);
}

}  // namespace

int main(int argc, char** argv) {
    rt::init();
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: vv_sndgen RECIPES.json OUT_DIR [STAMP]\n");
        return 2;
    }
    try {
        rt::Dyn doc = rt::Json::parse(rt::File::getText(rt::String::fromUtf8(argv[1])));
        rt::String out = rt::String::fromUtf8(argv[2]);
        for (const rt::Dyn& entry : *doc.field(u"sounds").asArray()) {
            sndgen::Recipe* r = sndgen::Recipe::fromDyn(entry);
            rt::Bytes* pcm = sndgen::Synth::render(r);
            rt::Bytes* file = r->container == u"ogg" ? sndgen::OggWriter::write(pcm, r->rate, r->channels, r->quality)
                                                      : sndgen::WavWriter::write(pcm, r->rate, r->channels, r->bits);
            rt::String path = out + u"/" + r->path;
            if (rt::File::exists(path) && rt::File::getBytes(path)->equals(file)) continue;
            ensureDirectory(path.substring(0, path.lastIndexOf(u"/")));
            rt::File::saveBytes(path, file);
        }
        if (argc == 4) rt::File::saveText(rt::String::fromUtf8(argv[3]), u"");
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "vv_sndgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
