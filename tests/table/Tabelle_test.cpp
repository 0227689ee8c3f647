#include "table/Tabelle.h"

#include "numtext/numtext.h"
#include "support/money_testing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zm {
namespace {

Eingaben mit(std::string von, std::string bis, std::string prozent = "70", std::string jahr = "2006")
{
    Eingaben e;
    e.von = std::move(von);
    e.bis = std::move(bis);
    e.prozent = std::move(prozent);
    e.jahr = std::move(jahr);
    return e;
}

std::string fehlertext(const Ergebnis& r)
{
    try {
        std::rethrow_exception(r.fehler);
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST(Tabelle, StartUpRangeHasOneRowPerGridValue)
{
    const Ergebnis r = Berechne(mit("2.000,00", "3.000,00"));
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.zeilen.size(), 201u);
    EXPECT_EQ(numtext::formatMoney(r.zeilen.front()[0]), "2.002,49");
    EXPECT_EQ(numtext::formatMoney(r.zeilen.front()[1]), "2.000,00");
    EXPECT_EQ(numtext::formatMoney(r.zeilen.back()[0]), "3.002,49");
    EXPECT_EQ(numtext::formatMoney(r.zeilen.back()[1]), "3.000,00");
    EXPECT_TRUE(r.korrekturen.empty());
}

TEST(Tabelle, YearTextWithoutARowGivesZeroCells)
{
    const Ergebnis r = Berechne(mit("2.000,00", "2.010,00", "70", "2006"));
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.zeilen.size(), 3u);
    for (const Zeile& z : r.zeilen)
        for (std::size_t c = 2; c < kSpalten; ++c)
            EXPECT_EQ(numtext::formatMoney(z[c]), "0,00");
}

struct Guard {
    const char* name;
    Eingaben in;
    std::string von, bis, prozent; // texts after the corrections
    std::size_t rows;
    Currency ersteZeile; // the row's grid value
};

class TabelleGuard : public ::testing::TestWithParam<Guard> {};

TEST_P(TabelleGuard, CorrectsTheTextsInPlace)
{
    const Guard& g = GetParam();
    const Ergebnis r = Berechne(g.in);
    ASSERT_TRUE(r.ok()) << fehlertext(r);
    EXPECT_EQ(r.eingaben.von, g.von);
    EXPECT_EQ(r.eingaben.bis, g.bis);
    EXPECT_EQ(r.eingaben.prozent, g.prozent);
    ASSERT_EQ(r.zeilen.size(), g.rows);
    EXPECT_EQ(r.zeilen.front()[1], g.ersteZeile);
}

INSTANTIATE_TEST_SUITE_P(
    Guards, TabelleGuard,
    ::testing::Values(
        Guard{"OneDataRow", mit("2.000,00", "2.000,00"), "2.000,00", "2.000,00", "70", 1, 2000},
        Guard{"BisBelowVonTakesTheVonText", mit("2.003,00", "2.001,00"), "2.003,00", "2.003,00", "70", 1, 2005},
        Guard{"VonZeroBecomesFive", mit("0", "10,00"), "5,00", "10,00", "70", 2, 5},
        Guard{"BisZeroBecomesFiveThenVon", mit("20,00", "0"), "20,00", "20,00", "70", 1, 20},
        Guard{"OtherZeroTextsStay", mit("0,00", "00"), "0,00", "00", "70", 1, 0},
        Guard{"Percentage69Becomes70", mit("100", "100", "69"), "100", "100", "70", 1, 100},
        Guard{"Percentage0Becomes70", mit("100", "100", "0"), "100", "100", "70", 1, 100},
        Guard{"Percentage150Stays", mit("100", "100", "150"), "100", "100", "150", 1, 100},
        Guard{"CentsDroppedBeforeTheGrid", mit("1.000,50", "1.004,99"), "1.000,50", "1.004,99", "70", 2, 1000},
        Guard{"FullRange", mit("1,00", "1.000.000,00"), "1,00", "1.000.000,00", "70", 200000, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tabelle, CorrectionsAreReportedInOrder)
{
    const Ergebnis r = Berechne(mit("0", "0", "5"));
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.korrekturen.size(), 3u);
    EXPECT_EQ(beschreibe(r.korrekturen[0]), "Von: '0' wurde zu '5,00' korrigiert");
    EXPECT_EQ(beschreibe(r.korrekturen[1]), "Bis: '0' wurde zu '5,00' korrigiert");
    EXPECT_EQ(beschreibe(r.korrekturen[2]), "Prozent: '5' wurde zu '70' korrigiert");
}

struct Unparsable {
    const char* name;
    Eingaben in;
    std::string message;
    std::string von, bis; // the corrections that stay
};

class TabelleUnparsable : public ::testing::TestWithParam<Unparsable> {};

TEST_P(TabelleUnparsable, StopsWithTheConversionErrorAndKeepsTheCorrections)
{
    const Unparsable& u = GetParam();
    const Ergebnis r = Berechne(u.in);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.zeilen.empty());
    EXPECT_EQ(fehlertext(r), u.message);
    EXPECT_EQ(r.eingaben.von, u.von);
    EXPECT_EQ(r.eingaben.bis, u.bis);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, TabelleUnparsable,
    ::testing::Values(
        Unparsable{"EmptyPercentage", mit("0", "2,00", ""), "'' ist kein gültiger Gleitkommawert", "5,00", "5,00"},
        Unparsable{"LoneComma", mit(",", "10,00"), "',' ist kein gültiger Gleitkommawert", ",", "10,00"},
        Unparsable{"Letters", mit("10,00", "1x0"), "'1x0' ist kein gültiger Gleitkommawert", "10,00", "1x0"},
        Unparsable{"ThreeGroupingDots", mit("1.000.000.000,00", "0"), "'1000000.000,00' ist kein gültiger Gleitkommawert",
                   "1.000.000.000,00", "5,00"},
        Unparsable{"DigitsBelowTheCent", mit("1234,565", "2000"), "'123456,5' ist kein gültiger Integerwert",
                   "1234,565", "2000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tabelle, StrangeTextsNeverCrash)
{
    const std::string langer(100000, '9');
    for (const std::string& s : {langer, std::string("\xff\xfe"), std::string("1e999999"), std::string("-0"),
                                 std::string("  12 "), std::string("1,2,3"), std::string("+-1"), std::string("E5")}) {
        const Ergebnis r = Berechne(mit(s, s, s, s));
        EXPECT_TRUE(r.ok() || r.zeilen.empty()) << s.substr(0, 20);
    }
}

TEST(Tabelle, SplittingTheWorkGivesTheSameCells)
{
    for (const char* jahr : {"2008-2010", "2005-2007", "2004", "2003", "2002", "2006"}) {
        const auto eins = BerechneZeilen(jahr, true, false, 70, 5, 50000, 1);
        const auto drei = BerechneZeilen(jahr, true, false, 70, 5, 50000, 3);
        EXPECT_EQ(eins, drei) << jahr;
    }
}

// The web page prepares once and lets each worker compute its own blocks.
TEST(Tabelle, PreparedBlocksGiveTheTableOfBerechne)
{
    Eingaben in = mit("1.003,00", "1.001,00", "69", "2004");
    in.begrenzung = std::string(kOhneBegrenzung);
    in.rechtskreis = "Ost";
    const Ergebnis ganz = Berechne(in);
    ASSERT_TRUE(ganz.ok());

    Ergebnis e{in, {}, {}, {}, {}};
    const Werte w = Vorbereite(e);
    EXPECT_EQ(e.eingaben.bis, ganz.eingaben.bis);
    EXPECT_EQ(e.eingaben.prozent, "70");
    EXPECT_EQ(e.korrekturen.size(), ganz.korrekturen.size());
    EXPECT_TRUE(w.OhneBegrenzung);
    EXPECT_FALSE(w.West);
    ASSERT_EQ(ZeilenAnzahl(w), ganz.zeilen.size());

    Eingaben weit = in;
    weit.von = "1,00";
    weit.bis = "20.000,00";
    const Ergebnis lang = Berechne(weit);
    Ergebnis v{weit, {}, {}, {}, {}};
    const Werte lw = Vorbereite(v);
    ASSERT_EQ(ZeilenAnzahl(lw), lang.zeilen.size());
    std::vector<Zeile> stuecke;
    for (std::size_t erste = 0; erste < ZeilenAnzahl(lw); erste += 777) {
        const std::size_t ende = std::min(ZeilenAnzahl(lw), erste + 777);
        const auto block = BerechneZeilen(weit.jahr, lw.West, lw.OhneBegrenzung, lw.Prozent,
                                          lw.VonR + static_cast<std::int64_t>(erste) * 5,
                                          lw.VonR + static_cast<std::int64_t>(ende - 1) * 5, 1);
        stuecke.insert(stuecke.end(), block.begin(), block.end());
    }
    EXPECT_EQ(stuecke, lang.zeilen);
}

TEST(Tabelle, PreparingStopsAtTheFirstTextThatIsNoNumber)
{
    Ergebnis e{mit("0", "2.000,00", ""), {}, {}, {}, {}};
    EXPECT_THROW(Vorbereite(e), ConversionError);
    ASSERT_EQ(e.korrekturen.size(), 1u);
    EXPECT_EQ(e.eingaben.von, "5,00");
}

} // namespace
} // namespace zm
