#include "tax/ZmSteuern2002.h"

#include "support/money_testing.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace zm {

// Reads the unit's intermediate values and runs single steps on a prepared state.
struct ZmSteuern2002Test {
    const ZmSteuern2002& s;

    Currency FVB() const { return s.FVB; }
    Currency ALTE() const { return s.ALTE; }
    Extended ZRE4() const { return s.ZRE4; }
    Extended ZRE4VP() const { return s.ZRE4VP; }
    Extended VSP1() const { return s.VSP1; }
    Extended VSPVOR() const { return s.VSPVOR; }
    Currency VSP() const { return s.VSP; }
    Currency ZTABFB() const { return s.ZTABFB; }
    Currency HFB() const { return s.HFB; }
    Extended ZVE() const { return s.ZVE; }
    Extended X() const { return s.X; }
    Currency ST() const { return s.ST; }
    Currency SOLZJ() const { return s.SOLZJ; }
    Currency SOLZMIN() const { return s.SOLZMIN; }

    // The basic table (KZTAB 1) at the tariff argument x.
    static Extended UPTAB02(Extended x)
    {
        ZmSteuern2002 u;
        u.KZTAB = 1;
        u.X = x;
        return u.UPTAB02();
    }
    static Currency MST5_6(Extended x)
    {
        ZmSteuern2002 u;
        u.KZTAB = 1;
        u.X = x;
        return u.MST5_6();
    }
    // The monthly surcharge on an annual tax JBMG without children.
    static Currency MSOLZ(ZmSteuern2002& u, Currency jbmg)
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

Currency monat(ZmSteuern2002& u, const char* re4, int stkl) { return u.Lohnsteuer(2, 0, money(re4), 0, 0, 0, stkl, 0); }

// Every value: the step-by-step worked example of class 1 at 2000 euros a month.
TEST(ZmSteuern2002, MonthlyPayShowsEvery36EuroStep)
{
    ZmSteuern2002 u;
    EXPECT_EQ(monat(u, "2000.00", 1), money("292.41"));
    const ZmSteuern2002Test t{u};
    EXPECT_EQ(t.ZRE4(), 23976.0_ext);   // 24000 down to its step
    EXPECT_EQ(t.ZRE4VP(), 24011.0_ext); // the top of the step
    EXPECT_EQ(Currency(t.VSP1()), money("4802.20"));
    EXPECT_EQ(t.VSPVOR(), 0.0_ext);
    EXPECT_EQ(t.VSP(), 1980); // 2001 down to its step
    EXPECT_EQ(t.ZTABFB(), 1080);
    EXPECT_EQ(t.ZVE(), 20916.0_ext);
    EXPECT_EQ(t.X(), 20934.0_ext); // the middle of the step
    EXPECT_EQ(t.ST(), 3509);
    EXPECT_EQ(u.Solidaritaetszuschlag(), 1608);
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
    std::optional<Extended> X;
    std::optional<const char*> FVB;
    std::optional<const char*> ALTE;
    friend void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }
};

class ZmSteuern2002Fall : public ::testing::TestWithParam<Fall> {};

