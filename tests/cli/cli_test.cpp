// Runs the real mindestnetto-cli as a user would.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Lauf {
    int status = -1;
    std::string out, err;
};

std::string lies(const std::string& pfad)
{
    std::ifstream f(pfad, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

Lauf starte(std::vector<std::string> args)
{
    char outName[] = "/tmp/mn-cli-outXXXXXX";
    char errName[] = "/tmp/mn-cli-errXXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, outFd, 1);
    posix_spawn_file_actions_adddup2(&fa, errFd, 2);
    args.insert(args.begin(), MN_CLI);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Lauf l;
    if (posix_spawn(&pid, MN_CLI, &fa, nullptr, argv.data(), environ) == 0) {
        int st = 0;
        waitpid(pid, &st, 0);
        l.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    posix_spawn_file_actions_destroy(&fa);
    close(outFd);
    close(errFd);
    l.out = lies(outName);
    l.err = lies(errName);
    std::remove(outName);
    std::remove(errName);
    return l;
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
    const Lauf l = starte({"--von", "0", "--bis", "0", "--prozent", ""});
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.out, "");
    EXPECT_EQ(l.err, "Von: '0' wurde zu '5,00' korrigiert\nBis: '0' wurde zu '5,00' korrigiert\n"
                     "'' ist kein gültiger Gleitkommawert\n");
}

TEST(Cli, HugePercentageIsAnArithmeticErrorNotACrash)
{
    const Lauf l = starte({"--prozent", "900000000000000", "--von", "5000", "--bis", "5000"});
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.out, "");
    EXPECT_EQ(l.err, "Ungültige Gleitkommaoperation\n");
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
        {{"--jahr", "2004", "--rechtskreis", "Ost", "--obergrenze", "keine (BAT / TVöD)", "--von", "6.000,00",
          "--bis", "6.000,00"},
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

TEST(Cli, UnknownYearGivesZeroCells)
{
    const Lauf l = starte({"--csv", "--jahr", "2006", "--von", "100", "--bis", "100"});
    ASSERT_EQ(l.status, 0);
    EXPECT_EQ(zeilen(l.out)[1], "102,49;100,00;0,00;0,00;0,00;0,00;0,00");
}

TEST(Cli, HelpIsGermanAndUsageErrorsAreRefused)
{
    const Lauf h = starte({"--help"});
    EXPECT_EQ(h.status, 0);
    EXPECT_NE(h.out.find("Aufstockung in Prozent"), std::string::npos);
    EXPECT_NE(h.out.find("--obergrenze"), std::string::npos);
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
    for (const char* erwartet : {"Bruttostufe;2.000,00", "Lohnsteuer;255,33", "Solidaritätszuschlag;14,04",
                                 "Sozialversicherung 21 %;420,00", "Abzüge;689,37", "Netto;1.310,63",
                                 "Mindestnettobetrag;917,44"})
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
        EXPECT_EQ(l.err, std::string("Ungültige Steuerklasse '") + klasse + "' für --nachweis (1, 2, 3, 4, 5 oder 6)\n");
    }
}

TEST(Cli, NachweisOfAYearWithoutCalculator)
{
    const Lauf l = starte({"--nachweis", "1", "--jahr", "2006"});
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.out, "");
    EXPECT_EQ(l.err, "Zum Jahr '2006' gibt es keine Berechnung\n");
}

} // namespace
