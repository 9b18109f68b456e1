// Writes the game file target's seed corpus: the sample pack's catalogues and touch layouts,
// small catalogues in both byte orders, the options file of a fresh installation (with input
// mappings), and chunk masks with payloads of the save container.
#include <cstring>

#include "Options.h"
#include "SeedFiles.h"
#include "libs/data/MoWriter.h"
#include "rt/Gc.h"
#include "rt/Json.h"
#include "tool/Save.h"
#include "tool/SaveContent.h"

namespace {

enum Reader { Catalogue, OptionsFile, TouchLayouts, SaveContainer };

rt::Bytes* word(rt::Int v) {
    rt::Bytes* b = rt::Bytes::alloc(4);
    b->setInt32(0, v);
    return b;
}

rt::Bytes* concat(rt::Bytes* a, rt::Bytes* b) {
    rt::Bytes* out = rt::Bytes::alloc(a->length() + b->length());
    out->blit(0, a, 0, a->length());
    out->blit(a->length(), b, 0, b->length());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    fuzzseeds::PackDirs d = fuzzseeds::packDirs(argc, argv);
    rt::init();
    fuzzseeds::seedFiles(d.corpus, Catalogue, d.pack, u"lang", u".mo");
    auto* entries = new rt::Map<rt::String, rt::String>();
    entries->set(u"", u"Content-Type: text/plain; charset=UTF-8\n");
    entries->set(u"Play", u"Jouer");
    entries->set(u"Options", u"Options \u00e9");
    fuzzseeds::writeSeedFor(d.corpus, Catalogue, "small.mo", libs::data::MoWriter::write(entries));
    fuzzseeds::writeSeedFor(d.corpus, Catalogue, "small-be.mo", libs::data::MoWriter::write(entries, true));

    auto* o = new Options();
    auto* pad = new rt::DynRecord();
    auto* codes = new rt::DynArray();
    codes->push(rt::Dyn(rt::Int(3)));
    codes->push(rt::Dyn());
    pad->set(u"jump", rt::Dyn(codes));
    o->gamepad_normal = pad;
    o->keyboard_normal = pad;
    fuzzseeds::writeTextSeedFor(d.corpus, OptionsFile, "options.json", rt::Json::stringify(rt::Dyn(o->toJson()), u"\t"));

    fuzzseeds::seedFiles(d.corpus, TouchLayouts, d.pack, u"", u".txt");
    // A small one too: six layouts of two inputs, every field present once.
    rt::String layouts;
    for (int l = 0; l < 6; l++)
        layouts += (l ? rt::String(u",") : rt::String(u"")) +
                   u"{\"inputs\": [{\"percentXPos\": \"10\", \"percentYPos\": \"20\", \"visualSize\": \"12\", "
                   u"\"inputSizeRatioX\": \"1.5\", \"inputSizeRatioY\": \"2\", \"inputOffsetRatioX\": \"0.25\", "
                   u"\"inputOffsetRatioY\": \"-0.5\", \"shape\": \"CIRCLE\", \"delayTouch\": \"0.3\", "
                   u"\"forceInactive\": \"false\"}, {\"percentXPos\": \"50\", \"percentYPos\": \"50\", "
                   u"\"visualSize\": \"30\", \"delayTouch\": \"-1\", \"forceInactive\": \"TRUE\"}]}";
    fuzzseeds::writeTextSeedFor(d.corpus, TouchLayouts, "small-layouts.txt", u"{\"layouts\": [" + layouts + u"]}");

    // Date, version number and content packs: the chunks the slot screens read.
    auto* chunks = new rt::Map<rt::Int, rt::Bytes*>();
    rt::Bytes* date = rt::Bytes::alloc(8);
    double seconds = 1715954607.0;
    std::uint64_t bits;
    std::memcpy(&bits, &seconds, sizeof bits);
    for (int i = 0; i < 8; i++) date->set(i, static_cast<std::uint8_t>(bits >> (8 * i)));
    chunks->set(static_cast<rt::Int>(tool::SaveContent::S_Date), date);
    chunks->set(static_cast<rt::Int>(tool::SaveContent::S_VersionNumber), word(0x3F800000));
    chunks->set(static_cast<rt::Int>(tool::SaveContent::S_DLCMask), word(5));
    rt::Int mask = 0;
    rt::Bytes* payload = tool::Save::packChunks(chunks, mask);
    fuzzseeds::writeSeedFor(d.corpus, SaveContainer, "chunks.sav", concat(word(mask), payload));
    return 0;
}
