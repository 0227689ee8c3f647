#include "tax/ZmSteuern2004.h"

#include "support/money_testing.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace zm {

// Reads the unit's intermediate values and runs single steps on a prepared state.
struct ZmSteuern2004Test {
    const ZmSteuern2004& s;

    Currency FVB() const { return s.FVB; }
    Currency ALTE() const { return s.ALTE; }
    Extended ZRE4() const { return s.ZRE4; }
    Currency ZRE4VP() const { return s.ZRE4VP; }
    Extended VSP1() const { return s.VSP1; }
    Extended VSPVOR() const { return s.VSPVOR; }
    Currency VSP() const { return s.VSP; }
    Currency ZTABFB() const { return s.ZTABFB; }
    Extended ZVE() const { return s.ZVE; }
    Extended X() const { return s.X; }
    Currency ST() const { return s.ST; }
    Currency LSTJAHR() const { return s.LSTJAHR; }
    Currency SOLZJ() const { return s.SOLZJ; }
    Currency SOLZMIN() const { return s.SOLZMIN; }

    // The basic table (KZTAB 1) at the tariff argument x.
    static Extended UPTAB04(Extended x)
    {
        ZmSteuern2004 u;
        u.KZTAB = 1;
        u.X = x;
        return u.UPTAB04();
    }
    static Currency MST5_6(Extended x)
    {
        ZmSteuern2004 u;
        u.KZTAB = 1;
        u.X = x;
        return u.MST5_6();
    }
    // The monthly surcharge on an annual tax JBMG without children.
    static Currency MSOLZ(ZmSteuern2004& u, Currency jbmg)
    {
        u.LZZ = 2;
        u.KZTAB = 1;
        u.ZKF = 0;
        u.LSTJAHR = jbmg;
        return u.MSOLZ();
    }
};

namespace {

using testing_support::money;

Currency monat(ZmSteuern2004& u, const char* re4, int stkl) { return u.Lohnsteuer(2, 0, money(re4), 0, 0, 0, stkl, 0); }

// Every value: the step-by-step worked example of class 1 at 2000 euros a month.
TEST(ZmSteuern2004, MonthlyPayShowsEveryRoundingStep)
{
    ZmSteuern2004 u;
    EXPECT_EQ(monat(u, "2000.00", 1), money("266.33"));
    const ZmSteuern2004Test t{u};
    EXPECT_EQ(t.ZRE4(), 24000.0_ext);
    EXPECT_EQ(t.ZRE4VP(), 24000);
    EXPECT_EQ(Currency(t.VSP1()), 4800);
    EXPECT_EQ(t.VSPVOR(), 0.0_ext); // below 0 before the clamp
    EXPECT_EQ(t.VSP(), 1334 + 667);
    EXPECT_EQ(t.ZTABFB(), 956);
    EXPECT_EQ(t.ZVE(), 21043.0_ext);
    EXPECT_EQ(t.X(), 21043.0_ext);
    EXPECT_EQ(t.ST(), 3196);
    EXPECT_EQ(u.Solidaritaetszuschlag(), 1464);
}

struct Fall {
    const char* name;
    std::uint8_t LZZ;
    std::uint8_t ALTER1;
    const char* RE4;
    const char* VBEZ;
    const char* WFUNDF;
    int KRV;
    int STKL;
    Extended ZKF;
    const char* lohnsteuer;  // nullptr: not checked
    std::optional<int> soli; // cents
    std::optional<Extended> ZRE4;
    std::optional<int> VSP;
    std::optional<const char*> FVB;
    std::optional<const char*> ALTE;
    friend void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }
};

class ZmSteuern2004Fall : public ::testing::TestWithParam<Fall> {};

TEST_P(ZmSteuern2004Fall, GivesTaxSurchargeAndIntermediates)
{
    const Fall& f = GetParam();
    ZmSteuern2004 u;
    const Currency lst
        = u.Lohnsteuer(f.LZZ, f.ALTER1, money(f.RE4), money(f.VBEZ), money(f.WFUNDF), f.KRV, f.STKL, f.ZKF);
    if (f.lohnsteuer) {
        EXPECT_EQ(lst, money(f.lohnsteuer));
    }
    const ZmSteuern2004Test t{u};
    if (f.ZRE4) {
        EXPECT_EQ(t.ZRE4(), *f.ZRE4);
    }
    if (f.VSP) {
        EXPECT_EQ(t.VSP(), *f.VSP);
    }
    if (f.FVB) {
        EXPECT_EQ(t.FVB(), money(*f.FVB));
    }
    if (f.ALTE) {
        EXPECT_EQ(t.ALTE(), money(*f.ALTE));
    }
    const Currency soli = u.Solidaritaetszuschlag();
    if (f.soli) {
        EXPECT_EQ(soli, *f.soli);
    }
}

constexpr auto no = std::nullopt;

// Sources: the rows up to "Tag" are the worked examples of this year's calculator;
// the "Kappen" rows hold the published yearly, weekly and daily caps; the last row
// by hand: 100 × 12 − 200 × 12 is negative and becomes 0, below the first zone.

