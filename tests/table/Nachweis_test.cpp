#include "table/Nachweis.h"

#include "minnetto/YearSets.h"
#include "money/rounding.h"
#include "numtext/numtext.h"
#include "support/money_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace zm {
namespace {

Ergebnis berechne(std::string jahr, std::string von, std::string bis, bool west = true, bool ohneBegrenzung = false,
                  std::string prozent = "70")
{
    Eingaben e;
    e.jahr = std::move(jahr);
    e.von = std::move(von);
    e.bis = std::move(bis);
    e.rechtskreis = west ? "West" : "Ost";
    e.begrenzung = ohneBegrenzung ? std::string(kOhneBegrenzung) : "Beitragsbemessungsgrenze";
    e.prozent = std::move(prozent);
    return Berechne(e);
}

std::map<std::string, Currency> betraege(const std::vector<NachweisZeile>& zeilen)
{
    std::map<std::string, Currency> m;
    for (const auto& z : zeilen)
        m[z.text] = z.betrag;
    return m;
}

const std::vector<std::string> kSchritte2002bis2004{"Bruttostufe",
                                                    "Lohnsteuer",
                                                    "Steuerzuschlag 8 %",
                                                    "Solidaritätszuschlag",
                                                    "Krankenversicherung",
                                                    "Pflegeversicherung",
                                                    "Rentenversicherung",
                                                    "Arbeitslosenversicherung",
                                                    "Abzüge",
                                                    "Netto",
                                                    "Mindestnettobetrag"};
const std::vector<std::string> kSchrittePauschal{
    "Bruttostufe", "Lohnsteuer", "Solidaritätszuschlag", "Sozialversicherung 21 %",
    "Abzüge",      "Netto",      "Mindestnettobetrag"};

// Every cell of every year set, both ceiling options and both legal areas, from
// below the low-pay threshold to above every ceiling: the lines add up and the
// last one is the cell.
TEST(Nachweis, ReconcilesWithEveryCell)
{
    const std::uint8_t klassen[] = {1, 2, 3, 4, 5, 6};
    for (const std::string_view jahr : Jahre())
        for (const bool west : {true, false})
            for (const bool ohne : {false, true}) {
                const Ergebnis r = berechne(std::string(jahr), "300,00", "5.600,00", west, ohne);
                ASSERT_TRUE(r.ok());
                const bool pauschal = std::string_view(jahr).starts_with("200") && std::string_view(jahr).size() > 4;
                const auto& erwartet = pauschal ? kSchrittePauschal : kSchritte2002bis2004;
                bool kappung = false;
                for (std::size_t zeile = 0; zeile < r.zeilen.size(); ++zeile) {
                    const Currency brutto = r.zeilen[zeile][1];
                    for (const std::uint8_t klasse : klassen) {
                        // Built only when an assertion fails.
                        auto wo = [&] {
                            return std::string(jahr) + (west ? " West " : " Ost ") + (ohne ? "ohne " : "")
                                   + numtext::formatMoney(brutto) + " StKl. " + std::to_string(klasse);
                        };
                        const Nachweis n = Erklaere(r, brutto, klasse);
                        ASSERT_EQ(n.schritte.size(), erwartet.size()) << wo();
                        for (std::size_t i = 0; i < erwartet.size(); ++i)
                            ASSERT_EQ(n.schritte[i].text, erwartet[i]) << wo();
                        const auto& s = n.schritte;
                        Currency summe = 0;
                        for (std::size_t i = 1; i + 3 < s.size(); ++i) {
                            EXPECT_GE(s[i].betrag, 0) << wo() << s[i].text;
                            summe = summe + s[i].betrag;
                        }
                        const Currency bruttostufe = s[0].betrag;
                        const Currency abzuege = s[s.size() - 3].betrag;
                        const Currency netto = s[s.size() - 2].betrag;
                        const Currency mindestnetto = s.back().betrag;
                        ASSERT_EQ(summe, abzuege) << wo();
                        ASSERT_EQ(Currency(bruttostufe - abzuege), netto) << wo();
                        const std::size_t spalte = klasse == 4 ? 2 : klasse <= 3 ? klasse + 1u : klasse;
                        ASSERT_EQ(mindestnetto, r.zeilen[zeile][spalte]) << wo();
                        // 70 % of the net, half up to the cent.
                        EXPECT_EQ(Currency(RundeGanz(netto * 70) / 100), mindestnetto) << wo();
                        EXPECT_LE(bruttostufe, brutto) << wo();
                        kappung = kappung || bruttostufe < brutto;
                        // Contributions only above the threshold.
                        const Currency beitraege = pauschal ? s[3].betrag : s[4].betrag;
                        EXPECT_EQ(beitraege > 0, bruttostufe > 325) << wo();
                        // The wage tax line is the wage tax's own monthly share.
                        ASSERT_FALSE(n.lohnsteuer.empty()) << wo();
                        const NachweisZeile& monat = n.lohnsteuer[n.lohnsteuer.size() - 2];
                        EXPECT_EQ(monat.text, "Lohnsteuer im Monat");
                        EXPECT_EQ(monat.betrag, s[1].betrag) << wo();
                        if (!pauschal) {
                            EXPECT_EQ(s[2].betrag, Currency(RundeGanz(s[1].betrag * 108) / 100 - s[1].betrag)) << wo();
                        }
                    }
                }
                // The range reaches above the ceilings: with them the gross is capped, without them not.
                EXPECT_EQ(kappung, !ohne);
            }
}

TEST(Nachweis, TraceOnlyWhileHandedOver)
{
    Rechner r;
    MinNettoSpur spur;
    LohnsteuerSpur steuer;
    r.Verfolge(&spur, &steuer);
    const Currency mit = r.minNetto2008.Mindestnetto(1, true, false, 2000, 70);
    EXPECT_EQ(
        std::count_if(spur.abzuegeNach.begin(), spur.abzuegeNach.end(), [](const auto& a) { return a.has_value(); }),
        3);
    EXPECT_EQ(spur.ergebnis, mit);
    EXPECT_EQ(steuer.werte[static_cast<std::size_t>(LohnsteuerSpur::Wert::Jahreslohnsteuer)], Currency(3064));
    r.Verfolge(nullptr, nullptr);
    EXPECT_EQ(r.minNetto2008.Mindestnetto(1, true, false, 3000, 70), testing_support::money("1253.82"));
    EXPECT_EQ(
        std::count_if(spur.abzuegeNach.begin(), spur.abzuegeNach.end(), [](const auto& a) { return a.has_value(); }),
        3);
    EXPECT_EQ(spur.ergebnis, mit);
    EXPECT_EQ(steuer.werte[static_cast<std::size_t>(LohnsteuerSpur::Wert::Jahreslohnsteuer)], Currency(3064));
}

TEST(Nachweis, OrdinaryCell2004StepByStep)
{
    const Ergebnis r = berechne("2004", "2.000,00", "2.000,00");
    ASSERT_TRUE(r.ok());
    const Nachweis n = Erklaere(r, 2000, 1);
    std::vector<std::string> zeilen;
    for (const auto& z : n.schritte)
        zeilen.push_back(z.text + " " + numtext::formatMoney(z.betrag));
    EXPECT_EQ(zeilen, (std::vector<std::string>{"Bruttostufe 2.000,00", "Lohnsteuer 266,33", "Steuerzuschlag 8 % 21,31",
                                                "Solidaritätszuschlag 14,64", "Krankenversicherung 142,80",
                                                "Pflegeversicherung 17,00", "Rentenversicherung 195,00",
                                                "Arbeitslosenversicherung 65,00", "Abzüge 722,08", "Netto 1.277,92",
                                                "Mindestnettobetrag 894,54"}));
    const auto l = betraege(n.lohnsteuer);
    EXPECT_EQ(l.at("Jahresarbeitslohn"), 24000);
    EXPECT_EQ(l.at("Tabellenfreibeträge"), 956);
    EXPECT_EQ(l.at("Vorsorgepauschale"), 2001);
    EXPECT_EQ(l.at("zu versteuerndes Einkommen"), 21043);
    EXPECT_EQ(l.at("Jahreslohnsteuer"), 3196);
    EXPECT_EQ(l.at("Lohnsteuer im Monat"), testing_support::money("266.33"));
    EXPECT_EQ(l.at("Bemessungsgrundlage Solidaritätszuschlag"), 3196);
    EXPECT_EQ(n.titel, "Berechnungsnachweis StKl. 1/4, gerundet bis 2.000,00 (Entgelt bis 2.002,49): 2004, "
                       "Beitragsbemessungsgrenze, West, 70 %");
}

// Just above the threshold the three halves of the contributions round up each on its own.
TEST(Nachweis, ContributionsRoundedOneByOne)
{
    const Ergebnis r = berechne("2002", "330,00", "330,00");
    ASSERT_TRUE(r.ok());
    const auto s = betraege(Erklaere(r, 330, 1).schritte);
    EXPECT_EQ(s.at("Krankenversicherung"), testing_support::money("22.44"));
    EXPECT_EQ(s.at("Pflegeversicherung"), testing_support::money("2.81"));
    EXPECT_EQ(s.at("Rentenversicherung"), testing_support::money("31.52"));
    EXPECT_EQ(s.at("Arbeitslosenversicherung"), testing_support::money("10.73"));
    EXPECT_EQ(s.at("Abzüge"), testing_support::money("67.50"));
    EXPECT_EQ(s.at("Mindestnettobetrag"), testing_support::money("183.75"));
}

struct WageTaxCase {
    const char* jahr;
    std::vector<std::string> zeilen;
};

// The wage tax's own steps of each tariff year, class 1, 2.000,00 a month.
TEST(Nachweis, WageTaxStepsOfEachYear)
{
    const WageTaxCase faelle[] = {
        {"2002",
         {"Arbeitslohn im Monat 2.000,00", "Versorgungsfreibetrag im Monat 0,00",
          "Altersentlastungsbetrag im Monat 0,00", "Jahresarbeitslohn (36-Euro-Stufe) 23.976,00",
          "Tabellenfreibeträge 1.080,00", "Vorsorgepauschale 1.980,00", "zu versteuerndes Einkommen 20.916,00",
          "Jahreslohnsteuer 3.509,00", "Lohnsteuer im Monat 292,41",
          "Bemessungsgrundlage Solidaritätszuschlag 3.509,00"}},
        {"2004",
         {"Arbeitslohn im Monat 2.000,00", "Versorgungsfreibetrag im Monat 0,00",
          "Altersentlastungsbetrag im Monat 0,00", "Jahresarbeitslohn 24.000,00", "Tabellenfreibeträge 956,00",
          "Vorsorgepauschale 2.001,00", "zu versteuerndes Einkommen 21.043,00", "Jahreslohnsteuer 3.196,00",
          "Lohnsteuer im Monat 266,33", "Bemessungsgrundlage Solidaritätszuschlag 3.196,00"}},
        {"2005-2007",
         {"Arbeitslohn im Monat 2.000,00", "Versorgungsfreibetrag im Monat 0,00",
          "Altersentlastungsbetrag im Monat 0,00", "Jahresarbeitslohn 24.000,08", "Tabellenfreibeträge 956,00",
          "Vorsorgepauschale 2.001,00", "zu versteuerndes Einkommen 21.043,00", "Jahreslohnsteuer 3.137,00",
          "Lohnsteuer im Monat 261,41", "Bemessungsgrundlage Solidaritätszuschlag 3.137,00"}},
        {"2008-2010",
         {"Arbeitslohn im Monat 2.000,00", "Jahresarbeitslohn 24.000,00", "Versorgungsfreibetrag im Jahr 0,00",
          "Altersentlastungsbetrag im Jahr 0,00", "Tabellenfreibeträge 956,00", "Vorsorgepauschale 2.265,00",
          "zu versteuerndes Einkommen 20.779,00", "Jahreslohnsteuer 3.064,00", "Lohnsteuer im Monat 255,33",
          "Bemessungsgrundlage Solidaritätszuschlag 3.064,00"}},
    };
    for (const auto& f : faelle) {
        const Ergebnis r = berechne(f.jahr, "2.000,00", "2.000,00");
        ASSERT_TRUE(r.ok());
        std::vector<std::string> zeilen;
        for (const auto& z : Erklaere(r, 2000, 1).lohnsteuer)
            zeilen.push_back(z.text + " " + numtext::formatMoney(z.betrag));
        EXPECT_EQ(zeilen, f.zeilen) << f.jahr;
    }
}

TEST(Nachweis, ClassFourIsTheColumnOfClassOne)
{
    const Ergebnis r = berechne("2008-2010", "2.000,00", "2.100,00");
    ASSERT_TRUE(r.ok());
    const Nachweis eins = Erklaere(r, 2050, 1);
    const Nachweis vier = Erklaere(r, 2050, 4);
    EXPECT_EQ(NachweisText(eins), NachweisText(vier));
    EXPECT_EQ(eins.schritte.back().betrag, r.zeilen[10][2]);
}

TEST(Nachweis, RefusesWhatIsNoCellOfTheTable)
{
    const Ergebnis r = berechne("2008-2010", "2.000,00", "3.000,00");
    ASSERT_TRUE(r.ok());
    auto meldung = [](auto&& f) {
        try {
            f();
        } catch (const Error& e) {
            return std::string(e.what());
        }
        return std::string("kein Fehler");
    };
    EXPECT_EQ(meldung([&] { Erklaere(r, 2000, 0); }), "Die Steuerklasse 0 gibt es nicht (1 bis 6)");
    EXPECT_EQ(meldung([&] { Erklaere(r, 2000, 7); }), "Die Steuerklasse 7 gibt es nicht (1 bis 6)");
    EXPECT_EQ(meldung([&] { Erklaere(r, 1995, 1); }),
              "Der Betrag 1.995,00 ist keine Stufe der Tabelle (2.000,00 bis 3.000,00)");
    EXPECT_EQ(meldung([&] { Erklaere(r, 3005, 1); }),
              "Der Betrag 3.005,00 ist keine Stufe der Tabelle (2.000,00 bis 3.000,00)");
    EXPECT_EQ(meldung([&] { Erklaere(r, testing_support::money("2002.49"), 1); }),
              "Der Betrag 2.002,49 ist keine Stufe der Tabelle (2.000,00 bis 3.000,00)");

    Ergebnis ohneJahr = r;
    ohneJahr.eingaben.jahr = "2006";
    EXPECT_EQ(meldung([&] { Erklaere(ohneJahr, 2000, 1); }), "Zum Jahr '2006' gibt es keine Berechnung");
    const Ergebnis fehler = berechne("2008-2010", "abc", "3.000,00");
    ASSERT_FALSE(fehler.ok());
    EXPECT_EQ(meldung([&] { Erklaere(fehler, 2000, 1); }),
              "Zu einer fehlgeschlagenen Berechnung gibt es keinen Berechnungsnachweis");
}

TEST(Nachweis, TheInputsSufficeWithoutTheRows)
{
    Ergebnis r = berechne("2008-2010", "2.000,00", "3.000,00");
    ASSERT_TRUE(r.ok());
    const std::string mitZeilen = NachweisCsv(Erklaere(r, 2500, 3));
    r.zeilen.clear();
    EXPECT_EQ(NachweisCsv(Erklaere(r, 2500, 3)), mitZeilen);
}

TEST(Nachweis, PercentageAboveSeventyAndTheTitle)
{
    const Ergebnis r = berechne("2008-2010", "2.000,00", "2.000,00", true, false, "72,5");
    ASSERT_TRUE(r.ok());
    const Nachweis n = Erklaere(r, 2000, 1);
    EXPECT_EQ(n.schritte.back().betrag, testing_support::money("950.21"));
    EXPECT_NE(n.titel.find(", 72,5 %"), std::string::npos) << n.titel;
}

TEST(Nachweis, TextAndCsvForms)
{
    Nachweis n;
    n.titel = "Titel";
    n.schritte = {{"Bruttostufe", 2000}, {"Abzüge", testing_support::money("689.37")}};
    n.lohnsteuer = {{"Jahresarbeitslohn", 24000}};
    EXPECT_EQ(NachweisCsv(n), "Bruttostufe;2.000,00\nAbzüge;689,37\nJahresarbeitslohn;24.000,00\n");
    EXPECT_EQ(NachweisText(n), "Titel\n"
                               "\n"
                               "Bruttostufe         2.000,00\n"
                               "Abzüge                689,37\n"
                               "\n"
                               "Lohnsteuer im Einzelnen\n"
                               "Jahresarbeitslohn  24.000,00\n");
}

} // namespace
} // namespace zm
