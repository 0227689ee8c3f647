#include "tax/ZmSteuern2008.h"

#include "support/money_testing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace zm {

// Reads the working values and runs single steps on chosen state.
class ZmSteuern2008Probe {
public:
    explicit ZmSteuern2008Probe(ZmSteuern2008& s) : s_(s) {}

    Currency ZRE4() const { return s_.ZRE4; }
    Currency ZRE4VP() const { return s_.ZRE4VP; }
    Currency ZTABFB() const { return s_.ZTABFB; }
    Currency VSP() const { return s_.VSP; }
    Currency VSPO() const { return s_.VSPO; }
    Currency VSPVOR() const { return s_.VSPVOR; }
    Currency X() const { return s_.X; }
    Currency ST() const { return s_.ST; }
    Currency JBMG() const { return s_.JBMG; }
    Currency KFB() const { return s_.KFB; }
    Currency FVB() const { return s_.FVB; }
    Currency FVBZ() const { return s_.FVBZ; }
    Currency ALTE() const { return s_.ALTE; }
    Currency JLFREIB() const { return s_.JLFREIB; }
    std::uint8_t KZTAB() const { return s_.KZTAB; }

    Currency UPTAB08(Currency X, std::uint8_t KZTAB = 1)
    {
        s_.X = X;
        s_.KZTAB = KZTAB;
        s_.UPTAB08();
        return s_.ST;
    }

    Currency MST5_6(Currency X)
    {
        s_.X = X;
        s_.KZTAB = 1;
        s_.MST5_6();
        return s_.ST;
    }

    Currency MSOLZ(Currency JBMG, std::uint8_t KZTAB = 1, std::uint8_t LZZ = 2)
    {
        s_.STKL = KZTAB == 2 ? 3 : 1;
        s_.KZTAB = KZTAB;
        s_.LZZ = LZZ;
        s_.JBMG = JBMG;
        return s_.Solidaritaetszuschlag();
    }

private:
    ZmSteuern2008& s_;
};

namespace {

using testing_support::money;

// The only caller's inputs: monthly wage, statutory pension insurance, nothing else.
Currency monthly(ZmSteuern2008& s, Currency gross, std::uint8_t stkl)
{
    return s.Lohnsteuer(1990, 0, 0, gross, 0, 0, 0, 0, 0, 0.0f, stkl, 2, 0, 0);
}

struct MonthCase {
    int gross;
    std::uint8_t stkl;
    int ZRE4, ZTABFB, VSP, ZVE, ST;
    const char* LSTLZZ;
    const char* solz;
    friend void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.gross << " euros, class " << int(c.stkl); }
};

class MonthlyWage : public ::testing::TestWithParam<MonthCase> {};

TEST_P(MonthlyWage, GivesTaxSurchargeAndIntermediates)
{
    const MonthCase& c = GetParam();
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    EXPECT_EQ(monthly(s, c.gross, c.stkl), money(c.LSTLZZ));
    EXPECT_EQ(probe.ZRE4(), c.ZRE4);
    EXPECT_EQ(probe.ZTABFB(), c.ZTABFB);
    EXPECT_EQ(probe.VSP(), c.VSP);
    EXPECT_EQ(Currency(probe.ZRE4() - probe.ZTABFB() - probe.VSP()), c.ZVE);
    if (c.stkl < 5) { // the classes 5 and 6 leave X of their last tariff run
        EXPECT_EQ(probe.X(), c.ZVE / probe.KZTAB());
    }
    EXPECT_EQ(probe.ST(), c.ST);
    EXPECT_EQ(probe.JBMG(), c.ST);
    EXPECT_EQ(s.Solidaritaetszuschlag(), money(c.solz));
    EXPECT_EQ(s.Solidaritaetszuschlag(), money(c.solz)) << "a second call gives the same";
}

