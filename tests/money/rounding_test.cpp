#include "money/rounding.h"

#include "support/money_testing.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>
#include <string>
#include <utility>

namespace zm {
namespace {

Currency m(const char* s) { return testing_support::money(s); }

struct MoneyCase {
    const char* helper;
    std::function<Currency(Currency)> f;
    const char* in;
    const char* out;
    friend void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.helper << "(" << c.in << ")"; }
};

class MoneyHelper : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyHelper, GivesTheDecimalResultOfItsRule)
{
    const auto& c = GetParam();
    EXPECT_EQ(c.f(m(c.in)), m(c.out)) << c.helper << "(" << c.in << ")";
}

const auto rundeStufe4 = [](Currency v) { return RundeStufe(4, v); };

INSTANTIATE_TEST_SUITE_P(
    Helpers, MoneyHelper,
    ::testing::Values(
        MoneyCase{"RundeCent", RundeCent, "1.2350", "1.24"}, MoneyCase{"RundeCent", RundeCent, "1.2349", "1.23"},
        MoneyCase{"RundeCent", RundeCent, "-1.2350", "-1.23"}, MoneyCase{"RundeCent", RundeCent, "-1.2360", "-1.23"},
        MoneyCase{"RundeCent", RundeCent, "-1.2451", "-1.24"},
        MoneyCase{"AufrundenEuro", AufrundenEuro, "10.0100", "11"},
        MoneyCase{"AufrundenEuro", AufrundenEuro, "10.0099", "10"},
        MoneyCase{"AufrundenEuro", AufrundenEuro, "10", "10"}, MoneyCase{"AufrundenEuro", AufrundenEuro, "10.5", "11"},
        MoneyCase{"AufrundenEuro", AufrundenEuro, "-10.5", "-9"},
        MoneyCase{"AbrundenEuro", AbrundenEuro, "10.99", "10"}, MoneyCase{"AbrundenEuro", AbrundenEuro, "-2.5", "-2"},
        MoneyCase{"AbrundenCent", AbrundenCent, "1.2399", "1.23"},
        MoneyCase{"AbrundenCent", AbrundenCent, "-1.2399", "-1.23"},
        MoneyCase{"AufrundenCent", AufrundenCent, "1.2310", "1.24"},
        MoneyCase{"AufrundenCent", AufrundenCent, "1.2309", "1.23"},
        MoneyCase{"AufrundenCent", AufrundenCent, "1.2301", "1.23"},
        MoneyCase{"AbrundenTausendstel", AbrundenTausendstel, "1.2349", "1.234"},
        MoneyCase{"AbrundenTausendstel", AbrundenTausendstel, "1.2341", "1.234"},
        MoneyCase{"RundeGanz", RundeGanz, "2.5", "3"}, MoneyCase{"RundeGanz", RundeGanz, "2.4999", "2"},
        MoneyCase{"RundeGanz", RundeGanz, "-2.5", "-2"}, MoneyCase{"RundeGanz", RundeGanz, "-2.6", "-2"},
        MoneyCase{"RundeStufe4", rundeStufe4, "10.004", "10"}, MoneyCase{"RundeStufe4", rundeStufe4, "10.005", "11"},
        MoneyCase{"RundeStufe4", rundeStufe4, "10.01", "11"}, MoneyCase{"RundeStufe4", rundeStufe4, "10", "10"},
        MoneyCase{"RundeFuenfEuro", RundeFuenfEuro, "1000.00", "1000"},
        MoneyCase{"RundeFuenfEuro", RundeFuenfEuro, "1000.50", "1000"},
        MoneyCase{"RundeFuenfEuro", RundeFuenfEuro, "1001.00", "1005"},
        MoneyCase{"RundeFuenfEuro", RundeFuenfEuro, "1004.99", "1005"},
        MoneyCase{"RundeFuenfEuro", RundeFuenfEuro, "1005.99", "1005"},
        MoneyCase{"RundeFuenfEuro", RundeFuenfEuro, "2.50", "5"},
        MoneyCase{"RundeFuenfEuro", RundeFuenfEuro, "0.99", "0"}),
    [](const auto& info) { return std::string(info.param.helper) + "_" + ::testing_support::testName(info.param.in); });

