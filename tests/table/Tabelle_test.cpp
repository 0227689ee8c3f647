#include "table/Tabelle.h"

#include "errors/errors.h"
#include "numtext/numtext.h"
#include "table/Eingriffe.h"
#include "support/money_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <system_error>

namespace zm {
namespace {

// The year set with the quickest calculators, for tests of the steps around them.
Eingaben mit(std::string von, std::string bis, std::string prozent = "70", std::string jahr = "2005-2007")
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

struct Unbekannt {
    const char* name;
    Eingaben in;
    std::string message;
};

class TabelleUnbekannt : public ::testing::TestWithParam<Unbekannt> {};

TEST_P(TabelleUnbekannt, RefusesATextThatIsNoItemAndNamesTheItems)
{
    const Unbekannt& u = GetParam();
    const Ergebnis r = Berechne(u.in);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.zeilen.empty());
    EXPECT_EQ(fehlertext(r), u.message);
    EXPECT_THROW(std::rethrow_exception(r.fehler), ChoiceError);
}

Eingaben mitAuswahl(std::string jahr, std::string begrenzung, std::string rechtskreis)
{
    Eingaben e = mit("2.000,00", "2.010,00", "70", std::move(jahr));
    e.begrenzung = std::move(begrenzung);
    e.rechtskreis = std::move(rechtskreis);
    return e;
}

const std::string kJahre = "2008-2010, 2005-2007, 2004, 2003, 2002";

INSTANTIATE_TEST_SUITE_P(
    Auswahl, TabelleUnbekannt,
    ::testing::Values(Unbekannt{"YearWithoutARow", mitAuswahl("2009", "Beitragsbemessungsgrenze", "West"),
                                "Unbekanntes Jahr '2009': möglich sind " + kJahre},
                      Unbekannt{"YearOfASet", mitAuswahl("2006", "Beitragsbemessungsgrenze", "West"),
                                "Unbekanntes Jahr '2006': möglich sind " + kJahre},
                      Unbekannt{"EmptyYear", mitAuswahl("", "Beitragsbemessungsgrenze", "West"),
                                "Unbekanntes Jahr '': möglich sind " + kJahre},
                      Unbekannt{"YearWithABlank", mitAuswahl("2004 ", "Beitragsbemessungsgrenze", "West"),
                                "Unbekanntes Jahr '2004 ': möglich sind " + kJahre},
                      Unbekannt{"LegalAreaInSmallLetters", mitAuswahl("2004", "Beitragsbemessungsgrenze", "west"),
                                "Unbekannter Rechtskreis 'west': möglich sind West, Ost"},
                      Unbekannt{"LegalAreaWesten", mitAuswahl("2004", "Beitragsbemessungsgrenze", "Westen"),
                                "Unbekannter Rechtskreis 'Westen': möglich sind West, Ost"},
                      Unbekannt{
                          "CeilingShortened", mitAuswahl("2004", "keine", "Ost"),
                          "Unbekannte Obergrenze 'keine': möglich sind Beitragsbemessungsgrenze, keine (BAT / TVöD)"},
                      Unbekannt{"CeilingWithoutUmlaut", mitAuswahl("2004", "keine (BAT / TVoD)", "Ost"),
                                "Unbekannte Obergrenze 'keine (BAT / TVoD)': möglich sind Beitragsbemessungsgrenze, "
                                "keine (BAT / TVöD)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tabelle, EveryItemTextIsTaken)
{
    for (const std::string_view jahr : Jahre())
        for (const std::string_view begrenzung : kBegrenzungen)
            for (const std::string_view rechtskreis : kRechtskreise) {
                const Ergebnis r
                    = Berechne(mitAuswahl(std::string(jahr), std::string(begrenzung), std::string(rechtskreis)));
                EXPECT_TRUE(r.ok()) << jahr << " " << begrenzung << " " << rechtskreis << ": " << fehlertext(r);
            }
}

TEST(Tabelle, UnknownChoiceKeepsTheCorrectionsMadeBefore)
{
    Eingaben e = mitAuswahl("2009", "Beitragsbemessungsgrenze", "West");
    e.von = "0";
    e.prozent = "5";
    const Ergebnis r = Berechne(e);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.eingaben.von, "5,00");
    EXPECT_EQ(r.eingaben.prozent, "70");
    EXPECT_EQ(r.korrekturen.size(), 2u);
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
        Unparsable{"ThreeGroupingDots", mit("1.000.000.000,00", "0"),
                   "'1000000.000,00' ist kein gültiger Gleitkommawert", "1.000.000.000,00", "5,00"},
        Unparsable{"DigitsBelowTheCent", mit("1234,565", "2000"), "'123456,5' ist kein gültiger Integerwert",
                   "1234,565", "2000"}),
    [](const auto& info) { return std::string(info.param.name); });

// A text no field offers, in each number field: either the German message
// that names the text and no rows, or a table of exactly the corrected range.
TEST(Tabelle, StrangeTextsGiveTheCorrectedRangeOrTheGermanMessage)
{
    const std::string langer(100000, '9');
    struct Feld {
        const char* name;
        std::string Eingaben::*text;
    };
    const Feld felder[] = {{"von", &Eingaben::von}, {"bis", &Eingaben::bis}, {"prozent", &Eingaben::prozent}};
    const std::string texte[] = {langer, "\xff\xfe", "1e999999", "-0", "  12 ", "1,2,3", "+-1", "E5"};
    for (const Feld& feld : felder)
        for (const std::string& s : texte) {
            SCOPED_TRACE(std::string(feld.name) + " = '" + s.substr(0, 20) + "'");
            Eingaben in = mit("1.000,00", "1.100,00");
            in.*feld.text = s;
            const Ergebnis r = Berechne(in);
            if (!r.ok()) {
                EXPECT_TRUE(r.zeilen.empty());
                EXPECT_THROW(std::rethrow_exception(r.fehler), ConversionError);
                const std::string text = fehlertext(r);
                // Quoted at most 60 characters long, bytes that are no UTF-8 escaped.
                const std::string zitat = s == langer ? std::string(60, '9') + "…" : s == "\xff\xfe" ? "\\xFF\\xFE" : s;
                EXPECT_EQ(text, "'" + zitat + "' ist kein gültiger Gleitkommawert");
                continue;
            }
            const Werte& w = r.werte;
            EXPECT_GE(w.Prozent, 70);
            ASSERT_LE(w.VonR, w.BisR);
            EXPECT_EQ(w.VonR.raw() % 50000, 0);
            EXPECT_EQ(w.BisR.raw() % 50000, 0);
            ASSERT_EQ(r.zeilen.size(), static_cast<std::size_t>((w.BisR.raw() - w.VonR.raw()) / 50000 + 1));
            for (std::size_t k = 0; k < r.zeilen.size(); ++k) {
                ASSERT_EQ(r.zeilen[k][1].raw(), w.VonR.raw() + static_cast<std::int64_t>(k) * 50000) << k;
                ASSERT_EQ(r.zeilen[k][0].raw(), r.zeilen[k][1].raw() + 24900) << k;
            }
        }
}

TEST(Tabelle, SplittingTheWorkGivesTheSameCells)
{
    for (const std::string_view jahr : Jahre()) {
        const auto eins = BerechneZeilen(jahr, true, false, 70, 5, 50000, 1);
        const auto drei = BerechneZeilen(jahr, true, false, 70, 5, 50000, 3);
        EXPECT_EQ(eins, drei) << jahr;
    }
}

TEST(Tabelle, RowsOfAnUnknownYearAreRefused)
{
    EXPECT_THROW(BerechneZeilen("2006", true, false, 70, 5, 50, 1), ChoiceError);
}

// A thread the system refuses to start, or a worker without memory for its
// calculators, injected through the seams of the computation.
class TabelleFehlerfall : public ::testing::Test {
protected:
    void TearDown() override
    {
        eingriffe::vorThreadStart = nullptr;
        eingriffe::vorRechnerAnlegen = nullptr;
    }
};

TEST_F(TabelleFehlerfall, AThreadThatCannotStartEndsInTheThreadError)
{
    static unsigned versuche = 0;
    versuche = 0;
    // The second worker thread is refused, after the first has started.
    eingriffe::vorThreadStart = [](unsigned nr) {
        ++versuche;
        if (nr == 2)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    EXPECT_THROW(BerechneZeilen("2005-2007", true, false, 70, 5, 50000, 4), ThreadError);
    EXPECT_EQ(versuche, 2u); // no third try

    // "Berechnen" reports it in German, with no rows.
    eingriffe::vorThreadStart
        = [](unsigned) { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); };
    const Ergebnis r = Berechne(mit("1,00", "1.000.000,00"));
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.zeilen.empty());
    EXPECT_EQ(fehlertext(r),
              "Die Berechnung konnte nicht gestartet werden: das System gibt keinen weiteren Thread frei");
}

TEST_F(TabelleFehlerfall, WorkerWithoutMemoryForItsCalculatorsEndsInTheMemoryError)
{
    eingriffe::vorRechnerAnlegen = [](unsigned nr) {
        if (nr == 1)
            throw std::bad_alloc();
    };
    EXPECT_THROW(BerechneZeilen("2005-2007", true, false, 70, 5, 50000, 3), std::bad_alloc);

    // Whichever thread it hits, "Berechnen" reports it in German.
    eingriffe::vorRechnerAnlegen = [](unsigned) { throw std::bad_alloc(); };
    const Ergebnis r = Berechne(mit("1,00", "1.000.000,00"));
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.zeilen.empty());
    EXPECT_EQ(fehlertext(r), "Nicht genügend Arbeitsspeicher für diese Tabelle");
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

TEST(Tabelle, EveryTaxClassHasTheColumnTitledWithIt)
{
    const struct {
        std::uint8_t klasse;
        std::string_view titel;
    } faelle[] = {{1, "StKl. 1/4"}, {2, "StKl. 2"}, {3, "StKl. 3"}, {4, "StKl. 1/4"}, {5, "StKl. 5"}, {6, "StKl. 6"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(static_cast<int>(f.klasse));
        const std::size_t spalte = SpalteDerKlasse(f.klasse);
        EXPECT_EQ(kSpaltenTitel[spalte], f.titel);
        EXPECT_EQ(KlasseDerSpalte(spalte), f.klasse == 4 ? 1 : f.klasse);
    }
    EXPECT_THROW((void)SpalteDerKlasse(7), std::out_of_range);
    EXPECT_THROW((void)KlasseDerSpalte(1), std::out_of_range);
}

} // namespace
} // namespace zm
