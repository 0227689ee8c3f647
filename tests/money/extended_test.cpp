// The software Extended's integer parts, on every platform: the WebAssembly
// multiply and division by 32-bit digits against the compiler's 128-bit
// arithmetic, and the conversion to a 64-bit integer.
#include "money/extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace zm {
namespace {

using soft::SoftExtended;
using soft::u128;
namespace sd = soft::detail;

constexpr std::uint64_t kMax = ~std::uint64_t{0};
constexpr std::uint64_t kOben = std::uint64_t{1} << 63;

std::string hex(u128 v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "0x%016llx%016llx", static_cast<unsigned long long>(v >> 64),
                  static_cast<unsigned long long>(v));
    return buf;
}

// Operands with runs of ones and zeros at the digit boundaries, where carries
// and the quotient digit estimates go wrong first.
std::vector<std::uint64_t> randwerte()
{
    return {0,
            1,
            2,
            0xffffffffu,
            std::uint64_t{1} << 32,
            (std::uint64_t{1} << 32) + 1,
            0xffffffff00000000u,
            0x00000000ffffffffu,
            0x80000000ffffffffu,
            0x8000000100000000u,
            0xfffffffe00000001u,
            0xffffffff7fffffffu,
            kOben,
            kOben + 1,
            kOben - 1,
            kMax - 1,
            kMax};
}

// Random operands of random length; now and then every bit of a digit set.
std::uint64_t zufall(std::mt19937_64& gen)
{
    std::uint64_t v = gen() >> (gen() % 64);
    switch (gen() % 4) {
    case 0: return v | 0xffffffffu;
    case 1: return v | 0xffffffff00000000u;
    default: return v;
    }
}

TEST(SoftExtendedParts, Mul64Digits32IsTheFullProduct)
{
    const auto werte = randwerte();
    for (const std::uint64_t a : werte)
        for (const std::uint64_t b : werte)
            ASSERT_EQ(sd::mul64Digits32(a, b), static_cast<u128>(a) * b) << a << " * " << b;
    std::mt19937_64 gen(64);
    for (int i = 0; i < 1'000'000; ++i) {
        const std::uint64_t a = zufall(gen), b = zufall(gen);
        ASSERT_EQ(sd::mul64Digits32(a, b), static_cast<u128>(a) * b) << a << " * " << b;
    }
    // The largest product, written out.
    EXPECT_EQ(hex(sd::mul64Digits32(kMax, kMax)), "0xfffffffffffffffe0000000000000001");
    static_assert(sd::mul64Digits32(kMax, kMax) == static_cast<u128>(kMax) * kMax);
}

void pruefeDivision(std::uint64_t a, std::uint64_t b)
{
    u128 q = 0, r = 0;
    sd::divShift64Digits32(a, b, q, r);
    const u128 n = static_cast<u128>(a) << 64;
    ASSERT_EQ(q, n / b) << hex(n) << " / " << b;
    ASSERT_EQ(r, n % b) << hex(n) << " % " << b;
}

TEST(SoftExtendedParts, DivShift64Digits32IsTheQuotientAndRemainder)
{
    // Both operands with the leading bit set, as the division of significands has them.
    std::vector<std::uint64_t> werte;
    for (const std::uint64_t v : randwerte())
        if (v & kOben)
            werte.push_back(v);
    for (const std::uint64_t a : werte)
        for (const std::uint64_t b : werte)
            pruefeDivision(a, b);
    std::mt19937_64 gen(128);
    for (int i = 0; i < 1'000'000; ++i) {
        const std::uint64_t a = zufall(gen) | kOben;
        std::uint64_t b = zufall(gen) | kOben;
        if (i % 4 == 0)
            b = a + (gen() % 5) - 2; // next to a: the quotient near 2^64
        else if (i % 4 == 1)
            b = (a & 0xffffffff00000000u) | (gen() & 0xffffffffu); // same high digit
        pruefeDivision(a, b | kOben);
        if (HasFatalFailure())
            return;
    }
    // (2^64 − 1) × 2^64 divided by 2^63: a quotient of 65 bits.
    u128 q = 0, r = 0;
    sd::divShift64Digits32(kMax, kOben, q, r);
    EXPECT_EQ(hex(q), "0x0000000000000001fffffffffffffffe");
    EXPECT_EQ(r, 0u);
}

TEST(SoftExtendedParts, ConvertsOnlyToSixtyFourBitIntegers)
{
    static_assert(std::is_constructible_v<std::int64_t, SoftExtended>);
    static_assert(!std::is_constructible_v<int, SoftExtended>);
    static_assert(!std::is_constructible_v<unsigned, SoftExtended>);
    static_assert(!std::is_constructible_v<std::uint64_t, SoftExtended>);
    static_assert(!std::is_constructible_v<std::int16_t, SoftExtended>);
    static_assert(!std::is_constructible_v<bool, SoftExtended>);
    static_assert(!std::is_convertible_v<SoftExtended, std::int64_t>);
}

TEST(SoftExtendedParts, ToInt64GoesTowardZeroOrGivesTheIntegerIndefinite)
{
    constexpr std::int64_t lo = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int64_t>::max();
    const std::pair<SoftExtended, std::int64_t> faelle[] = {
        {SoftExtended(0), 0},
        {-SoftExtended(0), 0},
        {SoftExtended(0.5), 0},
        {SoftExtended(-0.5), 0},
        {SoftExtended(2.9), 2},
        {SoftExtended(-2.9), -2},
        {SoftExtended(3e9), 3'000'000'000},
        {SoftExtended(-3e9), -3'000'000'000},
        {SoftExtended(5e9), 5'000'000'000},
        {SoftExtended::fromParts({false, 62, kMax}), hi}, // 2^63 − 0.5
        {SoftExtended::fromParts({true, 62, kMax}), -hi},
        {SoftExtended::fromParts({true, 63, kOben}), lo}, // −2^63 fits
        // Outside the range: the lowest value, as the x87 stores it.
        {SoftExtended::fromParts({false, 63, kOben}), lo},    // 2^63
        {SoftExtended::fromParts({true, 63, kOben + 1}), lo}, // −2^63 − 1
        {SoftExtended(1e30), lo},
        {SoftExtended(-1e30), lo},
        {SoftExtended::infinity(), lo},
        {SoftExtended::infinity(true), lo},
        {SoftExtended::nan(), lo},
    };
    for (const auto& [x, soll] : faelle)
        EXPECT_EQ(static_cast<std::int64_t>(x), soll) << static_cast<double>(x);
}

} // namespace
} // namespace zm
