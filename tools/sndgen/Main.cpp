// vv_sndgen RECIPES.json OUT_DIR [STAMP]: synthesises every sound of a recipe file ({"sounds":
// [...]}, see sndgen/Recipe.h) and writes it under OUT_DIR at its path, as WAV or Ogg Vorbis.
// A file whose bytes are unchanged is left alone. STAMP, when given, is touched at the end.
#include <cstdio>

#include "PackOutput.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Gc.h"
#include "rt/Json.h"
#include "sndgen/OggWriter.h"
#include "sndgen/Recipe.h"
#include "sndgen/Synth.h"
#include "sndgen/WavWriter.h"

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
            packoutput::writeIfChanged(path, file);
        }
        if (argc == 4) rt::File::saveText(rt::String::fromUtf8(argv[3]), u"");
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "vv_sndgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