TEST(MoneyHelper, RundeStufeOtherModesGiveTheCentValue)
{
    EXPECT_EQ(RundeStufe(0, m("10.004")), m("10"));
    EXPECT_EQ(RundeStufe(9, m("10.005")), m("10.01"));
}

TEST(MoneyHelper, AbrundenAuf36StoresTheQuotientFirst)
{
    EXPECT_EQ(AbrundenAuf36(m("108")), 108.0_ext);
    EXPECT_EQ(AbrundenAuf36(m("107.99")), 72.0_ext);    // q = 2.9997
    EXPECT_EQ(AbrundenAuf36(m("107.9999")), 108.0_ext); // q = 2.99999722 stored as 3.0000
}

TEST(MoneyHelper, InCentIsTheNearestExtended)
{
    EXPECT_EQ(InCent(m("12.34")), 1234.0_ext);
    EXPECT_EQ(InCent(m("12.3456")), 1234.56_ext);
}

TEST(MoneyHelper, Abschneiden6TruncatesTheBinaryProduct)
{
    EXPECT_EQ(Abschneiden6(5.0_ext / 10000), 0.000499_ext);
    EXPECT_EQ(Abschneiden6(1.0_ext / 10000), 0.0001_ext);
}

TEST(MoneyHelper, AbschneidenByMode)
{
    EXPECT_EQ(Abschneiden(3, 1.239_ext), 1.23_ext);
    EXPECT_EQ(Abschneiden(7, 0.1294_ext), 0.129399_ext);
    EXPECT_EQ(Abschneiden(1, 2.9999999999999996_ext), 3.0_ext);
    EXPECT_EQ(Abschneiden(1, -3.7_ext), -3.0_ext);
    EXPECT_EQ(Abschneiden(1, 0.5_ext), 0.0_ext);
    EXPECT_EQ(Abschneiden(1, 1234.99_ext), 1234.0_ext);
    EXPECT_EQ(Abschneiden(1, 0.00009_ext), 0.0_ext);
    EXPECT_EQ(Abschneiden(0, 1.5_ext), 1.5_ext);
    EXPECT_EQ(Abschneiden(8, 1.5_ext), 1.5_ext);
}

TEST(MoneyHelper, RundeFuenfEuroRefusesDigitsBelowTheCent)
{
    try {
        RundeFuenfEuro(m("1234.565"));
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'123456,5' ist kein gültiger Integerwert");
    }
    EXPECT_THROW(RundeFuenfEuro(m("21474836.48")), ConversionError);
    EXPECT_EQ(RundeFuenfEuro(m("21474836.47")), m("21474840"));
}

TEST(MoneyHelper, AufrundenCentAndRundeGanzLeaveTheRangeThroughTheirIntermediate)
{
    const Currency huge = Currency::fromRaw(std::numeric_limits<std::int64_t>::max() / 50);
    EXPECT_THROW(AufrundenCent(huge), ArithmeticError);
    EXPECT_THROW(RundeGanz(huge), ArithmeticError);
}

} // namespace
} // namespace zm

