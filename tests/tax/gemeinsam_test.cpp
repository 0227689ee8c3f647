// What every year's calculator promises alike: no surcharge before a wage tax,
// results that depend on the call's inputs only, and instances that share nothing.

#include "tax/ZmSteuern2002.h"
#include "tax/ZmSteuern2004.h"
#include "tax/ZmSteuern2005.h"
#include "tax/ZmSteuern2008.h"

#include "support/money_testing.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

namespace zm {
namespace {

using testing_support::money;

// A monthly ordinary wage in whole euros, every other input 0, and its
// expected tax (euros) and surcharge (in the unit the year's calculator
// returns: cents up to 2007, euros from 2008). Every row is a worked example
// of its year, the same as in that year's own tests.
struct Monat {
    int brutto;
    int stkl;
    const char* lohnsteuer;
    const char* soli; // nullptr: not checked
};

void pruefeSoli(Currency ist, const Monat& f)
{
    if (f.soli) {
        EXPECT_EQ(ist, money(f.soli)) << f.brutto << ", class " << f.stkl;
    }
}

template <class Rechner> struct Jahr;

template <> struct Jahr<ZmSteuern2002> {
    static Currency monat(ZmSteuern2002& u, int brutto, int stkl)
    {
        return u.Lohnsteuer(2, 0, brutto, 0, 0, 0, stkl, 0);
    }
    // A weekly pension with an allowance, short provision, class 5, two children.
    static void andererAufruf(ZmSteuern2002& u)
    {
        u.Lohnsteuer(4, 1, money("300"), money("150"), money("10"), 1, 5, 2);
        u.Solidaritaetszuschlag();
    }
    // The rows "Klasse1" and "Klasse6" of ZmSteuern2002_test.cpp (same sources).
    static constexpr std::array<Monat, 2> faelle{{{2000, 1, "292.41", "1608"}, {1000, 6, "245.50", "1350"}}};
};

template <> struct Jahr<ZmSteuern2004> {
    static Currency monat(ZmSteuern2004& u, int brutto, int stkl)
    {
        return u.Lohnsteuer(2, 0, brutto, 0, 0, 0, stkl, 0);
    }
    static void andererAufruf(ZmSteuern2004& u)
    {
        u.Lohnsteuer(2, 1, money("3000"), money("1000"), money("100"), 1, 6, 2);
        u.Solidaritaetszuschlag();
    }
    // The rows "Klasse1", "Klasse5" and "Klasse3UnterDerSoliGrenze" of ZmSteuern2004_test.cpp.
    static constexpr std::array<Monat, 3> faelle{
        {{2000, 1, "266.33", "1464"}, {1000, 5, "192.41", nullptr}, {2000, 3, "41.00", "0"}}};
};

template <> struct Jahr<ZmSteuern2005> {
    static Currency monat(ZmSteuern2005& u, int brutto, int stkl)
    {
        return u.Lohnsteuer(2, 0, 0, brutto, 0, 0, 0, 0, 0, stkl, 0);
    }
    static void andererAufruf(ZmSteuern2005& u)
    {
        u.Lohnsteuer(1, 6, 1, 30000, 6500, 1000, 500, 10000, 1, 3, 2);
        u.Solidaritaetszuschlag();
    }
    // The rows 3000/class 1 and 1000/class 5 of the monthly table in ZmSteuern2005_test.cpp.
    static constexpr std::array<Monat, 2> faelle{{{3000, 1, "561.00", "3085"}, {1000, 5, "182.75", "1005"}}};
};

template <> struct Jahr<ZmSteuern2008> {
    static Currency monat(ZmSteuern2008& u, int brutto, int stkl)
    {
        return u.Lohnsteuer(1990, 0, 0, brutto, 0, 0, 0, 0, 0, 0.0f, static_cast<std::uint8_t>(stkl), 2, 0, 0);
    }
    // A high wage in class 3, a yearly pension with every input set, a class 6 wage.
    static void andererAufruf(ZmSteuern2008& u)
    {
        monat(u, 6000, 3);
        u.Lohnsteuer(1990, 2008, 6, 30000, 100, 0, 6000, 1000, 0, 2.0f, 2, 1, 1, 0);
        monat(u, 3000, 6);
        u.Solidaritaetszuschlag();
    }
    // The rows 2000/class 1 and 1000/class 5 of the monthly table in ZmSteuern2008_test.cpp.
    static constexpr std::array<Monat, 2> faelle{{{2000, 1, "255.33", "14.04"}, {1000, 5, "182.75", "10.05"}}};
};

template <class Rechner> class JederJahrgang : public ::testing::Test {};

using Rechner = ::testing::Types<ZmSteuern2002, ZmSteuern2004, ZmSteuern2005, ZmSteuern2008>;

struct JahrName {
    template <class T> static std::string GetName(int)
    {
        if constexpr (std::is_same_v<T, ZmSteuern2002>)
            return "2002";
        else if constexpr (std::is_same_v<T, ZmSteuern2004>)
            return "2004";
        else if constexpr (std::is_same_v<T, ZmSteuern2005>)
            return "2005";
        else
            return "2008";
    }
};

TYPED_TEST_SUITE(JederJahrgang, Rechner, JahrName);

TYPED_TEST(JederJahrgang, SurchargeBeforeAnyWageTaxIsZero)
{
    TypeParam u;
    EXPECT_EQ(u.Solidaritaetszuschlag(), 0);
}

TYPED_TEST(JederJahrgang, ResultsDependOnlyOnTheInputsOfTheCall)
{
    using J = Jahr<TypeParam>;
    TypeParam frisch;
    TypeParam gebraucht;
    for (const Monat& f : J::faelle) {
        J::andererAufruf(gebraucht);
        EXPECT_EQ(J::monat(frisch, f.brutto, f.stkl), money(f.lohnsteuer)) << f.brutto << ", " << f.stkl;
        pruefeSoli(frisch.Solidaritaetszuschlag(), f);
        EXPECT_EQ(J::monat(gebraucht, f.brutto, f.stkl), money(f.lohnsteuer)) << f.brutto << ", " << f.stkl;
        pruefeSoli(gebraucht.Solidaritaetszuschlag(), f);
    }
}

TYPED_TEST(JederJahrgang, InstancesKeepTheirOwnState)
{
    using J = Jahr<TypeParam>;
    const Monat& x = J::faelle[0];
    const Monat& y = J::faelle[1];
    TypeParam a;
    TypeParam b;
    EXPECT_EQ(J::monat(a, x.brutto, x.stkl), money(x.lohnsteuer));
    EXPECT_EQ(J::monat(b, y.brutto, y.stkl), money(y.lohnsteuer));
    pruefeSoli(a.Solidaritaetszuschlag(), x);
    pruefeSoli(b.Solidaritaetszuschlag(), y);
}

} // namespace
} // namespace zm
