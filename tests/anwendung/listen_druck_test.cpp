// The printed list on a recording surface, which measures 18 units a
// character and 36 a line at the font height 36 (scaled for other heights).
// Page counts and row heights below are worked out by hand from these
// measures and the frame of the table's print (rows from 150 units below the
// top, 300 units of the page's height for title, title row and footer).
#include "anwendung/ListenDruck.h"
#include "errors/errors.h"
#include "print/ProtokollFlaeche.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zm {
namespace {

using Op = ProtokollFlaeche::Op;

// `personen` good lines, then, where asked, a line with the tax class 7.
std::string Liste(int personen, bool schlechteZeile)
{
    std::string csv = "Personalnummer;Vollzeitbrutto;Steuerklasse\n";
    for (int i = 0; i < personen; ++i)
        csv += std::to_string(100 + i) + ";2.000,00;1\n";
    if (schlechteZeile)
        csv += "999;2.000,00;7\n";
    return csv;
}

const std::string kMeldung = "Steuerklasse „7“ gibt es nicht (1 bis 6 oder I bis VI)";
const std::vector<std::string> kTitelZeile{"Zeile",        "Personalnummer",     "Vollzeitbrutto",   "Steuerklasse",
                                           "gerundet bis", "Mindestnettobetrag", "Aufstockung 20 %", "Aufstockung",
                                           "Fehler"};

// The calls of each page, split at NewPage.
std::vector<std::vector<ProtokollFlaeche::Call>> Seiten(const ProtokollFlaeche& s)
{
    std::vector<std::vector<ProtokollFlaeche::Call>> seiten(1);
    for (const auto& c : s.calls())
        if (c.op == Op::NeueSeite)
            seiten.emplace_back();
        else
            seiten.back().push_back(c);
    return seiten;
}

struct Druck {
    ProtokollFlaeche surface;
    std::vector<std::string> status;
    bool fertig = false;
};

Druck Drucke(const std::string& csv, int breiteMm, int hoeheMm, const Eingaben& vorgaben = {},
             const DruckWeiter& weiter = {})
{
    Druck d{ProtokollFlaeche(breiteMm, hoeheMm), {}, false};
    const ListenAnsicht liste = LiesListe(csv, vorgaben);
    d.fertig = DruckeListe(
        d.surface, liste, vorgaben, [&](const std::string& s) { d.status.push_back(s); }, weiter);
    return d;
}

TEST(ListenDruck, TitleNamesTheChoicesOfTheList)
{
    EXPECT_EQ(ListenTitel({}), "Mindestnettoliste in Euro, Vorgaben: 2008-2010 / Begrenzung auf BBG West / "
                               "Aufstockung 70 %");
    Eingaben e;
    e.jahr = "2004";
    e.begrenzung = "keine";
    e.rechtskreis = "ost";
    e.prozent = "80";
    EXPECT_EQ(ListenTitel(e), "Mindestnettoliste in Euro, Vorgaben: 2004 / keine Begrenzung auf BBG / "
                              "Rechtskreis Ost / Aufstockung 80 %");
}

// A page wide enough for the font 36 in portrait: rows 76 units high, 32 on a
// page of 277 mm ((2770 - 300) / 76); 100 lines and a bad one are 4 pages.
TEST(ListenDruck, EveryLineOncePagesRepeatTheTitleRowAndNameTheirCount)
{
    const Druck d = Drucke(Liste(100, true), 400, 277);
    ASSERT_TRUE(d.fertig);
    EXPECT_EQ(d.surface.count(Op::Quer), 0);
    const auto seiten = Seiten(d.surface);
    ASSERT_EQ(seiten.size(), 4u);
    std::vector<std::string> nummern;
    for (std::size_t p = 0; p < seiten.size(); ++p) {
        SCOPED_TRACE(p + 1);
        std::vector<std::string> texte, titelZeile, spalteEins;
        const int links
            = std::find_if(seiten[p].begin(), seiten[p].end(), [](const auto& c) { return c.op == Op::Text; })->x;
        for (const auto& c : seiten[p]) {
            if (c.op == Op::Text)
                texte.push_back(c.text);
            if (c.op == Op::BeschnittenerText && c.y == -170)
                titelZeile.push_back(c.text);
            // The line numbers stand right in the first column.
            if (c.op == Op::BeschnittenerText && c.y < -170 && c.rect.x1 == links)
                spalteEins.push_back(c.text);
        }
        ASSERT_EQ(texte.size(), 2u);
        EXPECT_EQ(texte[0], ListenTitel({}));
        EXPECT_TRUE(texte[1].ends_with(" -  Seite " + std::to_string(p + 1) + " von 4")) << texte[1];
        EXPECT_EQ(titelZeile, kTitelZeile);
        EXPECT_EQ(spalteEins.size(), p < 3 ? 32u : 5u);
        nummern.insert(nummern.end(), spalteEins.begin(), spalteEins.end());
    }
    // Lines 2 to 102 of the file, each once, in order.
    ASSERT_EQ(nummern.size(), 101u);
    for (std::size_t i = 0; i < nummern.size(); ++i)
        EXPECT_EQ(nummern[i], std::to_string(i + 2));
    EXPECT_EQ(d.status.front(), "Drucke Seite 1 von 4");
    EXPECT_EQ(d.status[3], "Drucke Seite 4 von 4");
    EXPECT_EQ(d.status.back(), kAttribution);
    EXPECT_EQ(d.surface.count(Op::Beende), 1);
}

TEST(ListenDruck, ABadLineShowsItsMessageInItsRow)
{
    const Druck d = Drucke(Liste(1, true), 400, 277);
    const auto texte = d.surface.calls(Op::BeschnittenerText);
    const auto nummer = std::find_if(texte.begin(), texte.end(), [](const auto& c) { return c.text == "3"; });
    ASSERT_NE(nummer, texte.end());
    const auto meldung = std::find_if(texte.begin(), texte.end(), [](const auto& c) { return c.text == kMeldung; });
    ASSERT_NE(meldung, texte.end());
    EXPECT_EQ(meldung->y, nummer->y);
    // The good line before it has no message and its amounts.
    EXPECT_EQ(std::count_if(texte.begin(), texte.end(), [](const auto& c) { return c.text == "2.000,00"; }), 3);
}

// On a page of 190 by 277 mm the nine columns beside a message column of 400
// units need more than its width at every font (1544 + 400 at the smallest),
// so the page turns; the message needs 1050 units at the font 36 and wraps
// inside what is left to it, its row a line higher for each further line.
TEST(ListenDruck, ALongMessageWrapsInsideItsColumn)
{
    const Druck d = Drucke(Liste(1, true), 190, 277);
    const auto texte = d.surface.calls(Op::BeschnittenerText);
    std::vector<ProtokollFlaeche::Call> teile;
    for (const auto& c : texte)
        if (c.y < -170 && c.rect.x2 == texte[8].rect.x2) // the last column
            teile.push_back(c);
    ASSERT_GE(teile.size(), 2u);
    std::string zusammen;
    for (const auto& t : teile) {
        zusammen += (zusammen.empty() ? "" : " ") + t.text;
        EXPECT_LE(
            t.x + ProtokollFlaeche::codePoints(t.text) * 18 * d.surface.calls(Op::Schriftgroesse).back().value / 36,
            t.rect.x2);
        EXPECT_GE(t.y - d.surface.calls(Op::Schriftgroesse).back().value, t.rect.y2);
    }
    EXPECT_EQ(zusammen, kMeldung);
    EXPECT_EQ(d.surface.count(Op::Quer), 1);
    for (const auto& r : d.surface.calls(Op::Rahmen))
        EXPECT_LE(r.rect.x2, 2770);
    const auto rahmen = d.surface.calls(Op::Rahmen);
    EXPECT_EQ(rahmen.back().rect.y1 - rahmen.back().rect.y2, 76 + 36 * (static_cast<int>(teile.size()) - 1));
}

// Eight own columns fit no portrait page of 190 mm even at the smallest font
// (2224 units there), but a turned one of 277 mm in a larger font. Thirty fit
// no page at all: the widest columns give up width and clip their texts, and
// every column is printed. Three hundred would leave each too little.
TEST(ListenDruck, WideListsTurnTheirPageThenClipTheirColumns)
{
    const auto breit = [](int spalten) {
        std::string kopf = "Vollzeitbrutto;Steuerklasse", zeile = "2.000,00;1";
        for (int i = 0; i < spalten - 2; ++i) {
            kopf += ";Spalte " + std::to_string(i);
            zeile += ";Wert " + std::to_string(i);
        }
        return kopf + "\n" + zeile + "\n";
    };
    for (const int spalten : {8, 30}) {
        SCOPED_TRACE(spalten);
        const Druck d = Drucke(breit(spalten), 190, 277);
        EXPECT_EQ(d.surface.count(Op::Quer), 1);
        const int schrift = d.surface.calls(Op::Schriftgroesse).back().value;
        int rechts = 0;
        for (const auto& r : d.surface.calls(Op::Rahmen))
            rechts = std::max(rechts, r.rect.x2);
        EXPECT_GT(rechts, 1900);
        EXPECT_LE(rechts, 2770);
        int titel = 0, abgeschnitten = 0;
        for (const auto& c : d.surface.calls(Op::BeschnittenerText)) {
            titel += c.y == -170;
            abgeschnitten += c.x + ProtokollFlaeche::codePoints(c.text) * 18 * schrift / 36 > c.rect.x2;
        }
        EXPECT_EQ(titel, spalten + 6);
        if (spalten == 8) {
            EXPECT_GT(schrift, kKleinsteSchriftgroesse);
            EXPECT_EQ(abgeschnitten, 0);
        } else {
            EXPECT_EQ(schrift, kKleinsteSchriftgroesse);
            EXPECT_GT(abgeschnitten, 0);
        }
    }
    try {
        Drucke(breit(300), 190, 277);
        FAIL() << "kein PrinterError";
    } catch (const PrinterError& e) {
        EXPECT_EQ(e.kind(), PrinterError::Kind::ListeZuBreit);
    }
}

TEST(ListenDruck, StoppedBeforeAPageAbortsTheDocument)
{
    const Druck d = Drucke(Liste(100, false), 400, 277, {}, [](int seite, int) { return seite < 2; });
    EXPECT_FALSE(d.fertig);
    EXPECT_EQ(d.surface.count(Op::Verwirf), 1);
    EXPECT_EQ(d.surface.count(Op::Beende), 0);
    EXPECT_EQ(d.status.back(), kAttribution);
}

} // namespace
} // namespace zm
