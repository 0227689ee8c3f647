// What a view of the list says and copies. The amounts of the good line are
// the start-up row of "Berechnen" (2.000,00 in class 1: 917,44); the texts
// are written out by hand.
#include "anwendung/ListenText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Line 2 good, line 3 bad, line 5 with a percentage raised (line 4 empty).
const std::string kListe = "Name;Vollzeitbrutto;Steuerklasse;Prozent\n"
                           "Anna;2.000,00;1;\n"
                           "\"Bernd\tB.\";2.000,00;9;\n"
                           "\n"
                           "Carla;2.000,00;4;60\n";

const zm::ListenAnsicht& liste()
{
    static const zm::ListenAnsicht a = zm::LiesListe(kListe, zm::Eingaben{});
    return a;
}

TEST(ListenText, NotesSayTheLineAndWhy)
{
    ASSERT_EQ(liste().zeilen.size(), 3u);
    EXPECT_EQ(zm::ListenHinweis(liste().zeilen[0]), "");
    EXPECT_EQ(zm::ListenHinweis(liste().zeilen[1]),
              "Zeile 3 fehlerhaft: Steuerklasse „9“ gibt es nicht (1 bis 6 oder I bis VI)");
    EXPECT_EQ(zm::ListenHinweis(liste().zeilen[2]), "Zeile 5 korrigiert: Prozent: '60' wurde zu '70' korrigiert");
}

TEST(ListenText, CellsAreTheListsFieldsThenTheResults)
{
    // Name, Vollzeitbrutto, Steuerklasse, Prozent, gerundet bis, Mindestnettobetrag, ..., Fehler
    EXPECT_EQ(zm::ListenZelle(liste(), 0, 0), "Anna");
    EXPECT_EQ(zm::ListenZelle(liste(), 0, 4), "2.000,00");
    EXPECT_EQ(zm::ListenZelle(liste(), 0, 5), "917,44");
    EXPECT_EQ(zm::ListenZelle(liste(), 0, 6), "");
    EXPECT_EQ(zm::ListenZelle(liste(), 1, 8), "Steuerklasse „9“ gibt es nicht (1 bis 6 oder I bis VI)");
    EXPECT_THROW(zm::ListenZelle(liste(), 0, 9), std::out_of_range);
}

struct Fall {
    const char* name;
    std::vector<zm::ListenBereich> bereiche;
    std::string text;
    std::size_t zellen;
};

class ListenKopieren : public ::testing::TestWithParam<Fall> {};

TEST_P(ListenKopieren, GivesTheSelectedCellsAsTheTableDoes)
{
    const zm::ListenKopie k = zm::ListenAuswahlText(liste(), GetParam().bereiche);
    EXPECT_EQ(k.text, GetParam().text);
    EXPECT_EQ(k.zellen, GetParam().zellen);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ListenKopieren,
    ::testing::Values(
        Fall{"Nichts", {}, "", 0}, Fall{"EineZelle", {{0, 0, 5, 5}}, "917,44\n", 1},
        // Rows 0 and 2, columns 0 and 5: the gap column is left out; not whole
        // columns (row 1 is not selected), so no titles.
        Fall{"ZweiZeilenMitLuecke",
             {{0, 0, 0, 0}, {0, 0, 5, 5}, {2, 2, 0, 0}, {2, 2, 5, 5}},
             "Anna\t917,44\nCarla\t917,44\n",
             4},
        // A cell not selected in a chosen column stays empty.
        Fall{"Treppe", {{0, 0, 0, 0}, {1, 1, 1, 1}}, "Anna\t\n\t2.000,00\n", 2},
        // Whole columns: titles first; the tab in a name is quoted.
        Fall{"GanzeSpalten",
             {{0, 2, 0, 0}, {0, 2, 8, 8}},
             "Name\tFehler\nAnna\t\n\"Bernd\tB.\"\tSteuerklasse „9“ gibt es nicht (1 bis 6 oder I bis VI)\n"
             "Carla\t\n",
             6},
        // Overlapping ranges count a cell once (columns 5 to 8); what lies outside
        // the list is left out.
        Fall{"UeberlappendUndAussen", {{0, 0, 5, 6}, {0, 0, 6, 40}, {7, 9, 0, 0}}, "917,44\t\t\t\n", 4}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