TEST_P(ZmSteuern2002Fall, GivesTaxSurchargeAndIntermediates)
{
    const Fall& f = GetParam();
    ZmSteuern2002 u;
    const Currency lst
        = u.Lohnsteuer(f.LZZ, f.ALTER1, money(f.RE4), money(f.VBEZ), money(f.WFUNDF), f.KRV, f.STKL, f.ZKF);
    if (f.lohnsteuer) {
        EXPECT_EQ(lst, money(f.lohnsteuer));
    }
    const ZmSteuern2002Test t{u};
    if (f.ZRE4) {
        EXPECT_EQ(t.ZRE4(), *f.ZRE4);
    }
    if (f.VSP) {
        EXPECT_EQ(t.VSP(), *f.VSP);
    }
    if (f.X) {
        EXPECT_EQ(t.X(), *f.X);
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
// "KappenWoche" holds the published weekly caps (59.74 and 37.10);
// "NegativesJahresentgelt" by hand: 100 × 12 − 200 × 12 = −1200, down to its
// 36-euro step −1188, below the first tariff zone.

INSTANTIATE_TEST_SUITE_P(
    Faelle, ZmSteuern2002Fall,
    ::testing::Values(
        Fall{"Klasse1", 2, 0, "2000", "0", "0", 0, 1, 0, "292.41", 1608, 23976, 1980, 20934, "0", "0"},
        Fall{"Klasse1Niedrig", 2, 0, "1000", "0", "0", 0, 1, 0, "23.50", 0, no, no, 8550, no, no},
        Fall{"Klasse2Steuerfrei", 2, 0, "1000", "0", "0", 0, 2, 0, "0", 0, no, no, no, no, no},
        Fall{"Klasse3UnterDerSoliGrenze", 2, 0, "2000", "0", "0", 0, 3, 0, "65.83", 0, no, no, no, no, no},
        Fall{"Klasse5", 2, 0, "1000", "0", "0", 0, 5, 0, "218.00", 1199, no, 0, no, no, no},
        Fall{"Klasse6", 2, 0, "1000", "0", "0", 0, 6, 0, "245.50", 1350, no, 0, no, no, no},
        Fall{"EinkommenUnterEinerStufe", 2, 0, "100", "0", "0", 0, 1, 0, "0", 0, 1188, no, 0, no, no},
        Fall{"KurzeVorsorgepauschale", 2, 0, "2000", "0", "0", 1, 1, 0, "313.83", no, no, 1116, no, no, no},
        Fall{"EinKindMindertNurDenSoli", 2, 0, "2000", "0", "0", 0, 1, 1, "292.41", 862, no, no, no, no, no},
        Fall{"FreibetragNurFuerDenTarif", 2, 0, "2000", "0", "100", 0, 1, 0, "263.50", no, 22788, 1980, no, no, no},
        Fall{"VersorgungUndAltersentlastung", 2, 1, "3000", "1000", "0", 0, 1, 0, "476.66", no, no, no, no, "256",
             "159"},
        Fall{"Jahr", 1, 0, "24000", "0", "0", 0, 1, 0, "3509.00", 19299, no, no, no, no, no},
        Fall{"Woche", 3, 0, "500", "0", "0", 0, 1, 0, "78.32", 430, 25704, no, no, no, no},
        Fall{"Tag", 4, 0, "100", "0", "0", 0, 1, 0, "20.73", 114, 36000, no, no, no, no},
        Fall{"KappenWoche", 3, 1, "2000", "1000", "0", 0, 1, 0, nullptr, no, no, no, no, "59.74", "37.10"},
        // No clamp: the negative pay goes down to its step.
        Fall{"NegativesJahresentgelt", 2, 0, "100", "0", "200", 0, 1, 0, "0", 0, -1188, no, 0, no, no}),
    [](const auto& info) { return std::string(info.param.name); });

struct TarifFall {
    Extended X;
    int ST;
};

// Both tariff tables: the worked examples of the zone limits.
TEST(ZmSteuern2002, TariffZoneLimits)
{
    for (const TarifFall f : {TarifFall{7218, 0}, {7254, 10}, {9234, 436}, {9270, 444}, {54990, 16798}, {55026, 16815}})
        EXPECT_EQ(ZmSteuern2002Test::UPTAB02(f.X), static_cast<Extended>(f.ST)) << "X = " << static_cast<double>(f.X);
}

TEST(ZmSteuern2002, Class5And6Limits)
{
    for (const TarifFall f : {TarifFall{8946, 1790}, {8982, 1807}, {27306, 9032}, {27342, 9049}})
        EXPECT_EQ(ZmSteuern2002Test::MST5_6(f.X), f.ST) << "X = " << static_cast<double>(f.X);
}

// The published allowances by class: class 2 1044 + 36 + 2340 (household) = 3420,
// class 3 1044 + 72 = 1116 without one.
TEST(ZmSteuern2002, HouseholdAllowanceOnlyInClass2)
{
    ZmSteuern2002 u;
    const ZmSteuern2002Test t{u};
    monat(u, "2000", 2);
    EXPECT_EQ(t.HFB(), 2340);
    EXPECT_EQ(t.ZTABFB(), 3420);
    monat(u, "2000", 3);
    EXPECT_EQ(t.HFB(), 0);
    EXPECT_EQ(t.ZTABFB(), 1116);
}

// Worked example of the surcharge at its limit (5.5 % of 1000 = 55.00 capped to 5.60,
// 560 / 12 = 46 cents a month).
TEST(ZmSteuern2002, SurchargeAtTheExemptionLimit)
{
    ZmSteuern2002 u;
    EXPECT_EQ(ZmSteuern2002Test::MSOLZ(u, 972), 0);
    EXPECT_EQ(ZmSteuern2002Test::MSOLZ(u, 1000), 46);
    const ZmSteuern2002Test t{u};
    EXPECT_EQ(t.SOLZJ(), money("5.60"));
}

} // namespace
} // namespace zm
