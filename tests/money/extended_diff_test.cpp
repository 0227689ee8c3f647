// The soft Extended against the x87, bit for bit, on every operation and
// conversion the money layer uses. Runs wherever the x87 is there, in either
// build (the soft type is always compiled).
#include "money/extended.h"
#include "money/money.h"
#include "numtext/numtext.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#if MN_HAS_X87

namespace zm {
namespace {

using soft::SoftExtended;

// Same value, same sign of zero; every NaN is the same.
bool gleich(SoftExtended a, SoftExtended b)
{
    if (a.isNaN() || b.isNaN())
        return a.isNaN() && b.isNaN();
    const soft::Parts p = a.parts(), q = b.parts();
    return a.isZero() == b.isZero() && a.isInf() == b.isInf() && p.negative == q.negative && p.exp == q.exp
           && p.sig == q.sig;
}

std::string text(SoftExtended x)
{
    const soft::Parts p = x.parts();
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s0x%016llxp%d (%.21Lg)", p.negative ? "-" : "+",
                  static_cast<unsigned long long>(p.sig), p.exp - 63, x87::fromSoft(x));
    return buf;
}

// Random operands of the kinds that matter: money magnitudes and rates,
// short significands (whose sums and products fall on exact ties), near
// neighbours (cancellation), and now and then the whole exponent range with
// denormals, zeros and infinities.
class Zufall {
public:
    explicit Zufall(std::uint64_t seed) : gen_(seed) {}

    SoftExtended wert()
    {
        const unsigned art = static_cast<unsigned>(gen_() % 16);
        const bool neg = gen_() & 1;
        if (art == 0)
            return spezial(neg);
        std::uint64_t sig = gen_() | (std::uint64_t{1} << 63);
        if (art <= 5) {
            // Few significant bits.
            const int bits = 1 + static_cast<int>(gen_() % 64);
            sig = bits == 64 ? sig : (sig >> (64 - bits)) << (64 - bits);
        }
        int exp;
        if (art == 15)
            exp = static_cast<int>(gen_() % (2 * 16383 + 70)) - 16382 - 69; // the whole range and below
        else
            exp = static_cast<int>(gen_() % 100) - 30; // about 1e-9 to 1e21
        return SoftExtended::fromParts({neg, exp, sig});
    }

    // A partner close to a: the same exponent or one below, often equal high bits.
    SoftExtended nachbar(SoftExtended a)
    {
        if (!a.isFinite() || a.isZero())
            return wert();
        soft::Parts p = a.parts();
        const int keep = static_cast<int>(gen_() % 64);
        const std::uint64_t mask = keep == 0 ? 0 : ~std::uint64_t{0} << (64 - keep);
        p.sig = (p.sig & mask) | (gen_() & ~mask) | (std::uint64_t{1} << 63);
        p.exp -= static_cast<int>(gen_() % 2);
        if (gen_() & 1)
            p.negative = !p.negative;
        return SoftExtended::fromParts(p);
    }

    std::uint64_t bits() { return gen_(); }

private:
    SoftExtended spezial(bool neg)
    {
        switch (gen_() % 6) {
        case 0: return SoftExtended::zero(neg);
        case 1: return SoftExtended::infinity(neg);
        case 2: return SoftExtended::fromParts({neg, soft::kMinExp, gen_() >> (gen_() % 64)}); // denormal
        case 3: return SoftExtended::fromParts({neg, soft::kMaxExp, gen_() | (std::uint64_t{1} << 63)});
        case 4: return SoftExtended::fromParts({neg, soft::kMinExp, std::uint64_t{1} << 63});
        default: return SoftExtended::nan();
        }
    }

