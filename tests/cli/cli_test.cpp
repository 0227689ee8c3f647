// Runs the real mindestnetto-cli as a user would.
#include "support/prozess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#ifndef _WIN32
#include "support/dateifaelle.h"

#include <fcntl.h>
#include <locale.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zm::testing_support::Lauf;
using zm::testing_support::liesDatei;

// Runs the CLI with `args` (under the tests' emulator, if any). Elsewhere than
// on Windows `stdoutFd` replaces its output file (the run's `out` stays empty
// then) and `umgebung` its environment.
#ifdef _WIN32
Lauf starte(std::vector<std::string> args)
#else
Lauf starte(std::vector<std::string> args, int stdoutFd = -1, char** umgebung = environ)
#endif
{
#ifdef _WIN32
    args.insert(args.begin(), zm::testing_support::nebenDemTest(MN_CLI).string());
    return zm::testing_support::starteProgramm(args);
#else
    args.insert(args.begin(), MN_CLI);
    const auto starter = zm::testing_support::woerter(MN_STARTER);
    args.insert(args.begin(), starter.begin(), starter.end());
    return zm::testing_support::starteProgramm(args, stdoutFd, umgebung);
#endif
}

std::vector<std::string> zeilen(const std::string& text)
{
    std::vector<std::string> z;
    std::istringstream s(text);
    for (std::string line; std::getline(s, line);)
        z.push_back(line);
    return z;
}

TEST(Cli, CsvOfTheStartUpInputs)
{
    const Lauf l = starte({"--csv"});
    ASSERT_EQ(l.status, 0) << l.err;
    const auto z = zeilen(l.out);
    ASSERT_EQ(z.size(), 202u);
    EXPECT_EQ(z[0], "Entgelt bis;gerundet bis;StKl. 1/4;StKl. 2;StKl. 3;StKl. 5;StKl. 6");
    EXPECT_EQ(z[1], "2.002,49;2.000,00;917,44;939,47;1.078,70;698,35;675,96");
    EXPECT_EQ(z[201].substr(0, 18), "3.002,49;3.000,00;");
    EXPECT_EQ(l.err, "");
}

TEST(Cli, TextTableAlignsUnderTheTitles)
{
    const Lauf l = starte({"--von", "2.000,00", "--bis", "2.005,00"});
    ASSERT_EQ(l.status, 0) << l.err;
    const auto z = zeilen(l.out);
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0], "Entgelt bis  gerundet bis  StKl. 1/4  StKl. 2   StKl. 3  StKl. 5  StKl. 6");
    EXPECT_EQ(z[1], "   2.002,49      2.000,00     917,44   939,47  1.078,70   698,35   675,96");
}

TEST(Cli, UnparsableTextExitsWithStatus2)
{
    const Lauf l = starte({"--von", "abc"});
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.out, "");
    EXPECT_EQ(l.err, "'abc' ist kein gültiger Gleitkommawert\n");
}

TEST(Cli, CorrectionsGoToStderrOneLineEach)
{
    const Lauf l = starte({"--csv", "--von", "2.003,00", "--bis", "2.001,00", "--prozent", "69"});
    ASSERT_EQ(l.status, 0);
    EXPECT_EQ(l.err, "Bis: '2.001,00' wurde zu '2.003,00' korrigiert\nProzent: '69' wurde zu '70' korrigiert\n");
    EXPECT_EQ(zeilen(l.out).size(), 2u);
}

TEST(Cli, EmptyPercentageReportsTheCorrectionsMadeBefore)
{
    // Leaving the fields puts "0" up to their limits, then Bis follows Von.
    const Lauf l = starte({"--von", "0", "--bis", "0", "--prozent", ""});
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.out, "");
    EXPECT_EQ(l.err, "Von: '0' wurde zu '1,00' korrigiert\nBis: '0' wurde zu '0,00' korrigiert\n"
                     "Bis: '0,00' wurde zu '1,00' korrigiert\n'' ist kein gültiger Gleitkommawert\n");
}

