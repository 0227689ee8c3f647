// The operations of the money layer on three Extended types: the x87, the soft
// type of this program, and Boost.Multiprecision's cpp_bin_float with the x87's
// significand and exponent range (the library alternative, measured for the
// record). 1024 operand pairs per iteration.
#include "money/extended.h"

#include <benchmark/benchmark.h>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include <cstdint>
#include <random>
#include <vector>

namespace {

namespace mp = boost::multiprecision;
using BoostExtended
    = mp::number<mp::cpp_bin_float<64, mp::digit_base_2, void, std::int16_t, -16382, 16383>, mp::et_off>;
using zm::soft::SoftExtended;

constexpr int kN = 1024;

template <class T> struct Operanden {
    std::vector<T> a, b;
    std::vector<std::int64_t> raw;
    Operanden()
    {
        std::mt19937_64 gen(7);
        for (int i = 0; i < kN; ++i) {
            // Raw money values and rates, as in a cell.
            const auto r = static_cast<std::int64_t>(gen() % 100'000'000'000ULL);
            raw.push_back(r);
            a.push_back(T(r) / T(10000));
            b.push_back(T(static_cast<std::int64_t>(gen() % 1000 + 1)) / T(997));
        }
    }
};

template <class T, class Op> void zweistellig(benchmark::State& state, Op op)
{
    const Operanden<T> o;
    for (auto _ : state)
        for (int i = 0; i < kN; ++i)
            benchmark::DoNotOptimize(op(o.a[i], o.b[i]));
    state.SetItemsProcessed(state.iterations() * kN);
}

template <class T> void Plus(benchmark::State& s)
{
    zweistellig<T>(s, [](const T& x, const T& y) { return x + y; });
}
template <class T> void Minus(benchmark::State& s)
{
    zweistellig<T>(s, [](const T& x, const T& y) { return x - y; });
}
template <class T> void Mal(benchmark::State& s)
{
    zweistellig<T>(s, [](const T& x, const T& y) { return x * y; });
}
template <class T> void Durch(benchmark::State& s)
{
    zweistellig<T>(s, [](const T& x, const T& y) { return x / y; });
}
template <class T> void Vergleich(benchmark::State& s)
{
    zweistellig<T>(s, [](const T& x, const T& y) { return x < y; });
}

// Integer to Extended (every money operand).
template <class T> void AusGanzzahl(benchmark::State& state)
{
    const Operanden<T> o;
    for (auto _ : state)
        for (int i = 0; i < kN; ++i)
            benchmark::DoNotOptimize(T(o.raw[i]));
    state.SetItemsProcessed(state.iterations() * kN);
}

// Toward zero to a 64-bit integer (trunc).
template <class T> void Abschneiden(benchmark::State& state)
{
    const Operanden<T> o;
    for (auto _ : state)
        for (int i = 0; i < kN; ++i)
            benchmark::DoNotOptimize(static_cast<std::int64_t>(o.a[i] * 10000));
    state.SetItemsProcessed(state.iterations() * kN);
}

// Storing as money: the product in raw units to the nearest integer, ties to even.
#if MN_HAS_X87
std::int64_t speichere(long double x)
{
    std::int64_t i = 0;
    zm::x87::nearestInt64(x, i);
    return i;
}
#endif
std::int64_t speichere(const SoftExtended& x)
{
    std::int64_t i = 0;
    x.nearestInt64(i);
    return i;
}
std::int64_t speichere(const BoostExtended& x)
{
    // Boost has no rint: the nearest from trunc and the rest.
    const BoostExtended t = mp::trunc(x);
    const BoostExtended rest = mp::abs(x - t);
    auto i = static_cast<std::int64_t>(t);
    if (rest > 0.5 || (rest == 0.5 && (i & 1)))
        i += x < 0 ? -1 : 1;
    return i;
}
template <class T> void AlsGeld(benchmark::State& state)
{
    const Operanden<T> o;
    for (auto _ : state)
        for (int i = 0; i < kN; ++i)
            benchmark::DoNotOptimize(speichere(o.a[i] * 10000));
    state.SetItemsProcessed(state.iterations() * kN);
}

// Without the x87 (ARM64) long double is another type: only the two others.
#if MN_HAS_X87
#define MN_DREI(fn)                                                                                                    \
    BENCHMARK_TEMPLATE(fn, long double);                                                                               \
    BENCHMARK_TEMPLATE(fn, SoftExtended);                                                                              \
    BENCHMARK_TEMPLATE(fn, BoostExtended)
#else
#define MN_DREI(fn)                                                                                                    \
    BENCHMARK_TEMPLATE(fn, SoftExtended);                                                                              \
    BENCHMARK_TEMPLATE(fn, BoostExtended)
#endif
MN_DREI(Plus);
MN_DREI(Minus);
MN_DREI(Mal);
MN_DREI(Durch);
MN_DREI(Vergleich);
MN_DREI(AusGanzzahl);
MN_DREI(Abschneiden);
MN_DREI(AlsGeld);

} // namespace
