#include "minnetto/YearSets.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One table of 1000 rows of the year set "2005-2007": 5000 cells per iteration.
void BM_MinNetto2005Table(benchmark::State& state)
{
    const zm::YearSet* row = zm::findYearSet("2005-2007");
    auto rechner = std::make_unique<zm::Rechner>();
    const std::uint8_t klassen[] = {1, 2, 3, 5, 6};
    for (auto _ : state) {
        for (int brutto = 1000; brutto < 6000; brutto += 5)
            for (const std::uint8_t k : klassen)
                benchmark::DoNotOptimize(row->mindestnetto(*rechner, true, false, brutto, k, 70));
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_MinNetto2005Table);

} // namespace
