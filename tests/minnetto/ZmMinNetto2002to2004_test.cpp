#include "minnetto/YearSets.h"
#include "minnetto/ZmMinNetto2002.h"
#include "minnetto/ZmMinNetto2003.h"
#include "minnetto/ZmMinNetto2004.h"

#include "support/money_testing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace zm {

// Reads the working values of the last Mindestnetto call (all in cents).
struct ZmMinNettoTest {
    template <class U> static Currency BruttoStufe(const U& u) { return u.BruttoStufe; }
    template <class U> static Currency Steuer(const U& u) { return u.Steuer; }
    template <class U> static Currency Soli(const U& u) { return u.Soli; }
    template <class U> static Extended Abzuege(const U& u) { return u.Abzuege; }
    template <class U> static Currency Netto(const U& u) { return u.Netto; }
};

namespace {

using testing_support::money;
using T = ZmMinNettoTest;

struct Fall {
    const char* name;
    int jahr;
    bool West;
    bool OhneBegrenzung;
    const char* brutto;
    int klasse;
    const char* prozent;
    const char* lohnsteuer; // euros
    int soli;               // cents
    std::int64_t abzuege;   // cents
    const char* ergebnis;   // euros
    friend void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }
};

class ZmMinNetto2002bis2004Fall : public ::testing::TestWithParam<Fall> {};

template <class U> void pruefe(U& u, const Fall& f)
{
    EXPECT_EQ(u.Mindestnetto(f.West, f.OhneBegrenzung, money(f.brutto), f.klasse, money(f.prozent)), money(f.ergebnis));
    EXPECT_EQ(T::Steuer(u), Currency(money(f.lohnsteuer) * 100));
    EXPECT_EQ(T::Soli(u), f.soli);
    EXPECT_EQ(T::Abzuege(u), static_cast<Extended>(f.abzuege));
}

TEST_P(ZmMinNetto2002bis2004Fall, GivesTaxDeductionsAndResult)
{
    const Fall& f = GetParam();
    Rechner r;
    switch (f.jahr) {
    case 2002: pruefe(r.minNetto2002, f); break;
    case 2003: pruefe(r.minNetto2003, f); break;
    case 2004: pruefe(r.minNetto2004, f); break;
    default: FAIL() << f.jahr;
    }
}

constexpr bool West = true, Ost = false, Grenze = false, Keine = true;

// The published table of worked examples of the three year sets, row for row.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ZmMinNetto2002bis2004Fall,
    ::testing::Values(
        Fall{"J2004Normal", 2004, West, Grenze, "2000", 1, "70", "266.33", 1464, 72208, "894.54"},
        Fall{"J2003Normal", 2003, West, Grenze, "2000", 1, "70", "292.41", 1608, 74888, "875.78"},
        Fall{"J2002Normal", 2002, West, Grenze, "2000", 1, "70", "292.41", 1608, 74088, "881.38"},
        Fall{"J2002Prozent100", 2002, West, Grenze, "2000", 1, "100", "292.41", 1608, 74088, "1259.12"},
        Fall{"J2002Prozent85_5", 2002, West, Grenze, "2000", 1, "85.5", "292.41", 1608, 74088, "1076.55"},
        Fall{"J2002Klasse2", 2002, West, Grenze, "2000", 2, "70", "236.16", 1298, 67703, "926.08"},
        Fall{"J2002Klasse5", 2002, West, Grenze, "2000", 5, "70", "586.16", 3223, 107428, "648.00"},
        Fall{"J2002Klasse6", 2002, West, Grenze, "2000", 6, "70", "624.50", 3434, 111780, "617.54"},
        Fall{"J2003Klasse3", 2003, West, Grenze, "2000", 3, "70", "65.83", 0, 48810, "1058.33"},
        Fall{"J2004Klasse3Prozent85", 2004, West, Grenze, "2000", 3, "85", "41.00", 0, 46408, "1305.53"},
        Fall{"J2004UeberDerGrenze", 2004, West, Grenze, "6000", 1, "70", "1469.50", 8082, 261604, "1773.77"},
        Fall{"J2004OstUeberDerGrenze", 2004, Ost, Grenze, "6000", 1, "70", "1111.33", 6112, 210552, "1571.14"},
        Fall{"J2004OstOhneBegrenzung", 2004, Ost, Keine, "6000", 1, "70", "1852.00", 10186, 294618, "2137.67"},
        Fall{"J2003UeberDerGrenze", 2003, West, Grenze, "6000", 1, "70", "1527.83", 8403, 266831, "1702.18"},
        Fall{"J2003OstUeberDerGrenze", 2003, Ost, Grenze, "6000", 1, "70", "1126.16", 6193, 210191, "1503.66"},
        Fall{"J2002UeberDerGrenze", 2002, West, Grenze, "6000", 1, "70", "1240.58", 6823, 224225, "1580.43"},
        Fall{"J2002OstUeberDerGrenze", 2002, Ost, Grenze, "6000", 1, "70", "912.41", 5018, 177378, "1383.35"},
        Fall{"J2002OhneBegrenzung", 2002, West, Keine, "6000", 1, "70", "1964.33", 10803, 306370, "2055.41"},
        Fall{"J2002UnterDerSchwelle", 2002, West, Grenze, "300", 1, "70", "0", 0, 0, "210.00"},
        Fall{"J2002AnDerSchwelle", 2002, West, Grenze, "325", 1, "70", "0", 0, 0, "227.50"},
        Fall{"J2002UeberDerSchwelle", 2002, West, Grenze, "330", 1, "70", "0", 0, 6750, "183.75"},
        Fall{"J2002StufeAbgerundet", 2002, West, Grenze, "1002.49", 1, "70", "23.50", 0, 22988, "539.08"},
        Fall{"J2002StufeAufgerundet", 2002, West, Grenze, "1002.50", 1, "70", "24.16", 0, 23161, "541.37"}),
    [](const auto& info) { return std::string(info.param.name); });

