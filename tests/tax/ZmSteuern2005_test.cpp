#include "tax/ZmSteuern2005.h"

#include "support/money_testing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace zm {

// Reaches the steps and the state of one calculator.
struct ZmSteuern2005Probe {
    ZmSteuern2005& s;

    std::uint8_t& LZZ() { return s.LZZ; }
    Currency& KRV() { return s.KRV; }
    Currency& STKL() { return s.STKL; }
    Extended& ZKF() { return s.ZKF; }
    Currency& FVBZ() { return s.FVBZ; }
    Currency& FVB() { return s.FVB; }
    Currency& ALTE() { return s.ALTE; }
    Extended& RE4LZZ() { return s.RE4LZZ; }
    Currency& RE4LZZV() { return s.RE4LZZV; }
    Extended& ZRE4() { return s.ZRE4; }
    Currency& ZRE4VP() { return s.ZRE4VP; }
    Currency& KZTAB() { return s.KZTAB; }
    Currency& KFB() { return s.KFB; }
    Currency& ZTABFB() { return s.ZTABFB; }
    Currency& VSP() { return s.VSP; }
    Extended& ZVE() { return s.ZVE; }
    Extended& X() { return s.X; }
    Extended& Y() { return s.Y; }
    Extended& RW() { return s.RW; }
    Currency& LSTJAHR() { return s.LSTJAHR; }
    Currency& JW() { return s.JW; }
    Currency& ANTEIL1() { return s.ANTEIL1; }
    Currency& ANTEIL2() { return s.ANTEIL2; }
    Currency& LSTLZZ() { return s.LSTLZZ; }

    Currency MVSP() { return s.MVSP(); }
    Extended UPTAB05() { return s.UPTAB05(); }
    void UPANTEIL() { s.UPANTEIL(); }
    Currency MSOLZ() { return s.MSOLZ(); }
};

