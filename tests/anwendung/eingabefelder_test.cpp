// What the fronts take from the application layer instead of writing it
// themselves: the inputs' description, the empty rows' print and the page's
// row blocks.
#include "anwendung/Eingabefelder.h"
#include "anwendung/Zeilenbloecke.h"
#include "errors/errors.h"
#include "table/Felder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every item of a box computes, and each start-up text is an item or a
// number its field keeps as it is.
TEST(Eingabefelder, ItemsAndStartTextsAreWhatTheComputationTakes)
{
    for (const zm::Eingabefeld& f : zm::Eingabefelder()) {
        const std::string start = zm::Eingaben{}.*f.text;
        if (f.eintraege) {
            const std::vector<std::string_view> items = f.eintraege();
            EXPECT_NE(std::find(items.begin(), items.end(), start), items.end()) << f.schluessel;
            for (const std::string_view item : items) {
                zm::Eingaben e;
                e.*f.text = item;
                EXPECT_NO_THROW(zm::PruefeAuswahl(e)) << item;
            }
        } else {
            ASSERT_NE(f.regeln, nullptr);
            EXPECT_TRUE(zm::Eintippbar(*f.regeln, start)) << f.schluessel;
        }
    }
    // The name messages give the percentage field is its label's.
    EXPECT_EQ(zm::Feldname(zm::EingabefeldVon("prozent")), zm::kNameProzent);
    EXPECT_EQ(zm::OhneZugriffstaste("B&is:"), "Bis:");
    EXPECT_EQ(zm::OhneZugriffstaste("A && B"), "A & B");
}

// A short form belongs to its own box only.
TEST(Eingabefelder, ShortFormsStayInTheirBox)
{
    zm::Eingaben e;
    e.begrenzung = "OST";
    e.rechtskreis = "keine";
    zm::Langformen(e);
    EXPECT_EQ(e.begrenzung, "OST");
    EXPECT_EQ(e.rechtskreis, "keine");
    e.begrenzung = "Keine";
    e.rechtskreis = "OST";
    zm::Langformen(e);
    EXPECT_EQ(e.begrenzung, "keine (BAT / TVöD)");
    EXPECT_EQ(e.rechtskreis, "Ost");
}

// The title's ceiling part by the box's chosen item, as the print's table of
// texts gives it; the grid's empty rows below the titles.
TEST(Eingabefelder, EmptyRowsPrintTitledByTheBoxes)
{
    zm::Eingaben boxen;
    boxen.prozent = "85";
    const struct {
        int index;
        std::string titel;
    } faelle[] = {
        {-1, "Mindestnettotabelle 2008-2010 in Euro  / Begrenzung auf BBG West / Aufstockung 85 %"},
        {0, "Mindestnettotabelle 2008-2010 in Euro  / Begrenzung auf BBG West / Aufstockung 85 %"},
        {1, "Mindestnettotabelle 2008-2010 in Euro  / keine Begrenzung auf BBG / Aufstockung 85 %"},
        {2, "Mindestnettotabelle 2008-2010 in Euro  / Aufstockung 85 %"},
    };
    for (const auto& f : faelle) {
        const zm::Druckvorlage in = zm::LeereTabelle(boxen, f.index);
        EXPECT_EQ(zm::DruckTitel(in), f.titel);
        EXPECT_EQ(in.rowCount, zm::kLeereZeilen + 1);
        EXPECT_EQ(in.cell(0, 2), "StKl. 1/4");
        EXPECT_EQ(in.cell(1, 2), "");
    }
}

// Blocks put together are the table of one run, whatever their sizes.
TEST(Zeilenbloecke, BlocksJoinToTheWholeTable)
{
    zm::Eingaben e;
    e.von = "1.000,00";
    e.bis = "1.100,00";
    const zm::Ergebnis ganz = zm::Berechne(e);
    ASSERT_TRUE(ganz.ok());
    ASSERT_EQ(ganz.zeilen.size(), 21u);
    std::vector<zm::Zeile> zusammen;
    for (std::size_t erste = 0; erste < 21; erste += 8) {
        const auto block = zm::BerechneBlock(ganz.eingaben, erste, std::min<std::size_t>(8, 21 - erste));
        zusammen.insert(zusammen.end(), block.begin(), block.end());
    }
    EXPECT_EQ(zusammen, ganz.zeilen);
}

} // namespace
