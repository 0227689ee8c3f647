#include "minnetto/ZmMinNetto2008.h"

#include "minnetto/YearSets.h"
#include "support/money_testing.h"
#include "tax/ZmSteuern2008.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace zm {

class ZmMinNetto2008Probe {
public:
    explicit ZmMinNetto2008Probe(const ZmMinNetto2008& m) : m_(m) {}
    Currency BruttoStufe() const { return m_.BruttoStufe; }
    Currency Steuer() const { return m_.Steuer; }
    Currency Soli() const { return m_.Soli; }
    Extended Abzuege() const { return m_.Abzuege; }
    Currency Netto() const { return m_.Netto; }
    std::int32_t BBG() const { return m_.BBG; }

private:
    const ZmMinNetto2008& m_;
};

namespace {

using testing_support::money;

struct Cell {
    const char* name;
    const char* gross;
    std::uint8_t stkl;
    bool West = true;
    bool OhneBegrenzung = false;
    const char* Prozent = "70";
    const char* Steuer = nullptr; // euros
    const char* Soli = nullptr;   // euros
    const char* result = nullptr;
    friend void PrintTo(const Cell& c, std::ostream* os) { *os << c.name; }
};

class MinimumNet : public ::testing::TestWithParam<Cell> {
protected:
    ZmSteuern2008 steuern;
    ZmMinNetto2008 minNetto{steuern};
    ZmMinNetto2008Probe probe{minNetto};

