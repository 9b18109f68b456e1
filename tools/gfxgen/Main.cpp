// vv_gfxgen FONT_SOURCE OUT_DIR [STAMP]: draws the sample pack's atlases and fonts (the pixel
// font's glyph pictures come from FONT_SOURCE) and writes them under OUT_DIR at their resource
// paths. A file whose bytes are unchanged is left alone, so the pack
// is rebuilt only when a picture really changed. STAMP, when given, is touched at the end.
#include <cstdio>

#include "gfxgen/SampleGfx.h"
#include "PackOutput.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Gc.h"

int main(int argc, char** argv) {
    rt::init();
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: vv_gfxgen FONT_SOURCE OUT_DIR [STAMP]\n");
        return 2;
    }
    try {
        rt::String fontSource = rt::File::getText(rt::String::fromUtf8(argv[1]));
        rt::String out = rt::String::fromUtf8(argv[2]);
        for (const auto& file : *gfxgen::SampleGfx::files(fontSource)) {
            rt::String path = out + u"/" + file.key;
            packoutput::writeIfChanged(path, file.value);
        }
        if (argc == 4) rt::File::saveText(rt::String::fromUtf8(argv[3]), u"");
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "vv_gfxgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