// The step-by-step worked example of the ordinary 2004 cell.
TEST(ZmMinNetto2004, OrdinaryCellNetAndPercentage)
{
    Rechner r;
    EXPECT_EQ(r.minNetto2004.Mindestnetto(true, false, 2000, 1, 70), money("894.54"));
    EXPECT_EQ(T::BruttoStufe(r.minNetto2004), 200000);
    // 28764 tax with surcharge + 1464 + 14280 + 1700 + 19500 + 6500
    EXPECT_EQ(T::Abzuege(r.minNetto2004), 72208.0_ext);
    EXPECT_EQ(T::Netto(r.minNetto2004), 127792); // 70 % = 89454.4
}

// Worked example "just above the threshold": the four contributions as noted.
TEST(ZmMinNetto2002, EachContributionIsRoundedOnItsOwn)
{
    // 2244 + 280.5 + 3151.5 + 1072.5: three halves round up; the rounded sum would be 6749.
    Rechner r;
    EXPECT_EQ(r.minNetto2002.Mindestnetto(true, false, 330, 1, 70), money("183.75"));
    EXPECT_EQ(T::Abzuege(r.minNetto2002), static_cast<Extended>(2244 + 281 + 3152 + 1073));
}

TEST(ZmMinNetto2002, BracketIsTheNearestMultipleOf5HalfUp)
{
    Rechner r;
    r.minNetto2002.Mindestnetto(true, false, money("1002.49"), 1, 70);
    EXPECT_EQ(T::BruttoStufe(r.minNetto2002), 100000);
    r.minNetto2002.Mindestnetto(true, false, money("1002.50"), 1, 70);
    EXPECT_EQ(T::BruttoStufe(r.minNetto2002), 100500);
}

// Contributions of the last cell: the deductions less tax with its 8 % and surcharge.
template <class U> std::int64_t beitraege(const U& u)
{
    const std::int64_t steuer = T::Steuer(u).raw() / 10000;
    return static_cast<std::int64_t>(T::Abzuege(u)) - (steuer * 108 + 50) / 100 - T::Soli(u).raw() / 10000;
}

// Pension and unemployment on c cents, each half up to cents.
std::int64_t rvUndAv(std::int64_t c, std::int64_t rvHundertstel)
{
    return (c * rvHundertstel + 5000) / 10000 + (c * 325 + 5000) / 10000;
}