TEST(Cli, HugePercentageIsAnArithmeticErrorNotACrash)
{
    const Lauf l = starte({"--prozent", "900000000000000", "--von", "5.000,00", "--bis", "5.000,00"});
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.out, "");
    EXPECT_EQ(l.err, "Aufstockung in Prozent: „900000000000000“ – das Ergebnis ist zu groß für den Geldtyp "
                     "(Ungültige Gleitkommaoperation)\n");
}

struct JahrFall {
    std::vector<std::string> args;
    std::string zeile; // the one data row
};

TEST(Cli, EveryYearSetComputesItsRow)
{
    const JahrFall faelle[] = {
        {{"--jahr", "2002", "--von", "2.000,00", "--bis", "2.000,00"},
         "2.002,49;2.000,00;881,38;926,08;1.063,93;648,00;617,54"},
        {{"--jahr", "2005-2007", "--von", "3.000,00", "--bis", "3.000,00"},
         "3.002,49;3.000,00;1.244,71;1.271,17;1.459,49;943,77;920,02"},
        {{"--jahr", "2004", "--rechtskreis", "Ost", "--obergrenze", "keine (BAT / TVöD)", "--von", "6.000,00", "--bis",
          "6.000,00"},
         "6.002,49;6.000,00;2.137,67;2.176,68;2.661,65;1.730,69;1.703,28"},
    };
    for (const auto& f : faelle) {
        auto args = f.args;
        args.insert(args.begin(), "--csv");
        const Lauf l = starte(args);
        ASSERT_EQ(l.status, 0) << l.err;
        const auto z = zeilen(l.out);
        ASSERT_EQ(z.size(), 2u);
        EXPECT_EQ(z[1], f.zeile) << f.args[1];
    }
}

struct Unbekannt {
    std::vector<std::string> args;
    std::string meldung;
};

TEST(Cli, TextsThatAreNoItemExitWith64AndNameTheItems)
{
    const Unbekannt faelle[] = {
        {{"--jahr", "2009"}, "Unbekanntes Jahr '2009': möglich sind 2008-2010, 2005-2007, 2004, 2003, 2002\n"},
        {{"--jahr", "2006"}, "Unbekanntes Jahr '2006': möglich sind 2008-2010, 2005-2007, 2004, 2003, 2002\n"},
        {{"--rechtskreis", "Westen"}, "Unbekannter Rechtskreis 'Westen': möglich sind West, Ost\n"},
        {{"--obergrenze", "kein"},
         "Unbekannte Obergrenze 'kein': möglich sind Beitragsbemessungsgrenze, keine (BAT / TVöD)\n"},
    };
    for (const auto& f : faelle) {
        auto args = f.args;
        args.insert(args.begin(), "--csv");
        const Lauf l = starte(args);
        EXPECT_EQ(l.status, 64) << f.args[1];
        EXPECT_EQ(l.out, "");
        EXPECT_EQ(l.err, f.meldung);
    }
}

TEST(Cli, ShortFormsMeanTheirItems)
{
    const std::vector<std::string> bereich{"--csv", "--von", "6.000,00", "--bis", "6.010,00", "--jahr", "2004"};
    auto mit = [&](std::vector<std::string> args) {
        args.insert(args.begin(), bereich.begin(), bereich.end());
        return starte(args);
    };
    const Lauf lang = mit({"--rechtskreis", "Ost", "--obergrenze", "keine (BAT / TVöD)"});
    ASSERT_EQ(lang.status, 0) << lang.err;
    const Lauf kurz = mit({"--rechtskreis", "ost", "--obergrenze", "keine"});
    EXPECT_EQ(kurz.status, 0);
    EXPECT_EQ(kurz.out, lang.out);
    EXPECT_EQ(kurz.err, "");
    const Lauf west = mit({"--rechtskreis", "WEST", "--obergrenze", "bbg"});
    EXPECT_EQ(west.out, mit({"--rechtskreis", "West", "--obergrenze", "Beitragsbemessungsgrenze"}).out);
    EXPECT_NE(west.out, lang.out);
}

