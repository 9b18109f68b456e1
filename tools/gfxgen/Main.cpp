// vv_gfxgen FONT_SOURCE OUT_DIR [STAMP]: draws the sample pack's atlases and fonts (the pixel
// font's glyph pictures come from FONT_SOURCE) and writes them under OUT_DIR at their resource
// paths. A file whose bytes are unchanged is left alone, so the pack
// is rebuilt only when a picture really changed. STAMP, when given, is touched at the end.
#include <cstdio>

#include "gfxgen/SampleGfx.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Gc.h"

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
        std::fprintf(stderr, "usage: vv_gfxgen FONT_SOURCE OUT_DIR [STAMP]\n");
        return 2;
    }
    try {
        rt::String fontSource = rt::File::getText(rt::String::fromUtf8(argv[1]));
        rt::String out = rt::String::fromUtf8(argv[2]);
        for (const auto& file : *gfxgen::SampleGfx::files(fontSource)) {
            rt::String path = out + u"/" + file.key;
            if (rt::File::exists(path) && rt::File::getBytes(path)->equals(file.value)) continue;
            ensureDirectory(path.substring(0, path.lastIndexOf(u"/")));
            rt::File::saveBytes(path, file.value);
        }
        if (argc == 4) rt::File::saveText(rt::String::fromUtf8(argv[3]), u"");
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "vv_gfxgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
