// The monthly list: what the reader takes, what each line gets, and what is
// no list. The minimum net amounts are the start-up row of "Berechnen"
// (2.000,00: 917,44, 939,47, 1.078,70, 698,35, 675,96, as published with the
// program); the top-ups are worked out by hand from them.
#include "anwendung/Liste.h"
#include "errors/errors.h"
#include "numtext/numtext.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct Ergebnis {
    std::string aus;
    std::vector<zm::ListenMeldung> meldungen;
    zm::ListenBilanz bilanz;
};

// Runs the list `ein`, handed over in pieces of `stueck` bytes, with the
// window's start-up choices.
Ergebnis rechne(const std::string& ein, std::size_t stueck = 7, zm::Eingaben vorgaben = {})
{
    Ergebnis r;
    std::size_t pos = 0;
    r.bilanz = zm::BerechneListe(
        [&]() -> std::string_view {
            const std::string_view s = std::string_view(ein).substr(std::min(pos, ein.size()), stueck);
            pos += s.size();
            return s;
        },
        [&](std::string_view s) { r.aus.append(s); }, vorgaben,
        [&](const zm::ListenMeldung& m) { r.meldungen.push_back(m); });
    return r;
}

const std::string kKopfErgebnis = "gerundet bis;Mindestnettobetrag;Aufstockung 20 %;Aufstockung;Fehler";

TEST(Liste, EachLineGetsItsBracketAmountAndTopUp)
{
    const Ergebnis r = rechne("Personalnummer;Vollzeitbrutto;Steuerklasse;Regelarbeitsentgelt;Teilzeitnetto\n"
                              "1;2.000,00;1;1.000,00;700,00\n" // 20 %: 200,00; gap 217,44
                              "2;2000;3;1.000,03;1.000,00\n"   // 20 %: 200,006 -> 200,01; gap 78,70
                              "3;1.997,50;5;1.000,02;\n"       // first amount of the bracket; no top-up
                              "4;2.002,49;6;;600,00\n"         // last amount of the bracket
                              "5;2000;iv;1.000,00;800,00\n"    // IV as 1: 20 % 200,00 over a gap of 117,44
                              "6;2000;II;500,00;939,47\n");    // gap 0: 20 % is 100,00
    EXPECT_EQ(r.aus, "Personalnummer;Vollzeitbrutto;Steuerklasse;Regelarbeitsentgelt;Teilzeitnetto;" + kKopfErgebnis
                         + "\n"
                           "1;2.000,00;1;1.000,00;700,00;2.000,00;917,44;200,00;217,44;\n"
                           "2;2000;3;1.000,03;1.000,00;2.000,00;1.078,70;200,01;200,01;\n"
                           "3;1.997,50;5;1.000,02;;2.000,00;698,35;;;\n"
                           "4;2.002,49;6;;600,00;2.000,00;675,96;;;\n"
                           "5;2000;iv;1.000,00;800,00;2.000,00;917,44;200,00;200,00;\n"
                           "6;2000;II;500,00;939,47;2.000,00;939,47;100,00;100,00;\n");
    EXPECT_EQ(r.bilanz.personen, 6u);
    EXPECT_EQ(r.bilanz.fehlerhaft, 0u);
    EXPECT_TRUE(r.meldungen.empty());
}

