#include "minnetto/ZmMinNetto2005.h"

#include "minnetto/YearSets.h"
#include "support/money_testing.h"
#include "support/test_names.h"
#include "tax/ZmSteuern2005.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>

namespace zm {

// Reaches the state of one cell.
struct ZmMinNetto2005Probe {
    ZmMinNetto2005& n;

    std::int32_t BBG() const { return n.BBG; }
    Currency BruttoStufe() const { return n.BruttoStufe; }
    Currency Steuer() const { return n.Steuer; }
    Currency Soli() const { return n.Soli; }
};

namespace {

Currency m(const char* text) { return testing_support::money(text); }

constexpr bool kWest = true;
constexpr bool kOst = false;
constexpr bool kMitGrenze = false;
constexpr bool kOhneGrenze = true;

class MinNetto2005 : public ::testing::Test {
protected:
    ZmSteuern2005 steuern;
    ZmMinNetto2005 minNetto{steuern};
    ZmMinNetto2005Probe probe{minNetto};
};

struct Zelle {
    const char* fall;
    bool west;
    bool ohneBegrenzung;
    int brutto;
    int steuerklasse;
    int prozent;
    const char* lohnsteuer;
    const char* soli;
    const char* ergebnis;
    friend void PrintTo(const Zelle& z, std::ostream* os) { *os << z.fall; }
};

class MinNetto2005Cell : public MinNetto2005, public ::testing::WithParamInterface<Zelle> {};

TEST_P(MinNetto2005Cell, DeductsTaxSurchargeAndContributionsAndTakesThePercentage)
{
    const Zelle& z = GetParam();
    EXPECT_EQ(minNetto.Mindestnetto(z.west, z.ohneBegrenzung, z.brutto, z.steuerklasse, z.prozent), m(z.ergebnis));
    EXPECT_EQ(probe.Steuer(), Currency(m(z.lohnsteuer) * 100));
    EXPECT_EQ(probe.Soli(), Currency(m(z.soli) * 100));
}

// The published table of worked examples, row for row.
INSTANTIATE_TEST_SUITE_P(
    Table, MinNetto2005Cell,
    ::testing::Values(
        Zelle{"ordinary", kWest, kMitGrenze, 3000, 1, 70, "561.00", "30.85", "1244.71"},
        Zelle{"percentage 100", kWest, kMitGrenze, 3000, 1, 100, "561.00", "30.85", "1778.15"},
        Zelle{"above the ceiling", kWest, kMitGrenze, 6000, 1, 70, "1395.91", "76.77", "1844.72"},
        Zelle{"above the ceiling, no cap", kWest, kOhneGrenze, 6000, 1, 70, "1731.91", "95.25", "2156.59"},
        Zelle{"Ost above the ceiling", kOst, kMitGrenze, 6000, 1, 70, "1067.91", "58.73", "1644.55"},
        Zelle{"Ost above the ceiling, no cap", kOst, kOhneGrenze, 6000, 1, 70, "1731.91", "95.25", "2274.19"},
        Zelle{"at the low-pay threshold", kWest, kMitGrenze, 325, 1, 70, "0", "0", "227.50"},
        Zelle{"just above the low-pay threshold", kWest, kMitGrenze, 330, 1, 70, "0", "0", "182.49"},
        Zelle{"class 3 at 85 percent", kWest, kMitGrenze, 2000, 3, 85, "39.00", "0", "1309.85"}),
    [](const auto& info) { return ::testing_support::testName(info.param.fall); });

TEST_F(MinNetto2005, DropsJustAboveTheLowPayThreshold)
{
    // The full 21 % falls due from the first bracket above 325.00.
    const Currency an = minNetto.Mindestnetto(kWest, kMitGrenze, 325, 1, 70);
    const Currency darueber = minNetto.Mindestnetto(kWest, kMitGrenze, 330, 1, 70);
    EXPECT_EQ(an, m("227.50"));
    EXPECT_EQ(darueber, m("182.49"));
    EXPECT_LT(darueber, an);
}

TEST_F(MinNetto2005, AboveTheCeilingEveryGrossGivesTheCeilingsResult)
{
    struct Gebiet {
        bool west;
        int grenze;
    };
    for (const Gebiet g : {Gebiet{kWest, 5200}, Gebiet{kOst, 4400}}) {
        for (const int klasse : {1, 2, 3, 5, 6}) {
            const Currency amDeckel = minNetto.Mindestnetto(g.west, kMitGrenze, g.grenze, klasse, 70);
            EXPECT_EQ(probe.BruttoStufe(), g.grenze * 100);
            for (const int brutto : {g.grenze + 5, 6000, 100000, 1000000}) {
                EXPECT_EQ(minNetto.Mindestnetto(g.west, kMitGrenze, brutto, klasse, 70), amDeckel)
                    << brutto << " euros, class " << klasse << (g.west ? ", West" : ", Ost");
                EXPECT_EQ(probe.BruttoStufe(), g.grenze * 100);
            }
        }
    }
}

TEST_F(MinNetto2005, AtTheCeilingTheCapMakesNoDifference)
{
    for (const int klasse : {1, 2, 3, 5, 6}) {
        EXPECT_EQ(minNetto.Mindestnetto(kWest, kMitGrenze, 5200, klasse, 70),
                  minNetto.Mindestnetto(kWest, kOhneGrenze, 5200, klasse, 70));
        // Just below, the first case of the contributions: 21 % of the bracket.
        EXPECT_EQ(minNetto.Mindestnetto(kOst, kMitGrenze, 4395, klasse, 70),
                  minNetto.Mindestnetto(kOst, kOhneGrenze, 4395, klasse, 70));
    }
}

TEST_F(MinNetto2005, WithoutTheCapOnlyTheTaxFollowsTheFullGross)
{
    minNetto.Mindestnetto(kWest, kOhneGrenze, 6000, 1, 70);
    EXPECT_EQ(probe.BruttoStufe(), 600000);
    EXPECT_EQ(probe.BBG(), 520000);
}

TEST_F(MinNetto2005, PutsTheGrossOnTheNearestFiveEuroBracket)
{
    minNetto.Mindestnetto(kWest, kMitGrenze, m("1002.49"), 1, 70);
    EXPECT_EQ(probe.BruttoStufe(), 100000);
    minNetto.Mindestnetto(kWest, kMitGrenze, m("1002.50"), 1, 70);
    EXPECT_EQ(probe.BruttoStufe(), 100500);
}

// Results: cells of the worked examples above.
TEST(MinNetto2005Instances, RunSideBySideWithoutTouchingEachOther)
{
    ZmSteuern2005 steuernA;
    ZmSteuern2005 steuernB;
    ZmMinNetto2005 a{steuernA};
    ZmMinNetto2005 b{steuernB};
    for (int runde = 0; runde < 2; ++runde) {
        EXPECT_EQ(a.Mindestnetto(kWest, kMitGrenze, 3000, 1, 70), m("1244.71"));
        EXPECT_EQ(b.Mindestnetto(kOst, kOhneGrenze, 6000, 1, 70), m("2274.19"));
        EXPECT_EQ(a.Mindestnetto(kWest, kMitGrenze, 2000, 3, 85), m("1309.85"));
        EXPECT_EQ(b.Mindestnetto(kWest, kMitGrenze, 325, 1, 70), m("227.50"));
    }
}

// Results: cells of the worked examples above.
TEST(MinNetto2005YearSet, RowComputesWithTheClassAsMoney)
{
    const YearSet* row = findYearSet("2005-2007");
    ASSERT_NE(row, nullptr);
    auto eins = std::make_unique<Rechner>();
    auto zwei = std::make_unique<Rechner>();
    EXPECT_EQ(row->mindestnetto(*eins, kWest, kMitGrenze, 3000, 1, 70), m("1244.71"));
    EXPECT_EQ(row->mindestnetto(*zwei, kWest, kMitGrenze, 2000, 3, 85), m("1309.85"));
    EXPECT_EQ(row->mindestnetto(*eins, kWest, kOhneGrenze, 6000, 1, 70), m("2156.59"));
}

} // namespace
} // namespace zm
