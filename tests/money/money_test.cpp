#include "money/money.h"
#include "support/money_testing.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <utility>

namespace zm {
namespace {

TEST(StoringAsMoney, RoundsToNearestTiesToEven)
{
    EXPECT_EQ(Currency(0.00005_ext).raw(), 0);
    EXPECT_EQ(Currency(0.00015_ext).raw(), 2);
    EXPECT_EQ(Currency(0.00025_ext).raw(), 2);
    EXPECT_EQ(Currency(1.23445_ext).raw(), 12344);
    EXPECT_EQ(Currency::storeRaw(-2.5_ext).raw(), -2);
}

TEST(StoringAsMoney, TiesGoToEvenAtEveryMagnitude)
{
    const std::pair<Extended, std::int64_t> ties[] = {{0.5_ext, 0},
                                                      {1.5_ext, 2},
                                                      {2.5_ext, 2},
                                                      {3.5_ext, 4},
                                                      {1234567.5_ext, 1234568},
                                                      {0x1p62_ext + 0.5_ext, std::int64_t{1} << 62},
                                                      {0x1p62_ext + 1.5_ext, (std::int64_t{1} << 62) + 2}};
    for (const auto& [t, expected] : ties) {
        EXPECT_EQ(Currency::storeRaw(t).raw(), expected) << static_cast<double>(t);
        EXPECT_EQ(Currency::storeRaw(-t).raw(), -expected) << static_cast<double>(-t);
    }
    // Next to a tie the nearest raw unit wins.
    EXPECT_EQ(Currency::storeRaw(nextafter(2.5_ext, 3.0_ext)).raw(), 3);
    EXPECT_EQ(Currency::storeRaw(nextafter(-2.5_ext, -3.0_ext)).raw(), -3);
    // Rounding up onto 2^63 leaves the range.
    EXPECT_THROW(Currency::storeRaw(0x1p63_ext - 0.5_ext), ArithmeticError);
}

TEST(StoringAsMoney, RoundsHalfwayRawValuesToEvenOnBothSides)
{
    for (const auto& [raw, stored] : {std::pair{0.5_ext, 0},
                                      {1.5_ext, 2},
                                      {2.5_ext, 2},
                                      {-0.5_ext, 0},
                                      {-1.5_ext, -2},
                                      {-2.5_ext, -2},
                                      {1234567.4999_ext, 1234567},
                                      {-1234567.5001_ext, -1234568}})
        EXPECT_EQ(Currency::storeRaw(raw).raw(), stored) << static_cast<double>(raw);
    EXPECT_EQ(Currency::storeRaw(0x1p62_ext + 1).raw(), (std::int64_t{1} << 62) + 1);
}

TEST(StoringAsMoney, RoundsBeforeALaterTruncation)
{
    const Currency c = 2500.99998_ext;
    EXPECT_EQ(c, 2501);
    EXPECT_EQ(trunc(c), 2501.0_ext);
}

TEST(StoringAsMoney, OutsideTheRangeIsAnArithmeticError)
{
    EXPECT_THROW(Currency(1e15_ext), ArithmeticError);
    EXPECT_THROW(Currency(-1e15_ext), ArithmeticError);
    EXPECT_NO_THROW(Currency(922337203685477.0_ext));
    const Currency big = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW((void)Currency(big * 2), ArithmeticError);
    EXPECT_THROW((void)Currency(big + 1), ArithmeticError);
}

TEST(MoneyArithmetic, MoneyOperandsStayInRawUnits)
{
    const Currency v = 73158.96_cur;
    EXPECT_EQ(v.raw(), 731589600);
    EXPECT_EQ(Currency(v * 2).raw(), 1463179200);
    // A product of two money values is scaled once, after the divisions written.
    const Currency netto = 131063, p = 0.7_cur;
    EXPECT_EQ(Currency(netto * p), 91744.1_cur);
    EXPECT_EQ(Currency(netto * p / 100), 917.441_cur);
    // A quotient of two money values is a plain number.
    EXPECT_EQ(Currency(netto / Currency(2)), 65531.5_cur);
    // An Extended amount added to money enters in raw units.
    EXPECT_EQ(Currency(Currency(1) + 0.25_ext), 1.25_cur);
}

TEST(MoneyArithmetic, AnExtendedAmountDividedByMoneyEntersInRawUnits)
{
    // (e × 10000) / raw: the quotient is a plain number.
    const Currency kztab = 2;
    const Extended zve = 21043;
    EXPECT_EQ(Currency(zve / kztab), 10521.5_cur);
    EXPECT_EQ(static_cast<Extended>(zve / kztab), 10521.5_ext);
    EXPECT_EQ(static_cast<Extended>(1 / Currency(4)), 0.25_ext);
    const Extended third = 1.0_ext / 3;
    EXPECT_EQ(static_cast<Extended>(third / Currency(1)), third * 10000 / 10000);
    EXPECT_THROW((void)(zve / Currency(0)), ArithmeticError);
}

TEST(MoneyArithmetic, DivisionByZeroIsAnArithmeticError)
{
    EXPECT_THROW((Currency(1) / 0), ArithmeticError);
    EXPECT_THROW((Currency(0) / Currency(0)), ArithmeticError);
}

TEST(MoneyArithmetic, NegatingAndSubtractingAtTheRangeEdgeAreChecked)
{
    constexpr auto lo = std::numeric_limits<std::int64_t>::min();
    constexpr auto hi = std::numeric_limits<std::int64_t>::max();
    EXPECT_THROW(-Currency::fromRaw(lo), ArithmeticError);
    EXPECT_EQ(-Currency::fromRaw(hi), Currency::fromRaw(-hi));
    EXPECT_EQ(-Currency::fromRaw(-hi), Currency::fromRaw(hi));
    EXPECT_EQ(-Currency(0), Currency(0));
    EXPECT_THROW(Currency(Currency::fromRaw(lo) - Currency(1)), ArithmeticError);
    EXPECT_THROW(Currency(Currency(0) - Currency::fromRaw(lo)), ArithmeticError);
    EXPECT_THROW(Currency(Currency::fromRaw(hi) + Currency(1)), ArithmeticError);
    EXPECT_EQ(Currency(Currency::fromRaw(lo) - Currency(0)), Currency::fromRaw(lo));
}

TEST(MoneyArithmetic, ExtendedExpressionsKeepTheirIntermediate)
{
    // (14033 − 12739) / 10000 in Extended lies just below 0.1294.
    const Currency x = 14033;
    const Extended y = (x - 12739) / 10000;
    EXPECT_LT(y * 1000000, 129400.0_ext);
}

TEST(MoneyArithmetic, TruncIsTowardZero)
{
    EXPECT_EQ(trunc(2.9_ext), 2.0_ext);
    EXPECT_EQ(trunc(-2.9_ext), -2.0_ext);
    EXPECT_EQ(trunc(Currency(-2.9999_cur)), -2.0_ext);
}

TEST(StoringAsMoney, HoldsEveryRawValueUpToTheRangeLimits)
{
    EXPECT_EQ(Currency::storeRaw(-3.5_ext).raw(), -4);
    EXPECT_EQ(Currency::storeRaw(-0.5_ext).raw(), 0);
    EXPECT_EQ(Currency::storeRaw(0x1p63_ext - 1).raw(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Currency::storeRaw(-0x1p63_ext).raw(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Currency::storeRaw(0x1p62_ext + 0.5_ext).raw(), (std::int64_t{1} << 62));
    EXPECT_THROW(Currency::storeRaw(0x1p63_ext - 0.5_ext), ArithmeticError);
    EXPECT_THROW(Currency::storeRaw(std::numeric_limits<Extended>::quiet_NaN()), ArithmeticError);
}

TEST(MoneyArithmetic, TruncDropsTheFractionOfHalvesAndNearWholes)
{
    EXPECT_EQ(trunc(2.5_ext), 2.0_ext);
    EXPECT_EQ(trunc(3.5_ext), 3.0_ext);
    EXPECT_EQ(trunc(-2.5_ext), -2.0_ext);
    EXPECT_EQ(trunc(-3.5_ext), -3.0_ext);
    EXPECT_EQ(trunc(0.5_ext), 0.0_ext);
    EXPECT_EQ(trunc(nextafter(3.0_ext, 0.0_ext)), 2.0_ext);
    EXPECT_EQ(trunc(nextafter(-3.0_ext, 0.0_ext)), -2.0_ext);
    EXPECT_EQ(trunc(0x1p64_ext + 2), 0x1p64_ext + 2);
    EXPECT_TRUE(signbit(trunc(-0.25_ext)));
    EXPECT_EQ(trunc(Currency::fromRaw(-29999) * 1), -2.0_ext);
}

// A value near a whole number w (0 <= w < 2^63) whose whole part toward zero
// and nearest whole number (ties to even) follow from how it was made.
struct NaheGanz {
    Extended wert;
    std::int64_t ganz; // toward zero
    __int128 naechste; // nearest, 2^63 included
};

NaheGanz naheBei(std::uint64_t w, unsigned art)
{
    const auto g = static_cast<std::int64_t>(w);
    const Extended x = static_cast<Extended>(g);
    const bool gerade = w % 2 == 0;
    const int stellen = w == 0 ? 0 : 64 - std::countl_zero(w); // w < 2^stellen
    switch (art) {
    case 0: return {x, g, g};
    case 1: // a quarter, a half, three quarters: exact below 2^61
        if (stellen <= 61)
            return {x + 0.25_ext, g, g};
        return {x, g, g};
    case 2:
        if (stellen <= 61)
            return {x + 0.5_ext, g, gerade ? g : g + 1};
        return {x, g, g};
    case 3:
        if (stellen <= 61)
            return {x + 0.75_ext, g, __int128{g} + 1};
        return {x, g, g};
    case 4: // a third, rounded, stays between a quarter and a half below 2^60
        if (stellen <= 60)
            return {x + 1.0_ext / 3, g, g};
        return {x, g, g};
    case 5: // the neighbour below: half a unit below w from 2^62 on
        if (w == 0)
            return {x, 0, 0};
        if (w <= (std::uint64_t{1} << 62))
            return {nextafter(x, 0.0_ext), g - 1, g};
        return {nextafter(x, 0.0_ext), g - 1, gerade ? g : g - 1};
    default: // the neighbour above: half a unit above w from 2^62 on
        if (stellen <= 62)
            return {nextafter(x, 0x1p64_ext), g, g};
        return {nextafter(x, 0x1p64_ext), g, gerade ? g : __int128{g} + 1};
    }
}

TEST(MoneyArithmetic, TruncAndStoringGiveTheWholeNumbersOfTheirMaking)
{
    // Halves, quarters, thirds and the neighbours of whole numbers over the
    // whole range of magnitudes, both signs.
    std::mt19937_64 gen(20050101);
    for (int i = 0; i < 200000; ++i) {
        const int bits = static_cast<int>(gen() % 64); // w < 2^bits <= 2^63
        const std::uint64_t w = bits == 0 ? 0 : gen() >> (64 - bits);
        NaheGanz n = naheBei(w, static_cast<unsigned>(gen() % 7));
        if (gen() & 1)
            n = {-n.wert, -n.ganz, -n.naechste};
        const Extended t = trunc(n.wert);
        ASSERT_EQ(t, static_cast<Extended>(n.ganz)) << static_cast<double>(n.wert);
        ASSERT_EQ(signbit(t), signbit(n.wert)) << static_cast<double>(n.wert);
        if (n.naechste < std::numeric_limits<std::int64_t>::min()
            || n.naechste > std::numeric_limits<std::int64_t>::max())
            ASSERT_THROW(Currency::storeRaw(n.wert), ArithmeticError) << static_cast<double>(n.wert);
        else
            ASSERT_EQ(Currency::storeRaw(n.wert).raw(), static_cast<std::int64_t>(n.naechste))
                << static_cast<double>(n.wert);
    }
}

TEST(MoneyArithmetic, TruncKeepsWholeValuesFromTwoToThe63On)
{
    EXPECT_EQ(trunc(0x1p63_ext - 0.5_ext), 0x1p63_ext - 1);
    EXPECT_EQ(trunc(-(0x1p63_ext - 0.5_ext)), -(0x1p63_ext - 1));
    EXPECT_EQ(trunc(0x1p63_ext), 0x1p63_ext);
    EXPECT_EQ(trunc(std::numeric_limits<Extended>::infinity()), std::numeric_limits<Extended>::infinity());
    EXPECT_TRUE(isnan(trunc(std::numeric_limits<Extended>::quiet_NaN())));
}

TEST(MoneyArithmetic, ComparisonsAreExact)
{
    EXPECT_TRUE(0.0001_cur > 0);
    EXPECT_TRUE(Currency(972) == 972);
    EXPECT_TRUE(Currency::fromRaw(9720001) > 972);
}

} // namespace
} // namespace zm