// The whole range takes half a minute under the sanitizers; there the top of it shows the same.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kVon = "999.000,00";
constexpr std::size_t kZeilenBisGrenze = 202;
#else
constexpr const char* kVon = "1,00";
constexpr std::size_t kZeilenBisGrenze = 200001;
#endif

TEST(Cli, GrossRangeFollowsTheFieldsOfTheWindow)
{
    const Lauf gekappt = starte({"--von", kVon, "--bis", "2.000.000,00", "--csv"});
    ASSERT_EQ(gekappt.status, 0) << gekappt.err;
    EXPECT_EQ(gekappt.err, "Bis: '2.000.000,00' wurde zu '1.000.000,00' korrigiert\n");
    const Lauf grenze = starte({"--von", kVon, "--bis", "1.000.000,00", "--csv"});
    ASSERT_EQ(grenze.status, 0);
    EXPECT_EQ(grenze.err, "");
    EXPECT_EQ(zeilen(gekappt.out).size(), kZeilenBisGrenze);
    EXPECT_TRUE(gekappt.out == grenze.out);

    const Lauf formatiert = starte({"--csv", "--von", "2000", "--bis", "2005"});
    EXPECT_EQ(formatiert.err,
              "Von: '2000' wurde zu '2.000,00' korrigiert\nBis: '2005' wurde zu '2.005,00' korrigiert\n");
    EXPECT_EQ(zeilen(formatiert.out).size(), 3u);
}

TEST(Cli, TextsTheFieldsNeverTakeExitWith2)
{
    const std::vector<std::vector<std::string>> faelle{
        {"--von", "-100"}, {"--bis", "-5"}, {"--von", "1e3"}, {"--bis", "3.000,00 "}};
    for (const auto& args : faelle) {
        const Lauf l = starte(args);
        EXPECT_EQ(l.status, 2) << args[1];
        EXPECT_EQ(l.out, "");
        EXPECT_EQ(l.err, "'" + args[1] + "' ist kein gültiger Gleitkommawert\n");
    }
}

// Write failures and locales as a POSIX system gives them.
#ifndef _WIN32

TEST(Cli, FullDiskEndsWithAMessageNotWithSuccess)
{
    const int voll = open("/dev/full", O_WRONLY);
    ASSERT_GE(voll, 0);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--csv"}, {}, {"--help"}}) {
        const Lauf l = starte(args, voll);
        EXPECT_EQ(l.status, 74);
        EXPECT_EQ(l.err, "Die Ausgabe konnte nicht vollständig geschrieben werden: kein Speicherplatz mehr frei\n");
    }
    close(voll);
}

TEST(Cli, ClosedPipeEndsWithAMessage)
{
    int rohr[2];
    ASSERT_EQ(pipe(rohr), 0);
    close(rohr[0]); // nobody reads
    // More than a pipe holds: 4000 rows.
    const Lauf l = starte({"--csv", "--jahr", "2005-2007", "--von", "1,00", "--bis", "20.000,00"}, rohr[1]);
    close(rohr[1]);
    EXPECT_EQ(l.status, 74);
    EXPECT_EQ(l.err, "Die Ausgabe konnte nicht vollständig geschrieben werden: der Empfänger hat sie vorzeitig "
                     "geschlossen\n");
}

