// "Kopieren" of the whole full-range table: 200,000 rows with their titles as
// tab-separated text.
#include "table/Auswahl.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void KopierTextVolleSpanne(benchmark::State& state)
{
    const std::vector<zm::Zeile> zeilen = zm::BerechneZeilen("2008-2010", true, true, 70, 5, 1000000);
    const std::vector<zm::Spaltenmaske> masken(zeilen.size(), 0x7f);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = zm::AuswahlText(zeilen, masken, zm::GanzeSpalten(masken));
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["rows"] = static_cast<double>(zeilen.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(KopierTextVolleSpanne)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