    Currency run(const Cell& c)
    {
        return minNetto.Mindestnetto(c.stkl, c.West, c.OhneBegrenzung, money(c.gross), money(c.Prozent));
    }
};

TEST_P(MinimumNet, GivesTheDocumentedCell)
{
    const Cell& c = GetParam();
    EXPECT_EQ(run(c), money(c.result));
    EXPECT_EQ(probe.Steuer(), Currency(money(c.Steuer) * 100));
    EXPECT_EQ(probe.Soli(), Currency(money(c.Soli) * 100));
}

// The published table of worked examples, row for row; "zero" and "fiveEuros"
// (70 % of 5.00, no tax, no contributions below the threshold) by hand.
INSTANTIATE_TEST_SUITE_P(
    Cells, MinimumNet,
    ::testing::Values(Cell{"class1", "2000", 1, true, false, "70", "255.33", "14.04", "917.44"},
                      Cell{"class2", "2000", 2, true, false, "70", "225.50", "12.40", "939.47"},
                      Cell{"class3", "2000", 3, true, false, "70", "39.00", "0", "1078.70"},
                      Cell{"class5", "2000", 5, true, false, "70", "552.00", "30.36", "698.35"},
                      Cell{"class6", "2000", 6, true, false, "70", "582.33", "32.02", "675.96"},
                      Cell{"gross3000", "3000", 1, true, false, "70", "548.66", "30.17", "1253.82"},
                      Cell{"percent100", "3000", 1, true, false, "100", "548.66", "30.17", "1791.17"},
                      Cell{"percent72_5", "2000", 1, true, false, "72.5", "255.33", "14.04", "950.21"},
                      Cell{"class3percent85", "2000", 3, true, false, "85", "39.00", "0", "1309.85"},
                      Cell{"aboveCeiling", "6000", 1, true, false, "70", "1409.58", "77.52", "1889.93"},
                      Cell{"aboveCeilingUncapped", "6000", 1, true, true, "70", "1703.58", "93.69", "2162.81"},
                      Cell{"OstAboveCeiling", "6000", 1, false, false, "70", "1085.33", "59.69", "1686.99"},
                      Cell{"OstAboveCeilingUncapped", "6000", 1, false, true, "70", "1703.58", "93.69", "2280.41"},
                      Cell{"atLowPayThreshold", "325", 1, true, false, "70", "0", "0", "227.50"},
                      Cell{"justAboveLowPayThreshold", "330", 1, true, false, "70", "0", "0", "182.49"},
                      Cell{"surchargeCutInBinary", "595", 6, true, false, "70", "89.25", "1.64", "265.41"},
                      Cell{"zero", "0", 1, true, false, "70", "0", "0", "0"},
                      Cell{"fiveEuros", "5", 1, true, false, "70", "0", "0", "3.50"},
                      Cell{"justAboveCeilingIsTheCeiling", "5305", 1, true, false, "70", "1409.58", "77.52", "1889.93"},
                      Cell{"atTheCeiling", "5300", 1, true, false, "70", "1409.58", "77.52", "1889.93"}),
    [](const ::testing::TestParamInfo<Cell>& info) { return std::string(info.param.name); });

// The step-by-step worked example of the first cell (131063 × 0.7 = 91744.1).
TEST(MinimumNetSteps, FirstCellStepByStep)
{
    ZmSteuern2008 steuern;
    ZmMinNetto2008 minNetto{steuern};
    ZmMinNetto2008Probe probe{minNetto};
    minNetto.Mindestnetto(1, true, false, 2000, 70);
    EXPECT_EQ(probe.BruttoStufe(), 200000);
    EXPECT_EQ(probe.Abzuege(), 68937.0_ext);
    EXPECT_EQ(probe.Netto(), 131063);
}

TEST(MinimumNetSteps, GrossGoesToTheNearestBracketHalfUp)
{
    ZmSteuern2008 steuern;
    ZmMinNetto2008 minNetto{steuern};
    ZmMinNetto2008Probe probe{minNetto};
    minNetto.Mindestnetto(1, true, false, money("1002.49"), 70);
    EXPECT_EQ(probe.BruttoStufe(), 100000);
    minNetto.Mindestnetto(1, true, false, money("1002.50"), 70);
    EXPECT_EQ(probe.BruttoStufe(), 100500);
}

TEST(MinimumNetSteps, CeilingOfTheLegalArea)
{
    ZmSteuern2008 steuern;
    ZmMinNetto2008 minNetto{steuern};
    ZmMinNetto2008Probe probe{minNetto};
    minNetto.Mindestnetto(1, false, false, 6000, 70);
    EXPECT_EQ(probe.BBG(), 450000);
    EXPECT_EQ(probe.BruttoStufe(), 450000);
    EXPECT_EQ(minNetto.Mindestnetto(1, false, false, 4505, 70), minNetto.Mindestnetto(1, false, false, 4500, 70));
    // Uncapped, the wage tax takes the full bracket, the contributions the ceiling.
    minNetto.Mindestnetto(1, true, true, 6000, 70);
    EXPECT_EQ(probe.BBG(), 530000);
    EXPECT_EQ(probe.BruttoStufe(), 600000);
}

TEST(MinimumNetState, TwoInstancesRunSideBySide)
{
    ZmSteuern2008 steuernA, steuernB;
    ZmMinNetto2008 a{steuernA}, b{steuernB};
    for (std::uint8_t stkl : {1, 2, 3, 5, 6}) {
        const Currency fromA = a.Mindestnetto(stkl, true, false, 2000, 70);
        b.Mindestnetto(stkl, false, true, 6000, 100);
        EXPECT_EQ(fromA, a.Mindestnetto(stkl, true, false, 2000, 70));
        EXPECT_EQ(b.Mindestnetto(stkl, true, false, 2000, 70), fromA);
    }
}

// The published start-up row of the table.
TEST(YearSet2008, StartUpRowForEveryTaxClass)
{
    const YearSet* row = findYearSet("2008-2010");
    ASSERT_NE(row, nullptr);
    Rechner r;
    const std::uint8_t classes[] = {1, 2, 3, 5, 6};
    const char* expected[] = {"917.44", "939.47", "1078.70", "698.35", "675.96"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(row->mindestnetto(r, true, false, 2000, classes[i], 70), money(expected[i]))
            << "class " << int(classes[i]);
}

} // namespace
} // namespace zm