TEST(Cli, GermanLocaleGivesTheSameBytes)
{
    const locale_t da = newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr);
    ASSERT_NE(da, nullptr) << "de_DE.UTF-8 fehlt: der Build erzeugt es mit localedef (Paket locales)";
    freelocale(da);
    std::string c = "LC_ALL=C";
    std::string de = "LC_ALL=de_DE.UTF-8";
    // The CLI finds the tests' own German locale where the test found it.
    const char* locpath = getenv("LOCPATH");
    std::string pfad = locpath ? std::string("LOCPATH=") + locpath : std::string();
    // glibc keeps the search path it builds from LOCPATH for the life of the
    // process, which the sanitizer build's leak check would count.
    std::string lecks = "ASAN_OPTIONS=detect_leaks=0";
    char* nurC[] = {c.data(), lecks.data(), locpath ? pfad.data() : nullptr, nullptr};
    char* deutsch[] = {de.data(), lecks.data(), locpath ? pfad.data() : nullptr, nullptr};
    const std::vector<std::string> args{"--von", "1,00", "--bis", "3.000,00", "--jahr", "2002"};
    for (const bool csv : {true, false}) {
        auto a = args;
        if (csv)
            a.push_back("--csv");
        const Lauf l1 = starte(a, -1, nurC);
        const Lauf l2 = starte(a, -1, deutsch);
        ASSERT_EQ(l1.status, 0);
        EXPECT_EQ(l2.status, 0);
        EXPECT_TRUE(l1.out == l2.out);
        EXPECT_EQ(l1.err, l2.err);
        EXPECT_EQ(l2.err.find("Locale"), std::string::npos) << l2.err;
    }
}

#endif

TEST(Cli, HelpIsGermanAndUsageErrorsAreRefused)
{
    const Lauf h = starte({"--help"});
    EXPECT_EQ(h.status, 0);
    EXPECT_NE(h.out.find("Aufstockung in Prozent"), std::string::npos);
    EXPECT_NE(h.out.find("--obergrenze"), std::string::npos);
    EXPECT_NE(h.out.find("\nOptionen:\n"), std::string::npos) << h.out;
    for (const char* englisch : {"Options", "OPTIONS", "Usage", "REQUIRED"})
        EXPECT_EQ(h.out.find(englisch), std::string::npos) << englisch << "\n" << h.out;
    const Lauf u = starte({"--gibtsnicht"});
    EXPECT_EQ(u.status, 64);
    EXPECT_NE(u.err.find("Unbekanntes Argument"), std::string::npos);
    const Lauf v = starte({"--von"});
    EXPECT_EQ(v.status, 64);
}

TEST(Cli, NachweisAsCsvOfTheStartUpInputs)
{
    const Lauf l = starte({"--nachweis", "1", "--csv"});
    ASSERT_EQ(l.status, 0) << l.err;
    EXPECT_EQ(l.err, "");
    const auto z = zeilen(l.out);
    for (const char* erwartet :
         {"Bruttostufe;2.000,00", "Lohnsteuer;255,33", "Solidaritätszuschlag;14,04", "Sozialversicherung 21 %;420,00",
          "Abzüge;689,37", "Netto;1.310,63", "Mindestnettobetrag;917,44"})
        EXPECT_NE(std::find(z.begin(), z.end(), erwartet), z.end()) << erwartet << "\n" << l.out;
    for (const auto& zeile : z)
        EXPECT_EQ(std::count(zeile.begin(), zeile.end(), ';'), 1) << zeile;
}

TEST(Cli, NachweisAsTextForTheBracketOfVon)
{
    const Lauf l = starte({"--nachweis", "4", "--jahr", "2004", "--von", "2.000,00", "--bis", "2.100,00"});
    ASSERT_EQ(l.status, 0) << l.err;
    const auto z = zeilen(l.out);
    ASSERT_GT(z.size(), 12u);
    EXPECT_EQ(z[0], "Berechnungsnachweis StKl. 1/4, gerundet bis 2.000,00 (Entgelt bis 2.002,49): 2004, "
                    "Beitragsbemessungsgrenze, West, 70 %");
    EXPECT_EQ(z[2], "Bruttostufe                                2.000,00");
    EXPECT_EQ(z[4], "Steuerzuschlag 8 %                            21,31");
    EXPECT_EQ(z[12], "Mindestnettobetrag                           894,54");
}

TEST(Cli, NachweisRefusesOtherClasses)
{
    for (const char* klasse : {"0", "7", "1,0", "eins", "", "11"}) {
        const Lauf l = starte({"--nachweis", klasse});
        EXPECT_EQ(l.status, 64) << klasse;
        EXPECT_EQ(l.out, "");
        EXPECT_EQ(l.err,
                  std::string("Ungültige Steuerklasse '") + klasse + "' für --nachweis (1, 2, 3, 4, 5 oder 6)\n");
    }
}