INSTANTIATE_TEST_SUITE_P(
    Faelle, ZmSteuern2004Fall,
    ::testing::Values(
        Fall{"Klasse1", 2, 0, "2000", "0", "0", 0, 1, 0, "266.33", 1464, 24000, 2001, "0", "0"},
        Fall{"Klasse3UnterDerSoliGrenze", 2, 0, "2000", "0", "0", 0, 3, 0, "41.00", 0, no, no, no, no},
        Fall{"Klasse2Steuerfrei", 2, 0, "1000", "0", "0", 0, 2, 0, "0", 0, no, no, no, no},
        Fall{"Klasse5", 2, 0, "1000", "0", "0", 0, 5, 0, "192.41", no, no, 0, no, no},
        Fall{"Klasse6", 2, 0, "1000", "0", "0", 0, 6, 0, "224.33", no, no, 0, no, no},
        Fall{"EinKindMindertNurDenSoli", 2, 0, "2000", "0", "0", 0, 1, 1, "266.33", 748, no, no, no, no},
        Fall{"KurzeVorsorgepauschale", 2, 0, "2000", "0", "0", 1, 1, 0, "287.08", no, no, 1134, no, no},
        Fall{"FreibetragNurFuerDenTarif", 2, 0, "2000", "0", "100", 0, 1, 0, "238.16", no, 22800, 2001, no, no},
        Fall{"VersorgungUndAltersentlastung", 2, 1, "3000", "1000", "0", 0, 1, 0, "443.75", no, no, no, "256", "159"},
        Fall{"Jahr", 1, 0, "24000", "0", "0", 0, 1, 0, "3196.00", 17578, 24000, no, no, no},
        Fall{"Woche", 3, 0, "500", "0", "0", 0, 1, 0, "71.78", 394, 25714, no, no, no},
        Fall{"Tag", 4, 0, "100", "0", "0", 0, 1, 0, "19.43", 106, 36002, no, no, no},
        // Period caps of the pension allowance and the age relief.
        Fall{"KappenJahr", 1, 1, "50000", "20000", "0", 0, 1, 0, nullptr, no, no, no, "3072", "1908"},
        Fall{"KappenWoche", 3, 1, "2000", "1000", "0", 0, 1, 0, nullptr, no, no, no, "59.74", "37.10"},
        Fall{"KappenTag", 4, 1, "300", "150", "0", 0, 1, 0, nullptr, no, no, no, "8.54", "5.30"},
        Fall{"NegativesJahresentgeltWirdNull", 2, 0, "100", "0", "200", 0, 1, 0, "0", 0, 0, no, no, no}),
    [](const auto& info) { return std::string(info.param.name); });

struct TarifFall {
    Extended X;
    int ST;
};

// Both tariff tables: the worked examples of the zone limits.
TEST(ZmSteuern2004, TariffZoneLimits)
{
    for (const TarifFall f : {TarifFall{7664, 0},
                              {7665, 0},
                              {7670, 0},
                              {7671, 1},
                              {12739, 1016},
                              {12740, 1016},
                              {52151, 14622},
                              {52152, 14623}})
        EXPECT_EQ(ZmSteuern2004Test::UPTAB04(f.X), static_cast<Extended>(f.ST)) << "X = " << static_cast<double>(f.X);
}

TEST(ZmSteuern2004, Class5And6Limits)
{
    for (const TarifFall f :
         {TarifFall{9228, 1476}, {9229, 1476}, {10000, 1823}, {26072, 8118}, {26073, 8118}, {30000, 9885}})
        EXPECT_EQ(ZmSteuern2004Test::MST5_6(f.X), f.ST) << "X = " << static_cast<double>(f.X);
}

// Worked example of the surcharge at its limit.
TEST(ZmSteuern2004, SurchargeAtTheExemptionLimit)
{
    ZmSteuern2004 u;
    EXPECT_EQ(ZmSteuern2004Test::MSOLZ(u, 972), 0);
    EXPECT_EQ(ZmSteuern2004Test::MSOLZ(u, 1000), 46);
    const ZmSteuern2004Test t{u};
    EXPECT_EQ(t.SOLZMIN(), money("5.60"));
    EXPECT_EQ(t.SOLZJ(), money("5.60")); // 55.00 capped
}

// Worked example "ZKF = 1" (748 cents); 956 + 5808 by hand from the published
// child allowance; 3196 is the yearly tax of the class 1 worked example.
TEST(ZmSteuern2004, ChildAllowancesStayInTheTableAllowances)
{
    ZmSteuern2004 u;
    u.Lohnsteuer(2, 0, money("2000"), 0, 0, 0, 1, 1);
    const ZmSteuern2004Test t{u};
    EXPECT_EQ(t.ZTABFB(), 956);
    EXPECT_EQ(u.Solidaritaetszuschlag(), 748);
    EXPECT_EQ(t.ZTABFB(), 956 + 5808);
    EXPECT_EQ(t.LSTJAHR(), 3196);
}

} // namespace
} // namespace zm