namespace zm {
namespace {

// Each money helper's formula evaluated in the money arithmetic model.
namespace formel {
Currency RundeCent(Currency v) { return trunc(v * 100 + 0.5_cur) / 100; }
Currency AufrundenEuro(Currency v) { return trunc(v + 0.99_cur); }
Currency AbrundenEuro(Currency v) { return trunc(v); }
Currency AbrundenCent(Currency v) { return trunc(v * 100) / 100; }
Currency AufrundenCent(Currency v)
{
    const Currency t = v * 100 + 0.9_cur;
    return trunc(t) / 100;
}
Currency AbrundenTausendstel(Currency v) { return trunc(v * 1000) / 1000; }
Currency RundeGanz(Currency v)
{
    const Currency t = v * 100 + 50;
    return trunc(t / 100);
}
Extended AbrundenAuf36(Currency v)
{
    const Currency q = v / 36;
    return 36 * trunc(q);
}
} // namespace formel

TEST(MoneyHelper, EqualsItsFormulaInTheModel)
{
    std::mt19937_64 zufall(20020101);
    std::vector<std::int64_t> raws{0,     1,     -1,  4999, 5000,    5001,    -5000,   9899,     9900,   9999,
                                   10000, -9900, 49,  50,   -50,     99,      100,     8999,     9000,   9001,
                                   18,    54,    -18, -54,  1079982, 1079999, 1080018, -1080018, 359982, 360018};
    for (int i = 0; i < 200000; ++i) {
        const int magnitude = static_cast<int>(zufall() % 14); // up to 10^13 raw units
        std::int64_t limit = 1;
        for (int k = 0; k < magnitude; ++k)
            limit *= 10;
        raws.push_back(static_cast<std::int64_t>(zufall() % (2 * limit + 1)) - limit);
    }
    for (const std::int64_t raw : raws) {
        const Currency v = Currency::fromRaw(raw);
        ASSERT_EQ(RundeCent(v), formel::RundeCent(v)) << raw;
        ASSERT_EQ(AufrundenEuro(v), formel::AufrundenEuro(v)) << raw;
        ASSERT_EQ(AbrundenEuro(v), formel::AbrundenEuro(v)) << raw;
        ASSERT_EQ(AbrundenCent(v), formel::AbrundenCent(v)) << raw;
        ASSERT_EQ(AufrundenCent(v), formel::AufrundenCent(v)) << raw;
        ASSERT_EQ(AbrundenTausendstel(v), formel::AbrundenTausendstel(v)) << raw;
        ASSERT_EQ(RundeGanz(v), formel::RundeGanz(v)) << raw;
        ASSERT_EQ(AbrundenAuf36(v), formel::AbrundenAuf36(v)) << raw;
    }
}

TEST(MoneyTrunc, GoesTowardZeroAtEveryMagnitude)
{
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const std::pair<Extended, Extended> faelle[] = {
        {0.0_ext, 0.0_ext},
        {0.5_ext, 0.0_ext},
        {-0.5_ext, -0.0_ext},
        {0.999999999_ext, 0.0_ext},
        {2.9_ext, 2.0_ext},
        {-2.9_ext, -2.0_ext},
        {3.0_ext, 3.0_ext},
        {1e18_ext, 1e18_ext},
        {-1e18_ext, -1e18_ext},
        {123456789012.999999_ext, 123456789012.0_ext},
        {-123456789012.999999_ext, -123456789012.0_ext},
        // From 2^62 to 2^63 the last bit is worth a half.
        {0x1p62_ext - 0.25_ext, 0x1p62_ext - 1},
        {0x1p62_ext, 0x1p62_ext},
        {0x1p62_ext + 0.5_ext, 0x1p62_ext},
        {0x1p62_ext + 1.5_ext, 0x1p62_ext + 1},
        {-(0x1p62_ext + 1.5_ext), -(0x1p62_ext + 1)},
        {9223372036854775807.5_ext, 0x1p63_ext - 1},
        {-9223372036854775807.5_ext, -(0x1p63_ext - 1)},
        {0x1p63_ext - 1, 0x1p63_ext - 1},
        {0x1p63_ext, 0x1p63_ext},
        {-0x1p63_ext, -0x1p63_ext},
        {0x1p64_ext + 2, 0x1p64_ext + 2},
        {1e30_ext, 1e30_ext},
        {-1e30_ext, -1e30_ext},
        {std::numeric_limits<Extended>::denorm_min(), 0.0_ext},
        {-std::numeric_limits<Extended>::denorm_min(), -0.0_ext},
        {inf, inf},
        {-inf, -inf},
    };
    for (const auto& [e, soll] : faelle) {
        const Extended t = trunc(e);
        EXPECT_EQ(t, soll) << static_cast<double>(e);
        EXPECT_EQ(signbit(t), signbit(soll)) << static_cast<double>(e);
    }
    EXPECT_TRUE(isnan(trunc(std::numeric_limits<Extended>::quiet_NaN())));
}

} // namespace
} // namespace zm