TEST(Cli, NachweisOfAnUnknownYearIsRefusedLikeTheTable)
{
    const Lauf l = starte({"--nachweis", "1", "--jahr", "2006"});
    EXPECT_EQ(l.status, 64);
    EXPECT_EQ(l.out, "");
    EXPECT_NE(l.err.find("'2006'"), std::string::npos) << l.err;
}

TEST(Cli, PdfGoesWithNeitherCsvNorNachweis)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--csv", "--pdf", "/tmp/mn-cli-beides.pdf"},
          std::vector<std::string>{"--nachweis", "1", "--pdf", "/tmp/mn-cli-beides.pdf"}}) {
        const Lauf l = starte(args);
        EXPECT_EQ(l.status, 64);
        EXPECT_EQ(l.out, "");
        EXPECT_EQ(l.err,
                  "--pdf geht nicht zusammen mit --csv oder --nachweis. Aufruf siehe: mindestnetto-cli --help\n");
        EXPECT_EQ(liesDatei("/tmp/mn-cli-beides.pdf"), "");
    }
}

TEST(Cli, PdfGoesIntoTheFileAndNothingToStdout)
{
    // A folder of its own beside the test, a relative name every platform
    // and emulator maps alike.
    const std::string ordner = "mn-cli-pdf-" + std::to_string(std::random_device{}());
    ASSERT_TRUE(std::filesystem::create_directory(ordner));
    const std::string datei = ordner + "/t.pdf";
    const Lauf l = starte({"--pdf", datei});
    EXPECT_EQ(l.status, 0) << l.err;
    EXPECT_EQ(l.out, "");
    EXPECT_EQ(liesDatei(datei).substr(0, 5), "%PDF-");
    std::remove(datei.c_str());

    // Bad input writes no file.
    const Lauf falsch = starte({"--von", "abc", "--pdf", datei});
    EXPECT_EQ(falsch.status, 2);
    EXPECT_EQ(liesDatei(datei), "");
    std::filesystem::remove_all(ordner);
}

TEST(Cli, PdfIntoAMissingFolderSaysSoAndExitsWithStatus74)
{
    const Lauf l = starte({"--pdf", "/tmp/mn-cli-gibt-es-nicht/t.pdf"});
    EXPECT_EQ(l.status, 74);
    EXPECT_EQ(l.out, "");
#ifdef _WIN32
    // Windows names the folder with its drive and its own separators.
    EXPECT_EQ(l.err.rfind("Die Datei „/tmp/mn-cli-gibt-es-nicht/t.pdf“ kann nicht geschrieben werden: den Ordner „", 0),
              0u)
        << l.err;
    EXPECT_NE(l.err.find("mn-cli-gibt-es-nicht“ gibt es nicht.\n"), std::string::npos) << l.err;
#else
    EXPECT_EQ(l.err, "Die Datei „/tmp/mn-cli-gibt-es-nicht/t.pdf“ kann nicht geschrieben werden: den Ordner "
                     "„/tmp/mn-cli-gibt-es-nicht“ gibt es nicht.\n");
#endif
}

// What the window's percentage field lets through its keys: digits. A comma
// or an exponent is refused, not read as something else.
TEST(Cli, PercentageTakesDigitsOnly)
{
    for (const char* prozent : {"72,5", "1e3", "1e9", "-80", "80 ", "abc"}) {
        SCOPED_TRACE(prozent);
        const Lauf l = starte({"--prozent", prozent, "--csv"});
        EXPECT_EQ(l.status, 2);
        EXPECT_EQ(l.out, "");
        EXPECT_EQ(l.err, std::string("Aufstockung in Prozent: „") + prozent + "“ – nur ganze Zahlen\n");
    }
    const Lauf l = starte({"--prozent", "1000", "--von", "2.000,00", "--bis", "2.000,00", "--csv"});
    EXPECT_EQ(l.status, 0) << l.err;
}