// The published monthly table of worked examples, row for row.
INSTANTIATE_TEST_SUITE_P(OrdinaryWages, MonthlyWage,
                         ::testing::Values(MonthCase{1000, 1, 12000, 956, 2400, 8644, 155, "12.91", "0"},
                                           MonthCase{2000, 1, 24000, 956, 2265, 20779, 3064, "255.33", "14.04"},
                                           MonthCase{2000, 2, 24000, 2264, 2265, 19471, 2706, "225.50", "12.40"},
                                           MonthCase{2000, 3, 24000, 992, 4800, 18208, 468, "39.00", "0"},
                                           MonthCase{1000, 5, 12000, 920, 0, 11080, 2193, "182.75", "10.05"},
                                           MonthCase{2000, 5, 24000, 920, 0, 23080, 6624, "552.00", "30.36"},
                                           MonthCase{2000, 6, 24000, 0, 0, 24000, 6988, "582.33", "32.02"},
                                           MonthCase{3000, 6, 36000, 0, 0, 36000, 12008, "1000.66", "55.03"},
                                           MonthCase{6000, 1, 72000, 956, 3526, 67518, 20443, "1703.58", "93.69"}),
                         [](const auto& info) {
                             return "Gross" + std::to_string(info.param.gross) + "_Class"
                                    + std::to_string(int(info.param.stkl));
                         });

// The step-by-step worked example of 2000 euros in class 1.
TEST(Vorsorgepauschale, EarlierRuleLosesAgainstTheNewOne)
{
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    monthly(s, 2000, 1);
    EXPECT_EQ(probe.VSPO(), 4800);
    EXPECT_EQ(probe.VSPVOR(), 0);
    EXPECT_EQ(probe.VSP(), 2265);
}

// 63600 and 72000: worked example; 20 % of 63600 = 12720 by hand.
TEST(Vorsorgepauschale, CapsTheWageBaseInPlaceButNotTheTaxableWage)
{
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    monthly(s, 6000, 1);
    EXPECT_EQ(probe.ZRE4VP(), 63600);
    EXPECT_EQ(probe.ZRE4(), 72000);
    EXPECT_EQ(probe.VSPO(), 12720) << "the earlier rule sees the capped base";
}

// Worked example "KRV 1".
TEST(Vorsorgepauschale, WithoutStatutoryPensionInsuranceTakesTheShortRule)
{
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    EXPECT_EQ(s.Lohnsteuer(1990, 0, 0, 2000, 0, 0, 0, 0, 0, 0.0f, 1, 2, 1, 0), money("273.00"));
    EXPECT_EQ(probe.VSP(), 1500);
}

struct TariffCase {
    const char* X;
    int ST;
};

// Worked examples of the zone limits; 7664.75, below the first zone, by hand.
TEST(UPTAB08, ZoneLimitsLieOneEuroAboveTheSubtractedAmounts)
{
    const TariffCase cases[] = {{"7664.75", 0},   {"7670", 0},      {"7671", 1},       {"12739", 988},   {"12740", 989},
                                {"52151", 13989}, {"52152", 13989}, {"250000", 97086}, {"250001", 97086}};
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    for (const auto& c : cases)
        EXPECT_EQ(probe.UPTAB08(money(c.X)), c.ST) << "X " << c.X;
}

// Worked example.
TEST(UPTAB08, CutsTheZoneFactorInBinary)
{
    // (14033 − 12739) / 10000 lies just below 0.1294, so the factor is 0.129399.
    ZmSteuern2008 s;
    EXPECT_EQ(ZmSteuern2008Probe(s).UPTAB08(14033), 1302);
}

// By hand: twice the worked example's 988 at 12739.
TEST(UPTAB08, SplittingDoublesTheTax)
{
    ZmSteuern2008 s;
    EXPECT_EQ(ZmSteuern2008Probe(s).UPTAB08(12739, 2), 1976);
}

// Worked examples.
TEST(MST5_6, TaxOfTheClassesFiveAndSix)
{
    const TariffCase cases[] = {{"9144", 1380}, {"25812", 7730}, {"200000", 80888}, {"300000", 125888}};
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    for (const auto& c : cases)
        EXPECT_EQ(probe.MST5_6(money(c.X)), c.ST) << "X " << c.X;
}