// Bad values: the line keeps its columns, gets empty results and its message;
// every line is processed, and line numbers count empty lines.
TEST(Liste, BadLinesAreKeptMarkedAndCounted)
{
    const Ergebnis r = rechne("Vollzeitbrutto;Steuerklasse;Jahr;Prozent\n"
                              "2000;7;;\n"
                              "\n"
                              "abc;1;;\n"
                              ";1;;\n"
                              "2000;;;\n"
                              "0,50;1;;\n"
                              "1.000.002,50;1;;\n"
                              "2000;1;2009;\n"
                              "2000;1;;72,5\n"
                              "2000,001;1;;\n"
                              "-5;1;;\n"
                              "2000;1;;50\n");
    const std::vector<std::pair<std::size_t, std::string>> erwartet{
        {2, "Steuerklasse „7“ gibt es nicht (1 bis 6 oder I bis VI)"},
        {4, "Vollzeitbrutto „abc“ ist kein Betrag (z. B. 2.345,67)"},
        {5, "Vollzeitbrutto fehlt"},
        {6, "Steuerklasse fehlt"},
        {7, "Der Betrag 0,50 liegt außerhalb der Tabelle (2,50 bis 1.000.002,49)."},
        {8, "Der Betrag 1.000.002,50 liegt außerhalb der Tabelle (2,50 bis 1.000.002,49)."},
        {9, "Unbekanntes Jahr '2009': möglich sind 2008-2010, 2005-2007, 2004, 2003, 2002"},
        {10, "Aufstockung in Prozent: „72,5“ – nur ganze Zahlen"},
        {11, "Vollzeitbrutto „2000,001“ ist kein Betrag (z. B. 2.345,67)"},
        {12, "Vollzeitbrutto „-5“ ist kein Betrag (z. B. 2.345,67)"},
        {13, "Prozent: '50' wurde zu '70' korrigiert"},
    };
    ASSERT_EQ(r.meldungen.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(r.meldungen[i].zeile, erwartet[i].first);
        EXPECT_EQ(r.meldungen[i].text, erwartet[i].second);
        EXPECT_EQ(r.meldungen[i].fehler, i + 1 < erwartet.size());
    }
    EXPECT_EQ(r.bilanz.personen, 11u); // 12 lines, one of them empty
    EXPECT_EQ(r.bilanz.fehlerhaft, 10u);
    // Each line, empty results and its message; the raised percentage is computed.
    EXPECT_NE(r.aus.find("\n2000;7;;;;;;;Steuerklasse „7“ gibt es nicht (1 bis 6 oder I bis VI)\n"), std::string::npos);
    EXPECT_NE(r.aus.find("\n2000;1;;50;2.000,00;917,44;;;\n"), std::string::npos) << r.aus;
}