// stderr quotes an input at most 60 characters long, and escapes what is no
// UTF-8, however long or garbled the input is.
TEST(Cli, MessagesQuoteAnInputShortAndEscaped)
{
    const Lauf lang = starte({"--von", std::string(100000, '7') + "x"});
    EXPECT_EQ(lang.status, 2);
    EXPECT_EQ(lang.err, "'" + std::string(60, '7') + "…' ist kein gültiger Gleitkommawert\n");
#ifndef _WIN32
    const Lauf roh = starte({"--jahr", "20\xff\xfe"
                                       "08"});
    EXPECT_EQ(roh.status, 64);
    EXPECT_EQ(roh.err.rfind("Unbekanntes Jahr '20\\xFF\\xFE08': möglich sind ", 0), 0u) << roh.err;
#endif
}

// A list: the result CSV on stdout, each bad line on stderr with its number,
// and the status of bad lines. The amount is the cell of --csv for the
// person's choices in the row of their bracket.
TEST(Cli, ListeGivesEachPersonTheCellOfTheirBracket)
{
    const auto datei
        = std::filesystem::temp_directory_path() / ("mn-cli-liste-" + std::to_string(std::random_device{}()) + ".csv");
    {
        std::ofstream(datei, std::ios::binary)
            << "Personalnummer;Vollzeitbrutto;Steuerklasse\n17;4.321,00;5\n18;4.321,00;VII\n";
    }
    const Lauf tabelle = starte({"--csv", "--jahr", "2004", "--von", "4.320,00", "--bis", "4.325,00"});
    ASSERT_EQ(tabelle.status, 0) << tabelle.err;
    // 4.321,00 lies in the bracket 4.320,00 (up to 4.322,49); class 5 is the sixth column.
    const auto zelle = [&] {
        std::istringstream z(zeilen(tabelle.out).at(1));
        std::string f;
        for (int i = 0; i < 6; ++i)
            std::getline(z, f, ';');
        return f;
    }();
    const Lauf l = starte({"--liste", datei.string(), "--jahr", "2004"});
    EXPECT_EQ(l.status, 65);
    EXPECT_EQ(l.out, "Personalnummer;Vollzeitbrutto;Steuerklasse;gerundet bis;Mindestnettobetrag;Aufstockung 20 %;"
                     "Aufstockung;Fehler\n17;4.321,00;5;4.320,00;"
                         + zelle
                         + ";;;\n18;4.321,00;VII;;;;;Steuerklasse „VII“ "
                           "gibt es nicht (1 bis 6 oder I bis VI)\n");
    EXPECT_EQ(l.err, "Zeile 3: Steuerklasse „VII“ gibt es nicht (1 bis 6 oder I bis VI)\n");

    const Lauf fehlt = starte({"--liste", datei.string() + ".fehlt"});
    EXPECT_EQ(fehlt.status, 66);
    EXPECT_EQ(fehlt.out, "");
    EXPECT_NE(fehlt.err.find("kann nicht gelesen werden: es gibt sie nicht."), std::string::npos) << fehlt.err;
    {
        std::ofstream(datei, std::ios::binary) << "Name;Brutto\nx;1\n";
    }
    const Lauf keine = starte({"--liste", datei.string()});
    EXPECT_EQ(keine.status, 2);
    EXPECT_EQ(keine.out, "");
    std::filesystem::remove(datei);
}

#ifndef _WIN32

// The exit statuses as --help, the man page and the README give them.
std::vector<std::pair<std::string, std::string>> statusAusHilfe()
{
    const Lauf l = starte({"--help"});
    std::vector<std::pair<std::string, std::string>> s;
    const auto z = zeilen(l.out);
    auto it = std::find(z.begin(), z.end(), "Status beim Ende:");
    std::smatch m;
    for (it = it == z.end() ? it : it + 1; it != z.end() && std::regex_match(*it, m, std::regex(" +([0-9]+) +(.*)"));
         ++it)
        s.emplace_back(m[1], m[2]);
    return s;
}