struct SurchargeCase {
    int JBMG;
    const char* solz;
};

// Worked examples.
TEST(Solidaritaetszuschlag, MonthlySurchargeAroundTheExemption)
{
    // 1071: (1071 − 972) × 20 / 100 lies just below 19.8, so 19.79 a year and 1.64 a month.
    const SurchargeCase cases[] = {{972, "0"}, {973, "0.01"}, {974, "0.03"}, {1071, "1.64"}};
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    for (const auto& c : cases)
        EXPECT_EQ(probe.MSOLZ(c.JBMG), money(c.solz)) << "JBMG " << c.JBMG;
}

// By hand: 2 × 972; 20 % of 1 euro is 0.20 a year, 0.01 a month.
TEST(Solidaritaetszuschlag, SplittingDoublesTheExemption)
{
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    EXPECT_EQ(probe.MSOLZ(1944, 2), 0);
    EXPECT_EQ(probe.MSOLZ(1945, 2), money("0.01"));
}

// Worked example "ZKF 1".
TEST(Children, CountOnlyForTheSurchargeBase)
{
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    EXPECT_EQ(s.Lohnsteuer(1990, 0, 0, 2000, 0, 0, 0, 0, 0, 1.0f, 1, 2, 0, 0), money("255.33"));
    EXPECT_EQ(probe.ZTABFB(), 956 + 5808);
    EXPECT_EQ(probe.JBMG(), 1535);
    EXPECT_EQ(s.Solidaritaetszuschlag(), money("7.03"));
}

// 255.33: worked example; 2904 half of 5808 and 5.5 % × 2280 / 12 = 10.45 by hand.
// JBMG 2280 (the tariff at 20779 − 2904): independent derivation, tests/tax/nachrechnung.py.
TEST(Children, HalfTheAllowanceInTaxClassFour)
{
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    EXPECT_EQ(s.Lohnsteuer(1990, 0, 0, 2000, 0, 0, 0, 0, 0, 1.0f, 4, 2, 0, 0), money("255.33"));
    EXPECT_EQ(probe.KFB(), 2904);
    EXPECT_EQ(probe.JBMG(), 2280);
    EXPECT_EQ(s.Solidaritaetszuschlag(), money("10.45"));
    s.Lohnsteuer(1990, 0, 0, 2000, 0, 0, 0, 0, 0, 0.5f, 1, 2, 0, 0);
    EXPECT_EQ(probe.KFB(), 2904);
}

struct PeriodCase {
    std::uint8_t LZZ;
    int RE4;
    const char* LSTLZZ;
    const char* solz;
};

// 6584: the only whole-euro yearly tax whose twelfth is the 548.66 of the
// minimum-net worked example at 3000 euros; the shares and 5.5 % by hand.
TEST(PayPeriods, TheSameYearlyWageGivesTheShareOfTheSameYearlyTax)
{
    // Each pay amount makes 36000 a year: yearly tax 6584, surcharge 362.12.
    const PeriodCase cases[] = {{1, 36000, "6584.00", "362.12"},
                                {2, 3000, "548.66", "30.17"},
                                {3, 700, "128.02", "7.04"},
                                {4, 100, "18.28", "1.00"}};
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    for (const auto& c : cases) {
        EXPECT_EQ(s.Lohnsteuer(1990, 0, 0, c.RE4, 0, 0, 0, 0, 0, 0.0f, 1, c.LZZ, 0, 0), money(c.LSTLZZ))
            << "LZZ " << int(c.LZZ);
        EXPECT_EQ(probe.ST(), 6584);
        EXPECT_EQ(s.Solidaritaetszuschlag(), money(c.solz)) << "LZZ " << int(c.LZZ);
    }
}

