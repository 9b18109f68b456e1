// Cost of the message catalogues: loading the English sample catalogue (unmasking every string
// and building the message-id index), and a lookup by message id, the call every displayed text
// makes (two map probes, plus the note cut; with and without variables to fill).
#include <benchmark/benchmark.h>

#include "Lang.h"
#include "LangServices.h"
#include "libs/data/GetText.h"
#include "rt/Digest.h"
#include "rt/Dyn.h"
#include "rt/File.h"

namespace {

rt::Bytes* englishCatalogue() {
    static rt::Bytes* bytes = nullptr;  // static data: the collector sees it
    if (!bytes) bytes = rt::File::getBytes(rt::String::fromUtf8(VV_CONTENT_DIR "/lang/main.en.mo"));
    return bytes;
}

void BM_LoadEnglishCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        auto* t = new libs::data::GetText();
        t->readMo(englishCatalogue());
        benchmark::DoNotOptimize(t->hashes);
    }
    state.SetBytesProcessed(state.iterations() * englishCatalogue()->length());
}
BENCHMARK(BM_LoadEnglishCatalogue)->Unit(benchmark::kMicrosecond);

void BM_LookupByMessageId(benchmark::State& state) {
    auto* t = new libs::data::GetText();
    t->readMo(englishCatalogue());
    rt::String id = rt::Digest::sha1Hex(rt::String(u"Reach the Bridge."));
    for (auto _ : state) benchmark::DoNotOptimize(t->get(id, nullptr, id));
}
BENCHMARK(BM_LookupByMessageId);

// Keeps the language's log lines out of the figures.
class QuietServices : public LangServices {
public:
    void logInformation(const rt::String&, const rt::String&, const rt::String&) override {}
};

void BM_DurationText(benchmark::State& state) {
    Lang::initStatics();
    Lang::services = new QuietServices();
    Lang::fileReader = [](rt::String) { return englishCatalogue(); };
    Lang::set(u"en");
    for (auto _ : state) benchmark::DoNotOptimize(Lang::ftime(3725.5, false, true));
}
BENCHMARK(BM_DurationText);

}  // namespace