    std::mt19937_64 gen_;
};

void vergleicheRechnung(SoftExtended a, SoftExtended b)
{
    const long double x = x87::fromSoft(a), y = x87::fromSoft(b);
    ASSERT_TRUE(gleich(x87::toSoft(x), a)) << text(a);
    ASSERT_TRUE(gleich(a + b, x87::toSoft(x + y))) << text(a) << " + " << text(b);
    ASSERT_TRUE(gleich(a - b, x87::toSoft(x - y))) << text(a) << " - " << text(b);
    ASSERT_TRUE(gleich(a * b, x87::toSoft(x * y))) << text(a) << " * " << text(b);
    ASSERT_TRUE(gleich(a / b, x87::toSoft(x / y))) << text(a) << " / " << text(b);
    ASSERT_EQ(a == b, x == y) << text(a) << " == " << text(b);
    ASSERT_EQ(a < b, x < y) << text(a) << " < " << text(b);
    ASSERT_EQ(a > b, x > y) << text(a) << " > " << text(b);
    ASSERT_EQ(a <= b, x <= y) << text(a) << " <= " << text(b);
}

// The x87's own truncating store to a 64-bit integer (fistp while the
// rounding mode is toward zero): outside the range the "integer indefinite".
std::int64_t x87Speichern(long double x)
{
    unsigned short vorher = 0;
    __asm__ volatile("fnstcw %0" : "=m"(vorher));
    const unsigned short abschneiden = vorher | 0x0C00;
    std::int64_t i = 0;
    __asm__ volatile("fldcw %1\n\tfistpll %0\n\tfldcw %2" : "=m"(i) : "m"(abschneiden), "m"(vorher), "t"(x) : "st");
    return i;
}

void vergleicheUmwandlung(SoftExtended a)
{
    const long double x = x87::fromSoft(a);
    // Storing as money and the truncations.
    std::int64_t is = 0, hw = 0;
    const bool okSoft = a.nearestInt64(is), okHw = x87::nearestInt64(x, hw);
    ASSERT_EQ(okSoft, okHw) << text(a);
    if (okHw) {
        ASSERT_EQ(is, hw) << text(a);
    }
    ASSERT_TRUE(gleich(a.truncated(), x87::toSoft(x87::trunc(x)))) << text(a);
    ASSERT_TRUE(gleich(a.truncated(), x87::toSoft(std::trunc(x)))) << text(a);
    ASSERT_TRUE(gleich(nearbyint(a), x87::toSoft(std::nearbyint(x)))) << text(a);
    ASSERT_EQ(static_cast<std::int64_t>(a), x87Speichern(x)) << text(a);
    // To and from double and float (the child allowances).
    const double d = static_cast<double>(x);
    const float f = static_cast<float>(x);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(a)), std::bit_cast<std::uint64_t>(d)) << text(a);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(a)), std::bit_cast<std::uint32_t>(f)) << text(a);
    if (!std::isnan(d)) {
        ASSERT_TRUE(gleich(SoftExtended(d), x87::toSoft(static_cast<long double>(d)))) << text(a);
        ASSERT_TRUE(gleich(SoftExtended(f), x87::toSoft(static_cast<long double>(f)))) << text(a);
    }
    ASSERT_TRUE(gleich(-a, x87::toSoft(-x))) << text(a);
}

// Under the sanitizers (an unoptimized build) a tenth of every count, to keep
// that run short.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr int kTeil = 10;
#else
constexpr int kTeil = 1;
#endif
constexpr int kPaare = 10'000'000 / kTeil;