// Worked example "LZZ 1".
TEST(PayPeriods, YearlyWageGivesTheYearlyTax)
{
    ZmSteuern2008 s;
    EXPECT_EQ(s.Lohnsteuer(1990, 0, 0, 24000, 0, 0, 0, 0, 0, 0.0f, 1, 1, 0, 0), money("3064.00"));
}

// 2640 and 792: the published row of 2008; ZRE4 and ZTABFB by hand. The tax
// 178.08, VSP 2181 and ST 2137: independent derivation, tests/tax/nachrechnung.py.
TEST(Pensions, MonthlyPensionTakesTheAllowanceOfItsFirstYearUpToItsMaximum)
{
    // 2008: 35.2 % of 12000 is above the maximum 2640; supplement 792.
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    EXPECT_EQ(s.Lohnsteuer(1990, 2008, 0, 2000, 0, 0, 1000, 1000, 0, 0.0f, 1, 2, 0, 0), money("178.08"));
    EXPECT_EQ(probe.FVB(), 2640);
    EXPECT_EQ(probe.FVBZ(), 792);
    EXPECT_EQ(probe.ZRE4(), 21360);
    EXPECT_EQ(probe.ZTABFB(), 102 + 920 + 36 + 792);
    EXPECT_EQ(probe.VSP(), 2181);
    EXPECT_EQ(probe.ST(), 2137);
}

// By hand, as noted.
TEST(Pensions, SmallPensionCapsTheSupplementTwice)
{
    // 600 a year: allowance 211.20, supplement first cut to 389 by the rest of the
    // pension, then to the pension after the allowance, 388.80; no lump sum left.
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    s.Lohnsteuer(1990, 2008, 0, 2000, 0, 0, 50, 50, 0, 0.0f, 1, 2, 0, 0);
    EXPECT_EQ(probe.FVB(), money("211.20"));
    EXPECT_EQ(probe.FVBZ(), money("388.80"));
    EXPECT_EQ(probe.ZTABFB(), money("1344.80")); // 920 + 36 + 388.80
}

// By hand, as noted.
TEST(Pensions, YearlyPeriodCountsTheMonthsWithPension)
{
    // Six months of 1000 from 2008: maximum 2640 / 12 × 6 = 1320, supplement 396.
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    s.Lohnsteuer(1990, 2008, 6, 30000, 0, 0, 6000, 1000, 0, 0.0f, 1, 1, 0, 0);
    EXPECT_EQ(probe.FVB(), 1320);
    EXPECT_EQ(probe.FVBZ(), 396);
    EXPECT_EQ(probe.ZRE4(), 28680);
    EXPECT_EQ(probe.ZTABFB(), 102 + 920 + 36 + 396);
}

// The published tables: they end with 2039; 3000 and 900 are the row of 2005.
TEST(Pensions, TablesRunOutIn2040)
{
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    s.Lohnsteuer(1990, 2040, 0, 2000, 0, 0, 1000, 1000, 0, 0.0f, 1, 2, 0, 0);
    EXPECT_EQ(probe.FVB(), 0);
    EXPECT_EQ(probe.FVBZ(), 0);
    s.Lohnsteuer(1990, 2005, 0, 2000, 0, 0, 1000, 1000, 0, 0.0f, 1, 2, 0, 0);
    EXPECT_EQ(probe.FVB(), 3000);
    EXPECT_EQ(probe.FVBZ(), 900);
}

struct AgeCase {
    std::int32_t AJAHR;
    int RE4;
    const char* ALTE;
};

// By hand from the published rows: 2008 35.2 % up to 1672 (8448 capped; 3600 × 0.352
// = 1267.20), 2005 40 % of 3600 = 1440, 2021 capped at 722, none from 2040.
TEST(AgeRelief, IsAShareOfTheWageUpToTheMaximumOfTheYear)
{
    const AgeCase cases[]
        = {{2008, 2000, "1672"}, {2008, 300, "1267.20"}, {2005, 300, "1440"}, {2021, 2000, "722"}, {2040, 2000, "0"}};
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    for (const auto& c : cases) {
        s.Lohnsteuer(c.AJAHR, 0, 0, c.RE4, 0, 0, 0, 0, 0, 0.0f, 1, 2, 0, 1);
        EXPECT_EQ(probe.ALTE(), money(c.ALTE)) << c.AJAHR << ", " << c.RE4;
    }
}

