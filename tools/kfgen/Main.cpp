// vv_kfgen SOURCE_DIR OUT_DIR [STAMP]: copies the keyframe documents (*.kf.json) of SOURCE_DIR
// into OUT_DIR as they are and draws beside them the pictures they name: the intro's backdrop
// and its three-picture spark sequence. Files whose bytes did not change are left alone, so
// the pack is rebuilt only when something really changed. STAMP, when given, is touched last.
#include <cstdio>

#include "gfxgen/Canvas.h"
#include "PackOutput.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Gc.h"
#include "rt/Map.h"

namespace {

// A night-blue backdrop with a lighter frame and a horizon band.
rt::Bytes* backdrop() {
    auto* c = new gfxgen::Canvas(64, 48);
    c->fill(0, 0, 64, 48, static_cast<rt::Int>(0xFF182040u));
    c->fill(0, 30, 64, 18, static_cast<rt::Int>(0xFF283860u));
    c->frame(0, 0, 64, 48, static_cast<rt::Int>(0xFF6070A0u));
    return c->toPNG();
}

// The spark growing over its three pictures: a white core in a golden halo.
rt::Bytes* spark(rt::Int step) {
    auto* c = new gfxgen::Canvas(16, 16);
    rt::Int halo = 6 + 4 * step, core = 2 + 2 * step;
    c->ellipse(8 - halo / 2, 8 - halo / 2, halo, halo, static_cast<rt::Int>(0xFFE8B830u));
    c->ellipse(8 - core / 2, 8 - core / 2, core, core, static_cast<rt::Int>(0xFFFFFFFFu));
    return c->toPNG();
}

}  // namespace

int main(int argc, char** argv) {
    rt::init();
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: vv_kfgen SOURCE_DIR OUT_DIR [STAMP]\n");
        return 2;
    }
    try {
        rt::String source = rt::String::fromUtf8(argv[1]);
        rt::String out = rt::String::fromUtf8(argv[2]);
        for (const rt::String& name : *rt::File::readDirectory(source)) {
            if (!name.endsWith(u".kf.json")) continue;
            packoutput::writeIfChanged(out + u"/" + name, rt::File::getBytes(source + u"/" + name));
        }
        packoutput::writeIfChanged(out + u"/intro_bg.png", backdrop());
        for (rt::Int i = 0; i < 3; i++)
            packoutput::writeIfChanged(out + u"/intro_spark0" + rt::String::ofInt(i + 1) + u".png", spark(i));
        if (argc == 4) rt::File::saveText(rt::String::fromUtf8(argv[3]), u"");
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "vv_kfgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
