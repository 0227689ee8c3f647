#include "money/money.h"

#include <gtest/gtest.h>

#include <cstdint>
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

TEST(MoneyArithmetic, ComparisonsAreExact)
{
    EXPECT_TRUE(0.0001_cur > 0);
    EXPECT_TRUE(Currency(972) == 972);
    EXPECT_TRUE(Currency::fromRaw(9720001) > 972);
}

} // namespace
} // namespace zm