// What payroll programs and spreadsheets write: encodings, byte-order mark,
// separators, quoting, line ends, header variants.
TEST(Liste, ReadsWhatSpreadsheetsWrite)
{
    struct Fall {
        const char* name;
        std::string ein, aus;
    };
    const Fall faelle[] = {
        {"Utf8MitBomUndCrlf", "\xEF\xBB\xBFName;Vollzeitbrutto;Steuerklasse;Obergrenze\r\nMüller;2000;1;keine\r\n",
         "\xEF\xBB\xBFName;Vollzeitbrutto;Steuerklasse;Obergrenze;" + kKopfErgebnis
             + "\r\nMüller;2000;1;keine;2.000,00;917,44;;;\r\n"},
        {"Windows1252MitUmlautInDerWahl",
         "Name;Vollzeitbrutto;Steuerklasse;Obergrenze\nM\xFCller;2000;1;keine (BAT / TV\xF6"
         "D)\nX;2000;9;\n",
         "Name;Vollzeitbrutto;Steuerklasse;Obergrenze;" + kKopfErgebnis
             + "\nM\xFCller;2000;1;keine (BAT / TV\xF6"
               "D);2.000,00;917,44;;;\n"
               "X;2000;9;;;;;;Steuerklasse \x84"
               "9\x93 gibt es nicht (1 bis 6 oder I bis VI)\n"},
        {"TabulatorUndKopfInAndererFolgeUndSchreibung", " steuerKLASSE \tBemerkung\tVOLLZEITBRUTTO\n1\tja\t2.000,00\n",
         " steuerKLASSE \tBemerkung\tVOLLZEITBRUTTO\t"
             + std::string("gerundet bis\tMindestnettobetrag\tAufstockung 20 %\tAufstockung\tFehler")
             + "\n1\tja\t2.000,00\t2.000,00\t917,44\t\t\t\n"},
        {"AnfuehrungszeichenMitTrennerDoppeltemZeichenUndZeilenumbruch",
         "Notiz;Vollzeitbrutto;Steuerklasse\n\"a;b \"\"c\"\"\nzwei\";2000;1\n\"\";2000;x\n",
         "Notiz;Vollzeitbrutto;Steuerklasse;" + kKopfErgebnis
             + "\n\"a;b \"\"c\"\"\nzwei\";2000;1;2.000,00;917,44;;;\n;2000;x;;;;;Steuerklasse „x“ gibt es nicht (1 bis "
               "6 "
               "oder I bis VI)\n"},
        // A quote inside a field and a CR without LF are the field's own
        // characters; written back, such a field is quoted.
        {"AnfuehrungszeichenImFeldUndCrOhneLf",
         "Notiz;Vollzeitbrutto;Steuerklasse\n5\" Zoll;2000;1\na\rb;2000;1\nc;2000;1\n",
         "Notiz;Vollzeitbrutto;Steuerklasse;" + kKopfErgebnis
             + "\n\"5\"\" "
               "Zoll\";2000;1;2.000,00;917,44;;;\n\"a\rb\";2000;1;2.000,00;917,44;;;\nc;2000;1;2.000,00;917,44;;;\n"},
        {"LetzteZeileOhneZeilenende", "Vollzeitbrutto;Steuerklasse\n2000;I",
         "Vollzeitbrutto;Steuerklasse;" + kKopfErgebnis + "\n2000;I;2.000,00;917,44;;;\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const std::size_t stueck : {std::size_t(1), std::size_t(3), std::size_t(1) << 20})
            EXPECT_EQ(rechne(f.ein, stueck).aus, f.aus);
    }
    // The line break inside quotes counts: the bad line after it is line 4.
    const Ergebnis r = rechne(faelle[3].ein);
    ASSERT_EQ(r.meldungen.size(), 1u);
    EXPECT_EQ(r.meldungen[0].zeile, 4u);
}

TEST(Liste, AFileThatIsNoListGetsOneMessageAndNoOutput)
{
    const std::pair<std::string, std::string> faelle[] = {
        {"", "Das ist keine Liste: die Datei ist leer."},
        {"\n\r\n", "Das ist keine Liste: die Datei ist leer."},
        {std::string("Vollzeitbrutto;Steuerklasse\n\0\x01", 30), "Das ist keine Liste: die Datei enthält Binärdaten."},
        {"Brutto;Klasse\n2000;1\n",
         "Das ist keine Liste: die Kopfzeile nennt nicht die Spalten „Vollzeitbrutto“ und „Steuerklasse“."},
        {"2000;1\n", "Das ist keine Liste: die Kopfzeile nennt nicht die Spalten „Vollzeitbrutto“ und „Steuerklasse“."},
    };
    for (const auto& [ein, meldung] : faelle) {
        std::string aus;
        try {
            zm::BerechneListe(
                [&, fertig = false]() mutable -> std::string_view {
                    if (fertig)
                        return {};
                    fertig = true;
                    return ein;
                },
                [&](std::string_view s) { aus.append(s); }, {}, [](const zm::ListenMeldung&) {});
            ADD_FAILURE() << "no error for " << ein;
        } catch (const zm::ListError& e) {
            EXPECT_EQ(e.what(), meldung);
        }
        EXPECT_EQ(aus, "");
    }
}

// The line's own choices, else those given (the window's fields or the CLI's
// options); 2004 Ost without ceiling at 6.000,00 against the table of
// mindestnetto-cli --csv --jahr 2004 --rechtskreis Ost --obergrenze keine.
TEST(Liste, ALinesOwnChoicesOverrideTheGivenOnes)
{
    zm::Eingaben vorgaben;
    vorgaben.jahr = "2004";
    vorgaben.rechtskreis = "ost";
    vorgaben.begrenzung = "keine";
    zm::Eingaben tabelle = vorgaben;
    tabelle.von = tabelle.bis = "6.000,00";
    zm::Langformen(tabelle);
    const zm::Ergebnis t = zm::Berechne(tabelle);
    ASSERT_TRUE(t.ok());
    tabelle.jahr = "2008-2010";
    const zm::Ergebnis t2008 = zm::Berechne(tabelle);
    ASSERT_TRUE(t2008.ok());
    const Ergebnis r = rechne("Vollzeitbrutto;Steuerklasse;Jahr\n6000;3;\n6000;3;2008-2010\n", 5, vorgaben);
    std::string z1, z2;
    zm::numtext::appendMoney(z1, t.zeilen[0][4]);
    zm::numtext::appendMoney(z2, t2008.zeilen[0][4]);
    EXPECT_EQ(r.aus, "Vollzeitbrutto;Steuerklasse;Jahr;" + kKopfErgebnis + "\n6000;3;;6.000,00;" + z1
                         + ";;;\n6000;3;2008-2010;6.000,00;" + z2 + ";;;\n");
    EXPECT_NE(z1, z2);
}

// The view holds what the CSV says, in UTF-8, with what a breakdown needs:
// a Windows-1252 list whose second line is bad and whose third is raised to 70.
TEST(Liste, TheViewHoldsTheResultAndExplainsEachGoodLine)
{
    const std::string ein = "Name;Vollzeitbrutto;Steuerklasse;Prozent\r\n"
                            "J\xFCrgen;2000;3;\r\n"
                            "X;2000;7;\r\n"
                            "\r\n"
                            "Y;2000;1;50\r\n";
    const zm::ListenAnsicht a = zm::LiesListe(ein, {});
    EXPECT_EQ(a.titel, (std::vector<std::string>{"Name", "Vollzeitbrutto", "Steuerklasse", "Prozent", "gerundet bis",
                                                 "Mindestnettobetrag", "Aufstockung 20 %", "Aufstockung", "Fehler"}));
    ASSERT_EQ(a.zeilen.size(), 3u);
    EXPECT_EQ(a.zeilen[0].felder, (std::vector<std::string>{"Jürgen", "2000", "3", ""}));
    EXPECT_EQ(a.zeilen[0].werte, (std::array<std::string, 4>{"2.000,00", "1.078,70", "", ""}));
    EXPECT_EQ(a.zeilen[1].zeile, 3u);
    EXPECT_EQ(a.zeilen[1].fehler, "Steuerklasse „7“ gibt es nicht (1 bis 6 oder I bis VI)");
    EXPECT_EQ(a.zeilen[1].werte, (std::array<std::string, 4>{}));
    EXPECT_EQ(a.zeilen[2].zeile, 5u);
    EXPECT_EQ(a.zeilen[2].korrektur, "Prozent: '50' wurde zu '70' korrigiert");
    EXPECT_EQ(a.bilanz.personen, 3u);
    EXPECT_EQ(a.bilanz.fehlerhaft, 1u);
    EXPECT_EQ(a.korrigiert, 1u);
    // The bytes of "Als CSV speichern" are those of the streaming run.
    EXPECT_EQ(zm::ListenErgebnis(ein, {}), rechne(ein).aus);

    const zm::Nachweis n = zm::ErklaereZeile(a.zeilen[0]);
    EXPECT_EQ(n.schritte.back().text, "Mindestnettobetrag");
    EXPECT_EQ(zm::numtext::formatMoney(n.schritte.back().betrag), "1.078,70");
    EXPECT_NE(n.titel.find("StKl. 3, gerundet bis 2.000,00"), std::string::npos) << n.titel;
    EXPECT_EQ(zm::numtext::formatMoney(zm::ErklaereZeile(a.zeilen[2]).schritte.back().betrag), "917,44");
    EXPECT_THROW(zm::ErklaereZeile(a.zeilen[1]), zm::Error);
}

// What a view says and the name it offers (expected texts written by hand).
TEST(Liste, TheViewsStatusAndFileName)
{
    zm::ListenAnsicht a;
    a.bilanz = {8, 3};
    a.korrigiert = 1;
    EXPECT_EQ(zm::MeldungListe(a), "Liste berechnet: 8 Personen, 3 fehlerhaft, 1 korrigiert");
    a.bilanz = {1, 0};
    a.korrigiert = 0;
    EXPECT_EQ(zm::MeldungListe(a), "Liste berechnet: 1 Person, 0 fehlerhaft, 0 korrigiert");

    const std::pair<std::string_view, std::string_view> namen[] = {
        {"beispiel-liste.csv", "beispiel-liste-ergebnis.csv"},
        {"C:\\Lohn\\März 2024.txt", "März 2024-ergebnis.csv"},
        {"/home/a/liste.2024.csv", "liste.2024-ergebnis.csv"},
        {"ohne-endung", "ohne-endung-ergebnis.csv"},
        {".versteckt", ".versteckt-ergebnis.csv"},
        {"", "Liste-ergebnis.csv"},
        {"ordner/", "Liste-ergebnis.csv"},
    };
    for (const auto& [liste, erwartet] : namen)
        EXPECT_EQ(zm::ListenDateiname(liste, "csv"), erwartet) << liste;
    EXPECT_EQ(zm::ListenDateiname("beispiel-liste.csv", "pdf"), "beispiel-liste-ergebnis.pdf");
}

} // namespace
