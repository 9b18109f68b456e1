// vv_vidgen FONT_SOURCE OUT_DIR [STAMP]: encodes the sample launch video (the logo is written in
// the pixel font of FONT_SOURCE) and writes it under OUT_DIR by each launch-video name. A file
// whose bytes are unchanged is left alone. STAMP, when given, is touched at the end.
#include <cstdio>

#include "PackOutput.h"
#include "gfxgen/PixelFont.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Gc.h"
#include "vidgen/LaunchVideo.h"

int main(int argc, char** argv) {
    rt::init();
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: vv_vidgen FONT_SOURCE OUT_DIR [STAMP]\n");
        return 2;
    }
    try {
        gfxgen::PixelFont* font = gfxgen::PixelFont::parse(rt::File::getText(rt::String::fromUtf8(argv[1])));
        rt::String out = rt::String::fromUtf8(argv[2]);
        for (const auto& file : *vidgen::LaunchVideo::files(font)) packoutput::writeIfChanged(out + u"/" + file.key, file.value);
        if (argc == 4) rt::File::saveText(rt::String::fromUtf8(argv[3]), u"");
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "vv_vidgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