std::vector<std::pair<std::string, std::string>> statusAusManpage()
{
    const auto z = zeilen(liesDatei(std::string(MN_QUELLEN) + "/data/man/mindestnetto-cli.1.in"));
    std::vector<std::pair<std::string, std::string>> s;
    auto it = std::find(z.begin(), z.end(), ".SH EXIT-STATUS");
    for (; it != z.end() && std::next(it) != z.end(); ++it) {
        if (*it == ".TP" && std::next(it)->rfind(".B ", 0) == 0) {
            std::pair<std::string, std::string> p{std::next(it)->substr(3), ""};
            for (it += 2; it != z.end() && (*it)[0] != '.'; ++it)
                p.second += (p.second.empty() ? "" : " ") + *it;
            s.push_back(p);
            --it;
        } else if (std::next(it)->rfind(".SH", 0) == 0 && !s.empty())
            break;
    }
    return s;
}

std::vector<std::pair<std::string, std::string>> statusAusReadme()
{
    std::vector<std::pair<std::string, std::string>> s;
    std::smatch m;
    for (const std::string& z : zeilen(liesDatei(std::string(MN_QUELLEN) + "/README.md")))
        if (std::regex_match(z, m, std::regex("\\| ([0-9]+) \\| (.*) \\|")))
            s.emplace_back(m[1], m[2]);
    return s;
}

TEST(Cli, ExitStatusTableIsTheSameInHelpManPageAndReadme)
{
    const auto hilfe = statusAusHilfe();
    ASSERT_EQ(hilfe.size(), 7u);
    EXPECT_EQ(hilfe[0].first, "0");
    EXPECT_EQ(statusAusManpage(), hilfe);
    EXPECT_EQ(statusAusReadme(), hilfe);
}

// Each file case through --pdf: status 0 and the PDF written, or status 74,
// the message and nothing changed.
TEST(Cli, PdfFileCases)
{
    const auto ordner = std::filesystem::temp_directory_path() / ("mn-cli-dateien-" + std::to_string(getpid()));
    for (const auto& f : zm::testing_support::DateiFaelle())
        zm::testing_support::PruefeDateiFall(
            f, ordner / f.name,
            [](const std::string& datei) {
                const Lauf l = starte({"--pdf", datei, "--von", "2.000,00", "--bis", "2.010,00"});
                EXPECT_EQ(l.out, "");
                EXPECT_EQ(l.status, l.err.empty() ? 0 : 74) << l.err;
                return l.err.empty() ? std::string() : l.err;
            },
            [](const std::string& b) { return b.rfind("%PDF-", 0) == 0 && b.find("%%EOF") != std::string::npos; });
    std::filesystem::remove_all(ordner);
}

TEST(Cli, PdfNamedEmptyIsRefusedAndDashIsStandardOutput)
{
    const Lauf leer = starte({"--pdf", ""});
    EXPECT_EQ(leer.status, 74);
    EXPECT_EQ(leer.out, "");
    EXPECT_EQ(leer.err, "Es ist kein Dateiname angegeben.\n");

    const auto datei = std::filesystem::temp_directory_path() / ("mn-cli-strich-" + std::to_string(getpid()) + ".pdf");
    ASSERT_EQ(starte({"--pdf", datei.string()}).status, 0);
    const Lauf strich = starte({"--pdf", "-"});
    EXPECT_EQ(strich.status, 0) << strich.err;
    EXPECT_EQ(strich.err, "");
    EXPECT_TRUE(strich.out == liesDatei(datei));
    std::filesystem::remove(datei);
    EXPECT_FALSE(std::filesystem::exists("-"));

    // A terminal gets no PDF.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const int seite = open(ptsname(terminal), O_RDWR | O_NOCTTY);
    ASSERT_GE(seite, 0);
    const Lauf tty = starte({"--pdf", "-"}, seite);
    close(seite);
    close(terminal);
    EXPECT_EQ(tty.status, 64);
    EXPECT_NE(tty.err.find("Terminal"), std::string::npos) << tty.err;
}

