#include "money/money.h"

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
    EXPECT_EQ(Currency(0.00005L).raw(), 0);
    EXPECT_EQ(Currency(0.00015L).raw(), 2);
    EXPECT_EQ(Currency(0.00025L).raw(), 2);
    EXPECT_EQ(Currency(1.23445L).raw(), 12344);
    EXPECT_EQ(Currency::storeRaw(-2.5L).raw(), -2);
}

TEST(StoringAsMoney, TiesGoToEvenAtEveryMagnitude)
{
    const Extended ties[] = {0.5L, 1.5L, 2.5L, 3.5L, 1234567.5L, 0x1p62L + 0.5L, 0x1p62L + 1.5L};
    for (const Extended t : ties) {
        const auto expected = static_cast<std::int64_t>(std::nearbyint(t));
        EXPECT_EQ(Currency::storeRaw(t).raw(), expected) << static_cast<double>(t);
        EXPECT_EQ(Currency::storeRaw(-t).raw(), -expected) << static_cast<double>(-t);
        EXPECT_EQ(expected % 2, 0);
    }
    // Next to a tie the nearest raw unit wins.
    EXPECT_EQ(Currency::storeRaw(std::nextafter(2.5L, 3.0L)).raw(), 3);
    EXPECT_EQ(Currency::storeRaw(std::nextafter(-2.5L, -3.0L)).raw(), -3);
    // Rounding up onto 2^63 leaves the range.
    EXPECT_THROW(Currency::storeRaw(0x1p63L - 0.5L), ArithmeticError);
}

TEST(StoringAsMoney, RoundsHalfwayRawValuesToEvenOnBothSides)
{
    for (const auto& [raw, stored] : {std::pair{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2},
                                     {-2.5L, -2}, {1234567.4999L, 1234567}, {-1234567.5001L, -1234568}})
        EXPECT_EQ(Currency::storeRaw(raw).raw(), stored) << static_cast<double>(raw);
    EXPECT_EQ(Currency::storeRaw(0x1p62L + 1).raw(), (std::int64_t{1} << 62) + 1);
}

TEST(StoringAsMoney, RoundsBeforeALaterTruncation)
{
    const Currency c = 2500.99998L;
    EXPECT_EQ(c, 2501);
    EXPECT_EQ(trunc(c), 2501.0L);
}

TEST(StoringAsMoney, OutsideTheRangeIsAnArithmeticError)
{
    EXPECT_THROW(Currency(1e15L), ArithmeticError);
    EXPECT_THROW(Currency(-1e15L), ArithmeticError);
    EXPECT_NO_THROW(Currency(922337203685477.0L));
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
    EXPECT_EQ(Currency(Currency(1) + 0.25L), 1.25_cur);
}

TEST(MoneyArithmetic, AnExtendedAmountDividedByMoneyEntersInRawUnits)
{
    // (e × 10000) / raw: the quotient is a plain number.
    const Currency kztab = 2;
    const Extended zve = 21043;
    EXPECT_EQ(Currency(zve / kztab), 10521.5_cur);
    EXPECT_EQ(static_cast<Extended>(zve / kztab), 10521.5L);
    EXPECT_EQ(static_cast<Extended>(1 / Currency(4)), 0.25L);
    const Extended third = 1.0L / 3;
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
    EXPECT_LT(y * 1000000, 129400.0L);
}

TEST(MoneyArithmetic, TruncIsTowardZero)
{
    EXPECT_EQ(trunc(2.9L), 2.0L);
    EXPECT_EQ(trunc(-2.9L), -2.0L);
    EXPECT_EQ(trunc(Currency(-2.9999_cur)), -2.0L);
}

TEST(StoringAsMoney, HoldsEveryRawValueUpToTheRangeLimits)
{
    EXPECT_EQ(Currency::storeRaw(-3.5L).raw(), -4);
    EXPECT_EQ(Currency::storeRaw(-0.5L).raw(), 0);
    EXPECT_EQ(Currency::storeRaw(0x1p63L - 1).raw(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Currency::storeRaw(-0x1p63L).raw(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Currency::storeRaw(0x1p62L + 0.5L).raw(), (std::int64_t{1} << 62));
    EXPECT_THROW(Currency::storeRaw(0x1p63L - 0.5L), ArithmeticError);
    EXPECT_THROW(Currency::storeRaw(std::numeric_limits<Extended>::quiet_NaN()), ArithmeticError);
}

TEST(MoneyArithmetic, TruncDropsTheFractionOfHalvesAndNearWholes)
{
    EXPECT_EQ(trunc(2.5L), 2.0L);
    EXPECT_EQ(trunc(3.5L), 3.0L);
    EXPECT_EQ(trunc(-2.5L), -2.0L);
    EXPECT_EQ(trunc(-3.5L), -3.0L);
    EXPECT_EQ(trunc(0.5L), 0.0L);
    EXPECT_EQ(trunc(std::nextafter(3.0L, 0.0L)), 2.0L);
    EXPECT_EQ(trunc(std::nextafter(-3.0L, 0.0L)), -2.0L);
    EXPECT_EQ(trunc(0x1p64L + 2), 0x1p64L + 2);
    EXPECT_TRUE(std::signbit(trunc(-0.25L)));
    EXPECT_EQ(trunc(Currency::fromRaw(-29999) * 1), -2.0L);
}

TEST(MoneyArithmetic, TruncAndStoringAgreeWithTheLibraryRoundings)
{
    // Halves, near-wholes and plain fractions over the whole range of magnitudes.
    std::mt19937_64 gen(20050101);
    const Extended nahe[] = {0, 0.5L, 0.25L, 0.75L, 1.0L / 3, 0.9999999999L};
    for (int i = 0; i < 200000; ++i) {
        const int stellen = static_cast<int>(gen() % 66);
        Extended e = std::ldexp(static_cast<Extended>(gen() >> 1), stellen - 63);
        e = std::trunc(e) + nahe[gen() % 6];
        if (gen() & 1)
            e = -e;
        for (const Extended x : {e, std::nextafter(e, 0.0L), std::nextafter(e, e * 2)}) {
            const Extended t = trunc(x);
            ASSERT_TRUE(t == std::trunc(x) && std::signbit(t) == std::signbit(std::trunc(x))) << static_cast<double>(x);
            const Extended r = std::nearbyint(x);
            if (r >= -0x1p63L && r < 0x1p63L)
                ASSERT_EQ(Currency::storeRaw(x).raw(), static_cast<std::int64_t>(r)) << static_cast<double>(x);
            else
                ASSERT_THROW(Currency::storeRaw(x), ArithmeticError) << static_cast<double>(x);
        }
    }
}

TEST(MoneyArithmetic, TruncKeepsWholeValuesFromTwoToThe63On)
{
    EXPECT_EQ(trunc(0x1p63L - 0.5L), 0x1p63L - 1);
    EXPECT_EQ(trunc(-(0x1p63L - 0.5L)), -(0x1p63L - 1));
    EXPECT_EQ(trunc(0x1p63L), 0x1p63L);
    EXPECT_EQ(trunc(std::numeric_limits<Extended>::infinity()), std::numeric_limits<Extended>::infinity());
    EXPECT_TRUE(std::isnan(trunc(std::numeric_limits<Extended>::quiet_NaN())));
}

TEST(MoneyArithmetic, ComparisonsAreExact)
{
    EXPECT_TRUE(0.0001_cur > 0);
    EXPECT_TRUE(Currency(972) == 972);
    EXPECT_TRUE(Currency::fromRaw(9720001) > 972);
}

} // namespace
} // namespace zm
