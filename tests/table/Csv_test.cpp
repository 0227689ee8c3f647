#include "table/Csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zm {
namespace {

TEST(Csv, StartUpTableBeginsWithTitlesAndFirstRow)
{
    const Ergebnis r = Berechne(Eingaben{});
    ASSERT_TRUE(r.ok());
    const std::string csv = CsvText(r.zeilen);
    EXPECT_EQ(csv.substr(0, csv.find('\n', csv.find('\n') + 1) + 1),
              "Entgelt bis;gerundet bis;StKl. 1/4;StKl. 2;StKl. 3;StKl. 5;StKl. 6\n"
              "2.002,49;2.000,00;917,44;939,47;1.078,70;698,35;675,96\n");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 202);
    EXPECT_TRUE(csv.ends_with("3.002,49;3.000,00;1.253,82;1.280,10;1.459,49;943,77;920,02\n"))
        << csv.substr(csv.size() - 80);
}

TEST(Csv, PiecesJoinToTheSameBytesAndStaySmall)
{
    Eingaben e;
    e.von = "5,00";
    e.bis = "100.000,00"; // about 1.2 MB
    const Ergebnis r = Berechne(e);
    ASSERT_TRUE(r.ok());
    std::string zusammen;
    std::size_t stuecke = 0, groesstes = 0;
    SchreibeCsv(r.zeilen, [&](std::string_view s) {
        EXPECT_FALSE(s.empty());
        zusammen += s;
        ++stuecke;
        groesstes = std::max(groesstes, s.size());
    });
    EXPECT_EQ(zusammen, CsvText(r.zeilen));
    EXPECT_GT(stuecke, 1u);
    EXPECT_LT(groesstes, (1u << 20) + 256);
}

TEST(Csv, NoRowsGiveTheTitleLineAlone)
{
    EXPECT_EQ(CsvText({}), "Entgelt bis;gerundet bis;StKl. 1/4;StKl. 2;StKl. 3;StKl. 5;StKl. 6\n");
}

} // namespace
} // namespace zm