namespace {

Currency m(const char* text) { return testing_support::money(text); }

// A monthly ordinary wage, every other input 0.
Currency monatlich(ZmSteuern2005& s, Currency brutto, Currency stkl)
{
    return s.Lohnsteuer(2, 0, 0, brutto, 0, 0, 0, 0, 0, stkl, 0);
}

struct MonatsFall {
    int brutto;
    int stkl;
    const char* zre4;
    int ztabfb;
    int vsp;
    int zve;
    int lstjahr;
    const char* lstlzz;
    int soliCent;
    friend void PrintTo(const MonatsFall& f, std::ostream* os) { *os << f.brutto << " euros, class " << f.stkl; }
};

class MonthlyWage2005 : public ::testing::TestWithParam<MonatsFall> {};

TEST_P(MonthlyWage2005, GivesTheYearlyIntermediatesTaxAndSurcharge)
{
    const MonatsFall& f = GetParam();
    ZmSteuern2005 s;
    ZmSteuern2005Probe p{s};

    EXPECT_EQ(monatlich(s, f.brutto, f.stkl), m(f.lstlzz));
    EXPECT_EQ(p.ZRE4(), ext(m(f.zre4)));
    EXPECT_EQ(p.ZTABFB(), f.ztabfb);
    EXPECT_EQ(p.VSP(), f.vsp);
    EXPECT_EQ(p.ZVE(), f.zve);
    EXPECT_EQ(p.LSTJAHR(), f.lstjahr);
    EXPECT_EQ(s.Solidaritaetszuschlag(), f.soliCent);
}

// The published monthly table of worked examples, row for row.
INSTANTIATE_TEST_SUITE_P(Table, MonthlyWage2005,
                         ::testing::Values(MonatsFall{1000, 1, "12000.08", 956, 2401, 8643, 155, "12.91", 0},
                                           MonatsFall{3000, 1, "36000.08", 956, 2202, 32842, 6732, "561.00", 3085},
                                           MonatsFall{3000, 2, "36000.08", 2264, 2202, 31534, 6302, "525.16", 2888},
                                           MonatsFall{2000, 3, "24000.08", 992, 4801, 18207, 468, "39.00", 0},
                                           MonatsFall{1000, 5, "12000.08", 920, 0, 11080, 2193, "182.75", 1005},
                                           MonatsFall{2000, 6, "24000.08", 0, 0, 24000, 6988, "582.33", 3202}),
                         [](const auto& info) {
                             return "Brutto" + std::to_string(info.param.brutto) + "_StKl"
                                    + std::to_string(info.param.stkl);
                         });

// Worked example: 2401 against 1555 and 2202 against 2001.
TEST(Vorsorgepauschale, TakesTheLargerOfTheEarlierAndThe2005Rule)
{
    ZmSteuern2005 s;
    ZmSteuern2005Probe p{s};

    monatlich(s, 1000, 1); // earlier rule 2401, 2005 rule 1555
    EXPECT_EQ(p.VSP(), 2401);
    EXPECT_EQ(p.MVSP(), 2401);

    monatlich(s, 3000, 1); // earlier rule 2001, 2005 rule 2202
    EXPECT_EQ(p.VSP(), 2202);
    EXPECT_EQ(p.MVSP(), 2001);
}

// The cap 62400 and the short rule's 1134 are published; the rest by hand as noted.
TEST(Vorsorgepauschale, CapsTheWageInPlaceUnlessPensionInsuranceIsDropped)
{
    ZmSteuern2005 s;
    ZmSteuern2005Probe p{s};

    // 72000.08 a year: both rules see 62400.
    monatlich(s, 6000, 1);
    EXPECT_EQ(p.ZRE4VP(), 62400);
    EXPECT_EQ(p.VSP(), 2717); // 1216.80 + 1500 against 2001 by the earlier rule
    EXPECT_EQ(p.MVSP(), 2001);

    // KRV 1: no cap, no pension part, the earlier rule's short cap of 1134.
    s.Lohnsteuer(2, 0, 0, 6000, 0, 0, 0, 0, 1, 1, 0);
    EXPECT_EQ(p.ZRE4VP(), m("72000.08"));
    EXPECT_EQ(p.VSP(), 1500);
    EXPECT_EQ(p.MVSP(), 1134);

    // A small wage with KRV 1 keeps the earlier rule's 20 %, rounded up.
    s.Lohnsteuer(2, 0, 0, 400, 0, 0, 0, 0, 1, 1, 0);
    EXPECT_EQ(p.ZRE4VP(), m("4800.08"));
    EXPECT_EQ(p.MVSP(), 961); // 960.01
    EXPECT_EQ(p.VSP(), 961);  // against 528 by the 2005 rule (528.0088)
}

// By hand: 62400 × 0.0195 = 1216.80 plus twice 1500.
TEST(Vorsorgepauschale, DoublesTheCapsInClassThree)
{
    ZmSteuern2005 s;
    ZmSteuern2005Probe p{s};
    monatlich(s, 6000, 3);
    EXPECT_EQ(p.KZTAB(), 2);
    EXPECT_EQ(p.ZRE4VP(), 62400);
    EXPECT_EQ(p.VSP(), 4217); // 1216.80 + 3000
}

// Worked example.
TEST(Tariff, StoresRwPlus989AsMoneyBeforeTruncating)
{
    ZmSteuern2005 s;
    ZmSteuern2005Probe p{s};
    p.KZTAB() = 1;
    p.X() = 18707;
    EXPECT_EQ(p.UPTAB05(), 2501.0_ext);
}

// Worked example.
TEST(Tariff, TruncatesYInBinarySoExactDecimalWouldGiveOneMore)
{
    ZmSteuern2005 s;
    ZmSteuern2005Probe p{s};
    p.KZTAB() = 1;
    p.X() = 14033;
    EXPECT_EQ(p.UPTAB05(), 1302.0_ext);
    EXPECT_EQ(p.Y(), 129399.0_ext / 1000000);
}

// 7664 and 7665: worked example; 7700 by hand: Y = 0.0035,
// (0.0035 × 883.74 + 1500) × 0.0035 = 5.26…, truncated.
TEST(Tariff, FirstZoneStartsAt7665)
{
    ZmSteuern2005 s;
    ZmSteuern2005Probe p{s};
    p.KZTAB() = 1;

    p.Y() = -1;
    p.X() = 7664;
    EXPECT_EQ(p.UPTAB05(), 0.0_ext);
    EXPECT_EQ(p.Y(), -1.0_ext) << "7664 stays below the first zone";

    p.X() = 7664.5_ext; // a class 5/6 income with cents
    EXPECT_EQ(p.UPTAB05(), 0.0_ext);
    EXPECT_EQ(p.Y(), -1.0_ext);

    p.X() = 7665;
    EXPECT_EQ(p.UPTAB05(), 0.0_ext);
    EXPECT_EQ(p.Y(), 100.0_ext / 1000000);
    EXPECT_EQ(p.RW(), p.Y() * 883.74_ext + 1500);

    p.X() = 7700;
    EXPECT_EQ(p.UPTAB05(), 5.0_ext);
}

// By hand: 0.42 × 60000 − 7914 = 17286, twice that with splitting.
TEST(Tariff, TopZoneIsLinearAndScaledBySplitting)
{
    ZmSteuern2005 s;
    ZmSteuern2005Probe p{s};
    p.KZTAB() = 1;
    p.X() = 60000;
    EXPECT_EQ(p.UPTAB05(), 17286.0_ext);
    p.KZTAB() = 2;
    EXPECT_EQ(p.UPTAB05(), 34572.0_ext);
}

// By hand: 42 % of the 1200 euros between the two yearly wages is 504.
TEST(ClassesFiveAndSix, AboveTheTopLimitTheTaxGrowsBy42PercentOfTheExcess)
{
    ZmSteuern2005 a;
    ZmSteuern2005 b;
    ZmSteuern2005Probe pa{a};
    ZmSteuern2005Probe pb{b};
    monatlich(a, 4000, 6);
    monatlich(b, 4100, 6);
    ASSERT_EQ(pa.ZVE(), 48000.0_ext);
    ASSERT_EQ(pb.ZVE(), 49200.0_ext);
    EXPECT_EQ(pb.LSTJAHR(), Currency(pa.LSTJAHR() + 504));
}

// Hand computation of each quotient (noted per row).
TEST(PayPeriodShare, KeepsQuotientsToFourDecimalsBeforeRounding)
{
    struct Fall {
        std::uint8_t lzz;
        Currency jw;
        Currency anteil1;
        Currency anteil2;
    };
    const Fall faelle[] = {
        {1, 12345, 12345, 12345}, {2, 1201, 100, 101}, // 100.0833
        {3, 3600, 70, 70},                             // 70
        {3, 3601, 70, 71},                             // 70.0194
        {4, 360001, 1000, 1000},                       // 1000.0028: below 0.01 is dropped
        {4, 360004, 1000, 1001},                       // 1000.0111
    };
    ZmSteuern2005 s;
    ZmSteuern2005Probe p{s};
    for (const Fall& f : faelle) {
        p.LZZ() = f.lzz;
        p.JW() = f.jw;
        p.UPANTEIL();
        EXPECT_EQ(p.ANTEIL1(), f.anteil1) << "LZZ " << int(f.lzz) << ", JW " << f.jw.raw();
        EXPECT_EQ(p.ANTEIL2(), f.anteil2) << "LZZ " << int(f.lzz) << ", JW " << f.jw.raw();
    }
}

// 6732 is the yearly tax of the worked example at 3000 a month; the period
// taxes by hand: 6732 × 7 / 360 = 130.90, 6732 / 360 = 18.70; the yearly wages
// and the provision as noted.
TEST(PayPeriods, YearWeekAndDayLiftTheWageToTheYear)
{
    ZmSteuern2005 s;
    ZmSteuern2005Probe p{s};

    EXPECT_EQ(s.Lohnsteuer(1, 0, 0, 36000, 0, 0, 0, 0, 0, 1, 0), 6732);
    EXPECT_EQ(p.ZRE4(), 36000.0_ext);
    EXPECT_EQ(p.ZRE4VP(), 36000);

    // (70000 + 0.89) × 3.6 / 7 = 36000.4577...
    EXPECT_EQ(s.Lohnsteuer(3, 0, 0, 700, 0, 0, 0, 0, 0, 1, 0), m("130.90"));
    EXPECT_EQ(p.ZRE4(), ext(m("36000.45")));
    EXPECT_EQ(p.ZRE4VP(), m("36000.45"));
    EXPECT_EQ(p.LSTJAHR(), 6732);

    // (10000 + 0.56) × 3.6 = 36002.016
    EXPECT_EQ(s.Lohnsteuer(4, 0, 0, 100, 0, 0, 0, 0, 0, 1, 0), m("18.70"));
    EXPECT_EQ(p.ZRE4(), ext(m("36002.01")));
    EXPECT_EQ(p.VSP(), 2203); // 702.04 + 1500, rounded up
    EXPECT_EQ(p.ZVE(), 32843.0_ext);
    EXPECT_EQ(p.LSTJAHR(), 6732);
}

// By hand: 5.5 % of the yearly tax 6732 is 370.26, its weekly share 7 / 360.
TEST(PayPeriods, SurchargeIsTheShareOfThePeriod)
{
    ZmSteuern2005 s;
    s.Lohnsteuer(1, 0, 0, 36000, 0, 0, 0, 0, 0, 1, 0);
    EXPECT_EQ(s.Solidaritaetszuschlag(), 37026); // 370.26 a year
    s.Lohnsteuer(3, 0, 0, 700, 0, 0, 0, 0, 0, 1, 0);
    EXPECT_EQ(s.Solidaritaetszuschlag(), 719); // 37026 × 7 / 360 = 719.95
}

// By hand: 3000.00 − 100.00 a month, 2900 × 12 + 0.08 (as in the monthly table);
// VSP 2202 from the worked example at 3000; 34800.08 − 956 − 2202 = 31642.08.
TEST(Allowance, LzzfreibInCentsReducesTheTaxableWageButNotTheVorsorgeBasis)
{
    ZmSteuern2005 s;
    ZmSteuern2005Probe p{s};
    s.Lohnsteuer(2, 0, 0, 3000, 0, 0, 0, 10000, 0, 1, 0);
    EXPECT_EQ(p.RE4LZZ(), 290000.0_ext);
    EXPECT_EQ(p.RE4LZZV(), 300000);
    EXPECT_EQ(p.ZRE4(), ext(m("34800.08")));
    EXPECT_EQ(p.ZRE4VP(), m("36000.08"));
    EXPECT_EQ(p.VSP(), 2202);
    EXPECT_EQ(p.ZVE(), 31642.0_ext);
}

// By hand, as noted; the cap 3000 and the supplement 900 are published.
TEST(Pensions, MonthlyAllowanceIsCappedAt3000AYearAndSharedByPeriod)
{
    ZmSteuern2005 s;
    ZmSteuern2005Probe p{s};
    // 24000 a year of pension: 40 % is 9600, capped at 3000, 250.00 a month.
    s.Lohnsteuer(2, 0, 0, 2000, 2000, 2000, 0, 0, 0, 1, 0);
    EXPECT_EQ(p.FVB(), 25000);
    EXPECT_EQ(p.FVBZ(), 900);
    EXPECT_EQ(p.RE4LZZ(), 175000.0_ext);
    EXPECT_EQ(p.ZTABFB(), 36 + 102 + 900); // no employee lump sum: the whole wage is pension
}

// By hand, as noted.
TEST(Pensions, YearlyComputationCountsPensionMonths)
{
    ZmSteuern2005 s;
    ZmSteuern2005Probe p{s};
    // 6 months of 1000 plus 500 once: 40 % of 6500 is 2600, supplement 6 × 75.
    s.Lohnsteuer(1, 6, 0, 30000, 6500, 1000, 500, 0, 0, 1, 0);
    EXPECT_EQ(p.FVB(), 260000);
    EXPECT_EQ(p.FVBZ(), 450);
    EXPECT_EQ(p.ZTABFB(), 36 + 102 + 920 + 450);
    EXPECT_EQ(p.RE4LZZ(), 2740000.0_ext);
}

// By hand: only the published supplement 900 is left.
TEST(Pensions, ClassSixGetsNoLumpSums)
{
    ZmSteuern2005 s;
    ZmSteuern2005Probe p{s};
    s.Lohnsteuer(2, 0, 0, 2000, 1000, 1000, 0, 0, 0, 6, 0);
    EXPECT_EQ(p.ZTABFB(), 900);
}

// By hand, as noted: 40 % of 300.00, the monthly share of 1900, 40 % of 200.00.
TEST(AgeRelief, FortyPercentOfTheWageWithoutPensionsUpToTheShareOf1900)
{
    ZmSteuern2005 s;
    ZmSteuern2005Probe p{s};

    s.Lohnsteuer(2, 0, 1, 300, 0, 0, 0, 0, 0, 1, 0);
    EXPECT_EQ(p.ALTE(), 12000);
    EXPECT_EQ(p.RE4LZZ(), 18000.0_ext);

    // 1900 a year is 158.33... a month, rounded up to 15834 cents.
    s.Lohnsteuer(2, 0, 1, 3000, 0, 0, 0, 0, 0, 1, 0);
    EXPECT_EQ(p.ALTE(), 15834);
    EXPECT_EQ(p.RE4LZZV(), 300000 - 15834);

    // Pensions are no basis of the relief.
    s.Lohnsteuer(2, 0, 1, 400, 200, 200, 0, 0, 0, 1, 0);
    EXPECT_EQ(p.ALTE(), 8000);

    s.Lohnsteuer(2, 0, 0, 3000, 0, 0, 0, 0, 0, 1, 0);
    EXPECT_EQ(p.ALTE(), 0);
}

// 561.00: worked example; 5808 published; ZVE 32842 − 5808 = 27034 and the
// surcharge 5.5 % × 4882 / 12 = 22.37 by hand. JBMG 4882 (the tariff at 27034):
// independent derivation, tests/tax/nachrechnung.py.
TEST(Children, ChangeOnlyTheSurchargeBase)
{
    ZmSteuern2005 s;
    ZmSteuern2005Probe p{s};
    EXPECT_EQ(s.Lohnsteuer(2, 0, 0, 3000, 0, 0, 0, 0, 0, 1, 1), m("561.00"));
    EXPECT_EQ(p.KFB(), 5808);
    EXPECT_EQ(s.Solidaritaetszuschlag(), 2237); // JBMG 4882 on ZVE 27034
    EXPECT_EQ(p.ZTABFB(), 956 + 5808);
    EXPECT_EQ(p.ZVE(), 27034.0_ext);
}

// By hand: half of the published 5808 in class 4 or for half a child, none in class 5.
TEST(Children, AllowanceDependsOnTheClass)
{
    ZmSteuern2005 s;
    ZmSteuern2005Probe p{s};
    s.Lohnsteuer(2, 0, 0, 3000, 0, 0, 0, 0, 0, 4, 1);
    EXPECT_EQ(p.KFB(), 2904);
    s.Lohnsteuer(2, 0, 0, 3000, 0, 0, 0, 0, 0, 1, 0.5_ext);
    EXPECT_EQ(p.KFB(), 2904);
    s.Lohnsteuer(2, 0, 0, 3000, 0, 0, 0, 0, 0, 5, 2);
    EXPECT_EQ(p.KFB(), 0);
}

// Hand computation of the exemption, the 20 % and the 5.5 % rule (noted per row).
TEST(Surcharge, ExemptUpTo972PerKztabThenTwentyPercentOfTheExcessThen5Point5Percent)
{
    struct Fall {
        int kztab;
        int jbmg;
        int cent;
    };
    const Fall faelle[] = {
        {1, 972, 0},     {1, 973, 20},    // 20 % of 1
        {1, 1340, 7360}, {1, 1341, 7375}, // 73.60 of the excess, then 5.5 % of 1341
        {2, 1944, 0},    {2, 1945, 20},
    };
    ZmSteuern2005 s;
    ZmSteuern2005Probe p{s};
    for (const Fall& f : faelle) {
        p.LZZ() = 1;
        p.ZKF() = 0;
        p.KZTAB() = f.kztab;
        p.LSTJAHR() = f.jbmg;
        EXPECT_EQ(p.MSOLZ(), f.cent) << "JBMG " << f.jbmg << ", KZTAB " << f.kztab;
    }
}

} // namespace
} // namespace zm
