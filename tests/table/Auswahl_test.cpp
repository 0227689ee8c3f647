#include "table/Auswahl.h"

#include "errors/errors.h"
#include "numtext/numtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zm {
namespace {

// The start-up table: 2.000,00 to 3.000,00, rows 0 to 200.
const std::vector<Zeile>& startTabelle()
{
    static const std::vector<Zeile> zeilen = Berechne(Eingaben{}).zeilen;
    return zeilen;
}

constexpr Spaltenmaske spalte(int c) { return static_cast<Spaltenmaske>(1u << c); }
constexpr Spaltenmaske kAlle = 0x7f;

TEST(AuswahlText, BlockGivesOneLinePerRowAndTabsBetweenCells)
{
    std::vector<Spaltenmaske> m(201, 0);
    m[0] = m[1] = spalte(2) | spalte(3);
    EXPECT_EQ(AuswahlText(startTabelle(), m, false), "917,44\t939,47\n" + numtext::formatMoney(startTabelle()[1][2])
                                                         + "\t" + numtext::formatMoney(startTabelle()[1][3]) + "\n");
}

TEST(AuswahlText, CellsOutsideTheSelectionStayEmptyInTheirColumn)
{
    std::vector<Spaltenmaske> m(201, 0);
    m[0] = spalte(2);
    m[2] = spalte(4);
    EXPECT_EQ(AuswahlText(startTabelle(), m, false),
              "917,44\t\n\t" + numtext::formatMoney(startTabelle()[2][4]) + "\n");
}

TEST(AuswahlText, WholeTableStartsWithTheTitlesAndHoldsEveryRow)
{
    const std::vector<Spaltenmaske> m(201, kAlle);
    ASSERT_TRUE(GanzeSpalten(m));
    const std::string text = AuswahlText(startTabelle(), m, true);
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
              "Entgelt bis\tgerundet bis\tStKl. 1/4\tStKl. 2\tStKl. 3\tStKl. 5\tStKl. 6\n"
              "2.002,49\t2.000,00\t917,44\t939,47\t1.078,70\t698,35\t675,96\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 202);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 202 * 6);
    EXPECT_TRUE(text.ends_with(
        "\t3.000,00\t" + numtext::formatMoney(startTabelle()[200][2]) + "\t"
        + numtext::formatMoney(startTabelle()[200][3]) + "\t" + numtext::formatMoney(startTabelle()[200][4]) + "\t"
        + numtext::formatMoney(startTabelle()[200][5]) + "\t" + numtext::formatMoney(startTabelle()[200][6]) + "\n"));
}

TEST(AuswahlText, RowsWithoutContentGiveEmptyFieldsAndNothingSelectedGivesNoText)
{
    EXPECT_EQ(AuswahlText({}, {spalte(2) | spalte(3), spalte(3)}, true), "StKl. 1/4\tStKl. 2\n\t\n\t\n");
    EXPECT_EQ(AuswahlText(startTabelle(), std::vector<Spaltenmaske>(201, 0), true), "");
    EXPECT_EQ(AuswahlText(startTabelle(), {}, false), "");
}

TEST(GanzeSpalten, OnlyWhenEverySelectedColumnIsSelectedInEveryRow)
{
    const struct {
        std::vector<Spaltenmaske> masken;
        bool ganz;
    } faelle[] = {
        {{spalte(3), spalte(3), spalte(3)}, true},
        {{spalte(3) | spalte(5), spalte(3) | spalte(5)}, true},
        {{kAlle, kAlle}, true},
        {{spalte(3), 0, spalte(3)}, false},
        {{spalte(3), spalte(3) | spalte(4)}, false},
        {{0, 0}, false},
        {{}, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(GanzeSpalten(f.masken), f.ganz) << ::testing::PrintToString(f.masken);
}

TEST(ZeileDesBetrags, AmountFindsTheRowOfItsBracket)
{
    const struct {
        Currency brutto;
        std::size_t zeile;
    } faelle[] = {
        {1997.50_cur, 0},  {2000, 0},   {2002.49_cur, 0},   {2002.50_cur, 1},
        {2002.495_cur, 1}, {2500, 100}, {2997.50_cur, 200}, {3002.49_cur, 200},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ZeileDesBetrags(startTabelle(), f.brutto), f.zeile) << numtext::formatMoney(f.brutto);
}

TEST(ZeileDesBetrags, AmountOutsideTheTableSaysWhereTheTableRuns)
{
    for (const Currency brutto : {1997.49_cur, 3002.50_cur, Currency(1000000), Currency(1)}) {
        try {
            ZeileDesBetrags(startTabelle(), brutto);
            ADD_FAILURE() << numtext::formatMoney(brutto);
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "Der Betrag " + numtext::formatMoney(brutto)
                                                 + " liegt außerhalb der Tabelle (1.997,50 bis 3.002,49).");
        }
    }
    EXPECT_THROW(ZeileDesBetrags({}, 2000), Error);
}

} // namespace
} // namespace zm