// By hand: 24000 − 1672 = 22328. The tax 218.50 and VSP 2211: independent
// derivation, tests/tax/nachrechnung.py.
TEST(AgeRelief, LowersTheTaxableWageAndTheProvidentBase)
{
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    EXPECT_EQ(s.Lohnsteuer(2008, 0, 0, 2000, 0, 0, 0, 0, 0, 0.0f, 1, 2, 0, 1), money("218.50"));
    EXPECT_EQ(probe.ZRE4(), 22328);
    EXPECT_EQ(probe.ZRE4VP(), 22328);
    EXPECT_EQ(probe.VSP(), 2211);
}

// Worked example of 2000 euros in class 1.
TEST(AgeRelief, HasNoEffectWithoutTheFlag)
{
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    EXPECT_EQ(s.Lohnsteuer(2008, 0, 0, 2000, 0, 0, 0, 0, 0, 0.0f, 1, 2, 0, 0), money("255.33"));
    EXPECT_EQ(probe.ALTE(), 0);
}

// By hand: 100 × 12 = 1200, 24000 − 1200. The tax 227.91: independent
// derivation, tests/tax/nachrechnung.py.
TEST(Allowances, AllowanceLowersOnlyTheTaxableWage)
{
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    EXPECT_EQ(s.Lohnsteuer(1990, 0, 0, 2000, 100, 0, 0, 0, 0, 0.0f, 1, 2, 0, 0), money("227.91"));
    EXPECT_EQ(probe.JLFREIB(), 1200);
    EXPECT_EQ(probe.ZRE4(), 22800);
    EXPECT_EQ(probe.ZRE4VP(), 24000);
}

// 227.91 as above; 255.33: worked example.
TEST(Allowances, NegativeAllowanceKeepsThePreviousOne)
{
    ZmSteuern2008 s;
    s.Lohnsteuer(1990, 0, 0, 2000, 100, 0, 0, 0, 0, 0.0f, 1, 2, 0, 0);
    EXPECT_EQ(s.Lohnsteuer(1990, 0, 0, 2000, -5, 0, 0, 0, 0, 0.0f, 1, 2, 0, 0), money("227.91"));
    EXPECT_EQ(s.Lohnsteuer(1990, 0, 0, 2000, 0, 0, 0, 0, 0, 0.0f, 1, 2, 0, 0), money("255.33"));
}

// By hand: 24000 − 100 = 23900. The tax 253.00: independent derivation,
// tests/tax/nachrechnung.py.
TEST(Allowances, NegativeAdditionAmountEntersInCentsAndStays)
{
    // −1 euro enters as −100 against the yearly wage, and stays for later calls.
    ZmSteuern2008 s;
    ZmSteuern2008Probe probe(s);
    EXPECT_EQ(s.Lohnsteuer(1990, 0, 0, 2000, 0, -1, 0, 0, 0, 0.0f, 1, 2, 0, 0), money("253.00"));
    EXPECT_EQ(probe.ZRE4(), 23900);
    EXPECT_EQ(s.Lohnsteuer(1990, 0, 0, 2000, 0, 5, 0, 0, 0, 0.0f, 1, 2, 0, 0), money("253.00"));
}

// Worked example "STKL 0"; 14.04 from the monthly table.
TEST(TaxClassZero, ReturnsZeroAndLeavesTheStateOfTheLastCall)
{
    ZmSteuern2008 s;
    monthly(s, 2000, 1);
    const ZmSteuern2008 before = s;
    EXPECT_EQ(monthly(s, 3000, 0), 0);
    EXPECT_TRUE(s == before);
    EXPECT_EQ(s.Solidaritaetszuschlag(), money("14.04"));
}

} // namespace
} // namespace zm