// By hand: 7 % and 0.85 % of the gross in cents, half up (3450: 24150 + 2933),
// from 3455 on those of the ceiling (24185 + 2937).
TEST(ZmMinNetto2003, HealthAndCareStayFixedAboveTheirCeilingOf3455)
{
    Rechner r;
    auto krankenUndPflege = [&](int brutto) {
        r.minNetto2003.Mindestnetto(true, false, brutto, 1, 70);
        return beitraege(r.minNetto2003) - rvUndAv(T::BruttoStufe(r.minNetto2003).raw() / 10000, 975);
    };
    EXPECT_EQ(krankenUndPflege(3450), 24150 + 2933);
    EXPECT_EQ(krankenUndPflege(3455), 24185 + 2937);
    EXPECT_EQ(krankenUndPflege(3460), 24185 + 2937);
    EXPECT_EQ(krankenUndPflege(5000), 24185 + 2937);
}

struct Decke {
    int jahr;
    bool West;
    int bbg; // euros
};

Currency zelle(Rechner& r, int jahr, bool West, bool OhneBegrenzung, Currency brutto, int klasse)
{
    switch (jahr) {
    case 2002: return r.minNetto2002.Mindestnetto(West, OhneBegrenzung, brutto, klasse, 70);
    case 2003: return r.minNetto2003.Mindestnetto(West, OhneBegrenzung, brutto, klasse, 70);
    default: return r.minNetto2004.Mindestnetto(West, OhneBegrenzung, brutto, klasse, 70);
    }
}

TEST(ZmMinNetto2002bis2004, AboveThePensionCeilingEveryGrossGivesTheCeilingsResult)
{
    Rechner r;
    for (const Decke g : {Decke{2002, true, 4500},
                          {2002, false, 3750},
                          {2003, true, 5100},
                          {2003, false, 4250},
                          {2004, true, 5150},
                          {2004, false, 4350}})
        for (int klasse : {1, 2, 3, 5, 6}) {
            // The ceiling itself goes through the bracket and is not capped.
            const Currency amGrenzwert = zelle(r, g.jahr, g.West, false, g.bbg, klasse);
            EXPECT_EQ(zelle(r, g.jahr, g.West, false, g.bbg + 5, klasse), amGrenzwert) << g.jahr << " " << g.bbg;
            EXPECT_EQ(zelle(r, g.jahr, g.West, false, 1000000, klasse), amGrenzwert) << g.jahr << " " << g.bbg;
            EXPECT_NE(zelle(r, g.jahr, g.West, false, g.bbg - 5, klasse), amGrenzwert) << g.jahr << " " << g.bbg;
        }
}

TEST(ZmMinNetto2002bis2004, WithoutCeilingTheTaxGrowsButContributionsStayCapped)
{
    Rechner r;
    r.minNetto2004.Mindestnetto(false, false, 6000, 1, 70);
    const std::int64_t gedeckelt = beitraege(r.minNetto2004);
    r.minNetto2004.Mindestnetto(false, true, 6000, 1, 70);
    EXPECT_EQ(T::BruttoStufe(r.minNetto2004), 600000);
    EXPECT_EQ(beitraege(r.minNetto2004), gedeckelt);
}

TEST(ZmMinNetto2002bis2004, YearSets2002And2003ShareTheirWageTaxUnitWithoutInterference)
{
    Rechner geteilt;
    ZmSteuern2002 s2002, s2003;
    ZmMinNetto2002 allein2002{s2002};
    ZmMinNetto2003 allein2003{s2003};
    for (int brutto : {330, 2000, 4000, 6000})
        for (int klasse : {1, 2, 3, 5, 6})
            for (bool West : {true, false}) {
                const Currency a = geteilt.minNetto2002.Mindestnetto(West, false, brutto, klasse, 70);
                const Currency b = geteilt.minNetto2003.Mindestnetto(!West, true, brutto + 5, 6 - klasse % 5, 85);
                EXPECT_EQ(a, allein2002.Mindestnetto(West, false, brutto, klasse, 70));
                EXPECT_EQ(b, allein2003.Mindestnetto(!West, true, brutto + 5, 6 - klasse % 5, 85));
            }
}

// The ordinary cells of the worked examples above.
TEST(YearSets2002to2004, RowsCallTheirUnits)
{
    Rechner r;
    struct Zeile {
        const char* text;
        const char* ergebnis;
    };
    for (const Zeile z : {Zeile{"2004", "894.54"}, {"2003", "875.78"}, {"2002", "881.38"}}) {
        const YearSet* row = findYearSet(z.text);
        ASSERT_NE(row, nullptr) << z.text;
        EXPECT_EQ(row->mindestnetto(r, true, false, 2000, 1, 70), money(z.ergebnis)) << z.text;
    }
}

} // namespace
} // namespace zm
