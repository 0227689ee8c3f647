// Runs the real mindestnetto-cli as a user would.
#include "support/prozess.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using zm::testing_support::Lauf;

Lauf starte(std::vector<std::string> args)
{
#ifdef _WIN32
    args.insert(args.begin(), zm::testing_support::nebenDemTest(MN_CLI).string());
#else
    args.insert(args.begin(), MN_CLI);
    const auto starter = zm::testing_support::woerter(MN_STARTER);
    args.insert(args.begin(), starter.begin(), starter.end());
#endif
    return zm::testing_support::starteProgramm(args);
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

} // namespace