// The example list's printed pages: each person's line with the fields and
// results that --liste writes as CSV (the expected texts), a bad line's with
// its message; stderr and the status as the CSV run gives them.
TEST(Cli, ListeAsPdfPrintsEveryLineWithTheMessagesOfTheBadOnes)
{
    const std::string liste = std::string(MN_QUELLEN) + "/data/beispiel-liste.csv";
    const Lauf csv = starte({"--liste", liste});
    ASSERT_EQ(csv.status, 65) << csv.err;

    const auto datei = std::filesystem::temp_directory_path() / ("mn-cli-liste-" + std::to_string(getpid()) + ".pdf");
    const Lauf l = starte({"--liste", liste, "--pdf", datei.string()});
    EXPECT_EQ(l.status, 65);
    EXPECT_EQ(l.out, "");
    EXPECT_EQ(l.err, csv.err);
    const Lauf strich = starte({"--liste", liste, "--pdf", "-"});
    EXPECT_EQ(strich.status, 65);
    EXPECT_TRUE(strich.out == liesDatei(datei));

    const Lauf text = zm::testing_support::starteProgramm({"pdftotext", "-raw", datei.string(), "-"});
    std::filesystem::remove(datei);
    if (text.status == -1)
        GTEST_SKIP() << "pdftotext fehlt (poppler-utils)";
    ASSERT_EQ(text.status, 0) << text.err;
    // A message wraps in its column: the text's lines joined with blanks.
    const std::string seiten = std::regex_replace(text.out, std::regex("\\s+"), " ");
    const auto z = zeilen(csv.out);
    ASSERT_EQ(z.size(), 9u);
    for (std::size_t i = 1; i < z.size(); ++i) {
        // The line's number in the file, then its non-empty fields.
        std::string erwartet = std::to_string(i + 1);
        std::istringstream felder(z[i]);
        for (std::string f; std::getline(felder, f, ';');)
            if (!f.empty())
                erwartet += " " + f;
        EXPECT_NE(seiten.find(erwartet), std::string::npos) << erwartet << "\n" << seiten;
    }
    for (const std::string& meldung : zeilen(csv.err)) {
        const std::string text = meldung.substr(meldung.find(": ") + 2);
        EXPECT_NE(seiten.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(starte({"--liste", liste, "--nachweis", "1"}).status, 64);
}

// SIGTERM while the full range is written: the earlier file stays, no
// temporary file is left, and the program ends by the signal.
TEST(Cli, SigtermDuringTheFullRangePdfLeavesNoTemporaryFile)
{
    namespace fs = std::filesystem;
    const fs::path ordner = fs::temp_directory_path() / ("mn-cli-sigterm-" + std::to_string(getpid()));
    fs::create_directories(ordner);
    const fs::path datei = ordner / "voll.pdf";
    {
        std::ofstream(datei) << "alt";
    }
    std::vector<std::string> befehl = zm::testing_support::woerter(MN_STARTER);
    for (const char* a : {MN_CLI, "--pdf", datei.c_str(), "--von", "5,00", "--bis", "1.000.000,00"})
        befehl.emplace_back(a);
    std::vector<char*> argv;
    for (auto& a : befehl)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    // Until the temporary file has grown: the PDF is being written.
    bool waechst = false;
    for (int i = 0; i < 6000 && !waechst; ++i) {
        for (const auto& e : fs::directory_iterator(ordner))
            waechst = waechst || (e.path() != datei && fs::file_size(e.path()) > 100000);
        if (!waechst)
            usleep(10000);
    }
    EXPECT_TRUE(waechst);
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(liesDatei(datei), "alt");
    EXPECT_EQ(std::distance(fs::directory_iterator(ordner), fs::directory_iterator()), 1);
    fs::remove_all(ordner);
}

#endif

} // namespace
