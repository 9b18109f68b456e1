// Cost of loading the game database and of reading its rows: the sample database in both
// layouts, a million typed member reads (the reads tier scaling makes on every damage
// computation) and the tier scaling of a row value.
#include <benchmark/benchmark.h>

#include "Const.h"
#include "Data.h"
#include "cdb/MultifileLoadSave.h"
#include "cdb/Row.h"

namespace {

const rt::String SINGLE = rt::String::fromUtf8(VV_CONTENT_DIR);
const rt::String MULTI = rt::String::fromUtf8(VV_CONTENT_DIR "/multifile");

void BM_LoadSampleDatabase(benchmark::State& state) {
    cdb::MultifileLoadSave::readFromDirectory(state.range(0) ? MULTI : SINGLE);
    for (auto _ : state) {
        Data::loadFrom(Const::CDB_PATH);
        benchmark::DoNotOptimize(Data::root);
    }
}
BENCHMARK(BM_LoadSampleDatabase)->Arg(0)->Arg(1)->ArgName("multifile")->Unit(benchmark::kMicrosecond);

// One iteration is a million reads of int, float and bool members of the item rows.
void BM_MillionTypedRowReads(benchmark::State& state) {
    cdb::MultifileLoadSave::readFromDirectory(SINGLE);
    Data::loadFrom(Const::CDB_PATH);
    rt::Array<rt::DynRecord*>* rows = Data::item->byIndex;
    constexpr rt::Int READS = 1000000;
    for (auto _ : state) {
        double sum = 0;
        for (rt::Int i = 0; i < READS; i += 4) {
            const rt::DynRecord* row = (*rows)[(i >> 2) % rows->length()];
            sum += cdb::Row::getInt(row, u"cellCost");
            sum += cdb::Row::getInt(row, u"group");
            sum += cdb::Row::getBool(row, u"droppable") ? 1 : 0;
            std::optional<rt::Float> cap = cdb::Row::getOptFloat(row, u"castCD");
            sum += cap ? *cap : 0;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * READS);
}
BENCHMARK(BM_MillionTypedRowReads)->Unit(benchmark::kMillisecond);

// A row's power scaled to a monster tier: one member read, one decode, the tier formula.
void BM_ScaleMobValueToTier(benchmark::State& state) {
    cdb::MultifileLoadSave::readFromDirectory(SINGLE);
    Data::loadFrom(Const::CDB_PATH);
    rt::DynRecord* props = cdb::Row::getRecord(Data::item->resolve(u"StarterSword"), u"props");
    rt::Int tier = 1;
    for (auto _ : state) {
        double v = Const::scaleMobValueToTier(cdb::Row::get(props, u"power"), tier);
        tier = tier % 12 + 1;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_ScaleMobValueToTier);

}  // namespace
