#include "minnetto/YearSets.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// One table row after another: 5-euro steps from 5 to 10000 euros, five classes each.
void MindestnettoZellen(benchmark::State& state, const char* jahr)
{
    zm::Rechner r;
    const zm::YearSet* row = zm::findYearSet(jahr);
    std::int32_t brutto = 5;
    for (auto _ : state) {
        for (std::uint8_t klasse : {1, 2, 3, 5, 6})
            benchmark::DoNotOptimize(row->mindestnetto(r, true, false, brutto, klasse, 70));
        brutto = brutto >= 10000 ? 5 : brutto + 5;
    }
    state.SetItemsProcessed(state.iterations() * 5);
}

BENCHMARK_CAPTURE(MindestnettoZellen, J2004, "2004");
BENCHMARK_CAPTURE(MindestnettoZellen, J2003, "2003");
BENCHMARK_CAPTURE(MindestnettoZellen, J2002, "2002");

} // namespace