TEST(SoftExtended, EqualsTheX87OnTenMillionRandomPairs)
{
    Zufall z(20081231);
    for (int i = 0; i < kPaare; ++i) {
        const SoftExtended a = z.wert();
        const SoftExtended b = (i % 4 == 0) ? z.nachbar(a) : z.wert();
        vergleicheRechnung(a, b);
        if (HasFatalFailure())
            return;
        if (i % 8 == 0) {
            vergleicheUmwandlung(a);
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(SoftExtended, EqualsTheX87OnTheEdges)
{
    std::vector<SoftExtended> werte;
    for (const long double x : {0.0L,
                                -0.0L,
                                0.5L,
                                1.5L,
                                2.5L,
                                0x1p62L + 0.5L,
                                0x1p62L + 1.5L,
                                0x1p63L - 1,
                                0x1p63L - 0.5L,
                                0x1p63L,
                                0x1p64L,
                                0x1p64L - 1,
                                1e19L,
                                0.00005L,
                                0.00015L,
                                0.00025L,
                                1.23445L,
                                2500.99998L,
                                922337203685477.5807L,
                                1e-4000L,
                                1e4000L,
                                std::numeric_limits<long double>::denorm_min(),
                                std::numeric_limits<long double>::min(),
                                std::numeric_limits<long double>::max(),
                                std::numeric_limits<long double>::infinity()}) {
        for (const long double y : {x, std::nextafter(x, 0.0L), std::nextafter(x, 2 * x + 1)}) {
            werte.push_back(x87::toSoft(y));
            werte.push_back(x87::toSoft(-y));
        }
    }
    // Exact halves at every magnitude, and the ends of the money range.
    for (int k = -2; k < 64; ++k) {
        werte.push_back(x87::toSoft(std::ldexp(1.0L, k) + 0.5L));
        werte.push_back(x87::toSoft(-std::ldexp(1.0L, k) - 0.5L));
        werte.push_back(x87::toSoft(std::ldexp(3.0L, k)));
    }
    for (const std::int64_t raw :
         {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(), std::int64_t{0},
          std::int64_t{1}, std::int64_t{-1}, std::int64_t{9999}, std::int64_t{10000}, std::int64_t{-10000}})
        werte.push_back(SoftExtended(raw));
    for (const SoftExtended a : werte) {
        vergleicheUmwandlung(a);
        for (const SoftExtended b : werte)
            vergleicheRechnung(a, b);
        if (HasFatalFailure())
            return;
    }
}

TEST(SoftExtended, QuotientsThatRoundAtTheLastBit)
{
    // q × b rounded, divided by b again, and the money layer's scalings.
    Zufall z(17);
    for (int i = 0; i < 1'000'000 / kTeil; ++i) {
        const auto raw = static_cast<std::int64_t>(z.bits());
        const SoftExtended r(raw);
        const long double x = static_cast<long double>(raw);
        ASSERT_TRUE(gleich(r, x87::toSoft(x))) << raw;
        for (const int teiler : {3, 7, 36, 100, 10000, 1000000}) {
            ASSERT_TRUE(gleich(r / teiler, x87::toSoft(x / teiler))) << raw << " / " << teiler;
            ASSERT_TRUE(gleich(r / teiler * teiler, x87::toSoft(x / teiler * teiler))) << raw << " / " << teiler;
        }
        const std::uint64_t u = z.bits();
        ASSERT_TRUE(gleich(SoftExtended(u), x87::toSoft(static_cast<long double>(u)))) << u;
    }
}

TEST(SoftExtended, ConstantsAreTheNearestOfTheirDecimalText)
{
    // The calculators' constants: the same bits as GCC's own long double literal.
#define MN_GLEICH(lit)                                                                                                 \
    EXPECT_TRUE(gleich(SoftExtended::fromParts(detail::literalParts(#lit)), x87::toSoft(lit##L))) << #lit
    MN_GLEICH(0.0975);
    MN_GLEICH(0.0995);
    MN_GLEICH(0.11);
    MN_GLEICH(0.12);
    MN_GLEICH(0.15);
    MN_GLEICH(0.16);
    MN_GLEICH(0.199);
    MN_GLEICH(0.2);
    MN_GLEICH(0.32);
    MN_GLEICH(0.4);
    MN_GLEICH(0.42);
    MN_GLEICH(0.45);
    MN_GLEICH(0.485);
    MN_GLEICH(0.56);
    MN_GLEICH(0.67);
    MN_GLEICH(0.75);
    MN_GLEICH(0.85);
    MN_GLEICH(0.89);
    MN_GLEICH(1.25);
    MN_GLEICH(3.25);
    MN_GLEICH(3.6);
    MN_GLEICH(5.5);
    MN_GLEICH(6.8);
    MN_GLEICH(7.0);
    MN_GLEICH(7.14);
    MN_GLEICH(9.55);
    MN_GLEICH(9.75);
    MN_GLEICH(21.0);
    MN_GLEICH(228.74);
    MN_GLEICH(265.78);
    MN_GLEICH(278.65);
    MN_GLEICH(768.85);
    MN_GLEICH(793.1);
    MN_GLEICH(883.74);
    MN_GLEICH(2.9999999999999996);
    MN_GLEICH(123456789012.999999);
    MN_GLEICH(9223372036854775807.5);
    MN_GLEICH(1e-30);
    MN_GLEICH(1e30);
#undef MN_GLEICH
    EXPECT_EQ(x87::fromParts(detail::literalParts("0.42")), 0.42L);
    EXPECT_EQ(x87::fromParts(detail::literalParts("0x1p-3")), 0.125L);

    // Random decimals of up to 19 digits against the C library's strtold.
    Zufall z(5);
    for (int i = 0; i < 200'000 / kTeil; ++i) {
        const std::uint64_t ziffern = z.bits() % 10'000'000'000'000'000'000ULL;
        const int stellen = static_cast<int>(z.bits() % 25);
        std::string s = std::to_string(ziffern);
        if (stellen > 0) {
            s.insert(0, static_cast<std::size_t>(std::max(0, stellen - static_cast<int>(s.size()) + 1)), '0');
            s.insert(s.size() - static_cast<std::size_t>(stellen), ".");
        }
        if (ziffern == 0)
            continue;
        const long double c = std::strtold(s.c_str(), nullptr);
        ASSERT_TRUE(gleich(SoftExtended::fromParts(detail::literalParts(s.c_str())), x87::toSoft(c))) << s;
    }
}

// The C library's rounding to significant digits (as today's x87 build did it).
// Nothing where it reads back a value below the normal range (it reports that
// as out of range): no amount comes near.
std::optional<long double> bibliothekSignifikant(long double e, int digits)
{
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, e, std::chars_format::scientific, digits - 1);
    long double r = e;
    if (ec != std::errc() || std::from_chars(buf, end, r, std::chars_format::scientific).ec != std::errc())
        return std::nullopt;
    return r;
}

TEST(SoftExtended, FifteenSignificantDigitsAsTheCLibrary)
{
#ifdef _WIN32
    GTEST_SKIP() << "MinGW's C++ library reads long double texts only with the precision of double: no reference";
#endif
    std::vector<long double> werte{2.9999999999999996L, -3.7L, 0.5L, 1234.99L, 0.00009L, 1e15L, 1000000000000005.0L,
                                   1000000000000015.0L, 999999999999999.5L, 0.1L, 1e-4000L, 1e4000L,
                                   // both sides of the exponents worked without allocation
                                   0x1.23456789abcdef02p128L, 0x1.fffffffffffffffep128L, 0x1.8p129L,
                                   -0x1.23456789abcdef02p-128L, 0x1.fffffffffffffffep-129L};
    Zufall z(15);
    for (int i = 0; i < 200'000 / kTeil; ++i) {
        const SoftExtended a = z.wert();
        if (a.isFinite())
            werte.push_back(x87::fromSoft(a));
        // Whole numbers with 16 digits end on a decimal tie now and then.
        werte.push_back(static_cast<long double>(z.bits() % 9'000'000'000'000'000ULL + 1'000'000'000'000'000ULL));
    }
    for (const long double x : werte) {
        const auto bibliothek = bibliothekSignifikant(x, 15);
        if (!bibliothek)
            continue;
        const long double soll = *bibliothek;
        ASSERT_TRUE(gleich(soft::roundToSignificant(x87::toSoft(x), 15), x87::toSoft(soll))) << text(x87::toSoft(x));
#if MN_HARDWARE_EXTENDED
        ASSERT_TRUE(gleich(x87::toSoft(numtext::roundToSignificant(x, 15)), x87::toSoft(soll))) << text(x87::toSoft(x));
#else
        ASSERT_TRUE(gleich(numtext::roundToSignificant(x87::toSoft(x), 15), x87::toSoft(soll))) << text(x87::toSoft(x));
#endif
    }
}

TEST(SoftExtended, NextafterAndLimitsAsTheX87)
{
#ifndef _WIN32 // MinGW's nextafterl gives -0 toward a positive value the wrong sign: no reference
    Zufall z(3);
    for (int i = 0; i < 100'000 / kTeil; ++i) {
        const SoftExtended a = z.wert(), b = z.wert();
        ASSERT_TRUE(gleich(nextafter(a, b), x87::toSoft(std::nextafter(x87::fromSoft(a), x87::fromSoft(b)))))
            << text(a) << " -> " << text(b);
    }
#endif
    using L = std::numeric_limits<long double>;
    using S = std::numeric_limits<SoftExtended>;
    EXPECT_TRUE(gleich(S::max(), x87::toSoft(L::max())));
    EXPECT_TRUE(gleich(S::min(), x87::toSoft(L::min())));
    EXPECT_TRUE(gleich(S::denorm_min(), x87::toSoft(L::denorm_min())));
    EXPECT_TRUE(gleich(S::epsilon(), x87::toSoft(L::epsilon())));
    EXPECT_TRUE(gleich(S::lowest(), x87::toSoft(L::lowest())));
}

} // namespace
} // namespace zm

#endif
