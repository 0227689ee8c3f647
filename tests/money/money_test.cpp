#include "money/money.h"
#include "support/money_testing.h"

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
    const Extended ties[] = {0.5_ext, 1.5_ext, 2.5_ext, 3.5_ext, 1234567.5_ext, 0x1p62_ext + 0.5_ext, 0x1p62_ext + 1.5_ext};
    for (const Extended t : ties) {
        const auto expected = static_cast<std::int64_t>(testing_support::bibliothekNearbyint(t));
        EXPECT_EQ(Currency::storeRaw(t).raw(), expected) << static_cast<double>(t);
        EXPECT_EQ(Currency::storeRaw(-t).raw(), -expected) << static_cast<double>(-t);
        EXPECT_EQ(expected % 2, 0);
    }
    // Next to a tie the nearest raw unit wins.
    EXPECT_EQ(Currency::storeRaw(nextafter(2.5_ext, 3.0_ext)).raw(), 3);
    EXPECT_EQ(Currency::storeRaw(nextafter(-2.5_ext, -3.0_ext)).raw(), -3);
    // Rounding up onto 2^63 leaves the range.
    EXPECT_THROW(Currency::storeRaw(0x1p63_ext - 0.5_ext), ArithmeticError);
}

TEST(StoringAsMoney, RoundsHalfwayRawValuesToEvenOnBothSides)
{
    for (const auto& [raw, stored] : {std::pair{0.5_ext, 0}, {1.5_ext, 2}, {2.5_ext, 2}, {-0.5_ext, 0}, {-1.5_ext, -2},
                                     {-2.5_ext, -2}, {1234567.4999_ext, 1234567}, {-1234567.5001_ext, -1234568}})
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

TEST(MoneyArithmetic, TruncAndStoringAgreeWithTheLibraryRoundings)
{
    // Halves, near-wholes and plain fractions over the whole range of magnitudes.
    std::mt19937_64 gen(20050101);
    const Extended nahe[] = {0, 0.5_ext, 0.25_ext, 0.75_ext, 1.0_ext / 3, 0.9999999999_ext};
    for (int i = 0; i < 200000; ++i) {
        const int stellen = static_cast<int>(gen() % 66);
        Extended e = ldexp(static_cast<Extended>(gen() >> 1), stellen - 63);
        e = testing_support::bibliothekTrunc(e) + nahe[gen() % 6];
        if (gen() & 1)
            e = -e;
        for (const Extended x : {e, nextafter(e, 0.0_ext), nextafter(e, e * 2)}) {
            const Extended t = trunc(x);
            ASSERT_TRUE(t == testing_support::bibliothekTrunc(x) && signbit(t) == signbit(testing_support::bibliothekTrunc(x))) << static_cast<double>(x);
            const Extended r = testing_support::bibliothekNearbyint(x);
            if (r >= -0x1p63_ext && r < 0x1p63_ext)
                ASSERT_EQ(Currency::storeRaw(x).raw(), static_cast<std::int64_t>(r)) << static_cast<double>(x);
            else
                ASSERT_THROW(Currency::storeRaw(x), ArithmeticError) << static_cast<double>(x);
        }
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
