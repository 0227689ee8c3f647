#include "print/Drucklayout.h"
#include "print/ProtokollFlaeche.h"
#include "print/TabellenDruck.h"
#include "table/Tabelle.h"

#include "errors/errors.h"
#include "support/test_names.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zm {
namespace {

using Op = ProtokollFlaeche::Op;
using ::testing::ElementsAre;

const char* const kTitel[kDruckSpalten]
    = {"Entgelt bis", "gerundet bis", "StKl. 1/4", "StKl. 2", "StKl. 3", "StKl. 5", "StKl. 6"};

// A grid of `dataRows` rows below the titles with a distinct text in every cell.
Druckvorlage gridInput(int dataRows)
{
    Druckvorlage in;
    in.rowCount = dataRows + 1;
    in.cell = [](int row, int col) {
        if (row == 0)
            return std::string(kTitel[col]);
        return std::to_string(row) + "/" + std::to_string(col);
    };
    in.jahr = "2008-2010";
    in.rechtskreis = "West";
    in.prozent = "70";
    in.begrenzungIndex = -1;
    in.attribution = "Musterfirma";
    return in;
}

struct Druck {
    ProtokollFlaeche surface;
    std::vector<std::string> status;

    Druck(int widthMm, int heightMm) : surface(widthMm, heightMm) {}
    Druck(int widthMm, int heightMm, ProtokollFlaeche::Measurer w)
        : surface(widthMm, heightMm, std::move(w), [](const std::string&) { return 36; })
    {}

    bool run(const Druckvorlage& in, const DruckWeiter& weiter = {})
    {
        return DruckeTabelle(
            surface, in, [this](const std::string& s) { status.push_back(s); }, weiter);
    }

    // The recorded rectangles and texts page by page.
    std::vector<std::vector<ProtokollFlaeche::Call>> pages() const
    {
        std::vector<std::vector<ProtokollFlaeche::Call>> result;
        bool open = false;
        for (const auto& c : surface.calls()) {
            if (c.op == Op::Beginne) {
                result.emplace_back();
                open = true;
            } else if (c.op == Op::NeueSeite) {
                result.emplace_back();
            } else if (c.op == Op::Beende) {
                open = false;
            } else if (open && (c.op == Op::Rahmen || c.op == Op::Text || c.op == Op::BeschnittenerText)) {
                result.back().push_back(c);
            }
        }
        return result;
    }

    static int dataRowsOn(const std::vector<ProtokollFlaeche::Call>& page)
    {
        int rects = 0;
        for (const auto& c : page)
            rects += c.op == Op::Rahmen;
        return rects / kDruckSpalten - 1;
    }

    static std::string footerOf(const std::vector<ProtokollFlaeche::Call>& page)
    {
        std::string last;
        for (const auto& c : page)
            if (c.op == Op::Text)
                last = c.text;
        return last;
    }
};

std::string footer(int p, int n)
{
    return "ReZiduridorizodaravev 1.0 Musterfirma -  Seite " + std::to_string(p) + " von " + std::to_string(n);
}

// Rows per page by hand: R = (page height in 0.1 mm − 300) div H, H = 36 + 40 = 76
// (text height and frame); every page but the last is full.
struct SeitenFall {
    const char* name;
    int heightMm;
    int dataRows;
    int pages;
    int rowsPerPage;
    int rowsOnLastPage;
};

const SeitenFall kSeitenFaelle[] = {
    {"StartUpRangeOnA4", 287, 201, 7, 33, 3}, // R = 2570 div 76 = 33
    {"ExactMultipleAddsNoPage", 287, 66, 2, 33, 33},
    {"NoDataRowsStillOnePage", 287, 0, 1, 0, 0},
    {"OneRowPerPageWhenOnlyOneFits", 38, 3, 3, 1, 1}, // R = 80 div 76 = 1
};

TEST(DruckeTabelle, SplitsTheRowsIntoFullPagesAndNumbersThem)
{
    for (const SeitenFall& f : kSeitenFaelle) {
        SCOPED_TRACE(f.name);
        Druck d(210, f.heightMm);
        d.run(gridInput(f.dataRows));

        const auto pages = d.pages();
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(f.pages));
        for (int p = 0; p < f.pages; ++p) {
            EXPECT_EQ(Druck::dataRowsOn(pages[p]), p + 1 < f.pages ? f.rowsPerPage : f.rowsOnLastPage)
                << "page " << p + 1;
            EXPECT_EQ(Druck::footerOf(pages[p]), footer(p + 1, f.pages));
        }
        EXPECT_EQ(d.surface.count(Op::NeueSeite), f.pages - 1);
        EXPECT_EQ(d.surface.count(Op::Beende), 1);
    }
}

TEST(DruckeTabelle, StartUpRangeReportsEveryPageThenTheAttribution)
{
    Druck d(210, 287);
    d.run(gridInput(201));

    EXPECT_THAT(d.status, ElementsAre("Drucke Seite 1 von 7", "Drucke Seite 2 von 7", "Drucke Seite 3 von 7",
                                      "Drucke Seite 4 von 7", "Drucke Seite 5 von 7", "Drucke Seite 6 von 7",
                                      "Drucke Seite 7 von 7", "Musterfirma"));
    EXPECT_EQ(d.surface.calls().back().op, Op::Beende);
}

TEST(DruckeTabelle, EveryDataRowIsPrintedOnceInOrder)
{
    Druck d(210, 287);
    d.run(gridInput(201));

    std::vector<std::string> printed;
    for (const auto& c : d.surface.calls(Op::BeschnittenerText))
        if (c.y != -170)
            printed.push_back(c.text);
    std::vector<std::string> expected;
    for (int row = 1; row <= 201; ++row)
        for (int col = 0; col < kDruckSpalten; ++col)
            expected.push_back(std::to_string(row) + "/" + std::to_string(col));
    EXPECT_EQ(printed, expected);
}

TEST(DruckeTabelle, SetsUpTheDocumentBeforeItsPages)
{
    Druck d(210, 287);
    d.run(gridInput(40));

    std::vector<Op> setup;
    for (const auto& c : d.surface.calls())
        if (c.op != Op::Rahmen && c.op != Op::Text && c.op != Op::BeschnittenerText && c.op != Op::Zeile
            && c.op != Op::Rolle)
            setup.push_back(c.op);
    EXPECT_THAT(setup, ElementsAre(Op::Hoch, Op::Schriftgroesse, Op::Beginne, Op::NeueSeite, Op::Beende));
    EXPECT_EQ(d.surface.calls(Op::Schriftgroesse).at(0).value, 36);
}

// What each text is in the document, for a tagged PDF: the title a heading
// and the title row the table's head on the first page only, every data
// cell a cell of its row, and what page 2 repeats or adds no content.
TEST(DruckeTabelle, TellsTheSurfaceWhatEachTextIs)
{
    Druck d(210, 287); // 33 rows per page: 40 rows on 2 pages
    d.run(gridInput(40));

    std::vector<std::string> folge; // per text its role; "|" for a row
    int rolle = -1;
    for (const auto& c : d.surface.calls()) {
        if (c.op == Op::Zeile)
            folge.push_back("|");
        else if (c.op == Op::Rolle)
            rolle = c.value;
        else if (c.op == Op::Text || c.op == Op::BeschnittenerText)
            folge.push_back(std::to_string(rolle) + ":" + c.text);
    }
    const auto r = [](Rolle x, const std::string& t) { return std::to_string(static_cast<int>(x)) + ":" + t; };
    std::vector<std::string> erwartet{r(Rolle::Ueberschrift, DruckTitel(gridInput(40))), "|"};
    for (int c = 0; c < kDruckSpalten; ++c)
        erwartet.push_back(r(Rolle::Kopfzelle, gridInput(40).cell(0, c)));
    for (int zeile = 1; zeile <= 40; ++zeile) {
        if (zeile == 34) { // page 2 begins: footer, title and title row repeated
            erwartet.push_back(r(Rolle::Seitenrand, DruckFusszeile("Musterfirma", 1, 2)));
            erwartet.push_back(r(Rolle::Seitenrand, DruckTitel(gridInput(40))));
            for (int c = 0; c < kDruckSpalten; ++c)
                erwartet.push_back(r(Rolle::Seitenrand, gridInput(40).cell(0, c)));
        }
        erwartet.push_back("|");
        for (int c = 0; c < kDruckSpalten; ++c)
            erwartet.push_back(r(Rolle::Zelle, std::to_string(zeile) + "/" + std::to_string(c)));
    }
    erwartet.push_back(r(Rolle::Seitenrand, DruckFusszeile("Musterfirma", 2, 2)));
    EXPECT_EQ(folge, erwartet);
}

TEST(DruckeTabelle, PlacesTitleCellsValuesAndFooter)
{
    // W = 12 × 18 + 40 = 256, H = 76, L = 150.
    Druck d(210, 287);
    d.run(gridInput(3));
    const auto page = d.pages().at(0);

    EXPECT_EQ(page.at(0).op, Op::Text);
    EXPECT_EQ(page.at(0).x, 150);
    EXPECT_EQ(page.at(0).y, -75);

    std::vector<ProtokollFlaeche::Call> rects, texts;
    for (const auto& c : page) {
        if (c.op == Op::Rahmen)
            rects.push_back(c);
        if (c.op == Op::BeschnittenerText)
            texts.push_back(c);
    }
    ASSERT_EQ(rects.size(), 28u);
    ASSERT_EQ(texts.size(), 28u);

    // Title row, column 2: left-aligned 2 mm inside, clipped to its frame.
    EXPECT_EQ(rects[2].rect, (Rect{662, -150, 918, -226}));
    EXPECT_EQ(texts[2].rect, rects[2].rect);
    EXPECT_EQ(texts[2].x, 682);
    EXPECT_EQ(texts[2].y, -170);
    EXPECT_EQ(texts[2].text, "StKl. 1/4");

    // Row 2, column 6: "2/6" right-aligned 4 mm inside, 2 mm below the top.
    const int i = 2 * kDruckSpalten + 6;
    EXPECT_EQ(rects[i].rect, (Rect{1686, -302, 1942, -378}));
    EXPECT_EQ(texts[i].rect, rects[i].rect);
    EXPECT_EQ(texts[i].x, 1942 - 3 * 18 - 40);
    EXPECT_EQ(texts[i].y, -322);
    EXPECT_EQ(texts[i].text, "2/6");

    // Three rows end at −454; the footer stands at −454 + 76 − 95.
    EXPECT_EQ(page.back().op, Op::Text);
    EXPECT_EQ(page.back().x, 150);
    EXPECT_EQ(page.back().y, -473);
    EXPECT_EQ(page.back().text, footer(1, 1));
}

TEST(DruckeTabelle, EmptyStartUpGridGivesOnePageWithFourEmptyFramedRows)
{
    Druckvorlage in = gridInput(4);
    in.cell = [](int row, int col) { return row == 0 ? std::string(kTitel[col]) : std::string(); };
    Druck d(210, 287);
    d.run(in);

    const auto pages = d.pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Druck::dataRowsOn(pages[0]), 4);
    EXPECT_EQ(Druck::footerOf(pages[0]), footer(1, 1));
    EXPECT_THAT(d.status, ElementsAre("Drucke Seite 1 von 1", "Musterfirma"));
}

struct LeftEdgeCase {
    int pageWidthMm;
    int L;
};

class LeftEdge : public ::testing::TestWithParam<LeftEdgeCase> {};

TEST_P(LeftEdge, MovesLeftOnNarrowPages)
{
    // 20 units per character: W = 280, 7 × W = 1960.
    Druck d(GetParam().pageWidthMm, 287, [](const std::string& t) { return 20 * ProtokollFlaeche::codePoints(t); });
    d.run(gridInput(1));

    const auto page = d.pages().at(0);
    EXPECT_EQ(page.at(0).x, GetParam().L) << "title";
    EXPECT_EQ(d.surface.calls(Op::Rahmen).at(0).rect.x1, GetParam().L) << "first column";
    EXPECT_EQ(page.back().x, GetParam().L) << "footer";
}

INSTANTIATE_TEST_SUITE_P(PrintableWidth, LeftEdge,
                         ::testing::Values(LeftEdgeCase{297, 150}, LeftEdgeCase{211, 150}, LeftEdgeCase{210, 70},
                                           LeftEdgeCase{203, 70}, LeftEdgeCase{202, 1}),
                         [](const auto& info) { return "Width" + std::to_string(info.param.pageWidthMm) + "mm"; });

struct TitleCase {
    int begrenzungIndex;
    const char* rechtskreis;
    const char* prozent;
    const char* titel;
};

class Title : public ::testing::TestWithParam<TitleCase> {};

TEST_P(Title, TakesTheCeilingFromTheSelectedIndex)
{
    Druckvorlage in = gridInput(1);
    in.begrenzungIndex = GetParam().begrenzungIndex;
    in.rechtskreis = GetParam().rechtskreis;
    in.prozent = GetParam().prozent;
    Druck d(210, 287);
    d.run(in);

    EXPECT_EQ(d.surface.calls(Op::Text).at(0).text, GetParam().titel);
}

INSTANTIATE_TEST_SUITE_P(
    Begrenzung, Title,
    ::testing::Values(TitleCase{-1, "West", "70",
                                "Mindestnettotabelle 2008-2010 in Euro  / Begrenzung auf BBG West / Aufstockung 70 %"},
                      TitleCase{0, "Ost", "70",
                                "Mindestnettotabelle 2008-2010 in Euro  / Begrenzung auf BBG Ost / Aufstockung 70 %"},
                      TitleCase{1, "West", "85",
                                "Mindestnettotabelle 2008-2010 in Euro  / keine Begrenzung auf BBG / Aufstockung 85 %"},
                      TitleCase{2, "West", "100", "Mindestnettotabelle 2008-2010 in Euro  / Aufstockung 100 %"}),
    [](const auto& info) {
        return "Index" + ::testing_support::testName(std::to_string(info.param.begrenzungIndex)) + "_"
               + info.param.rechtskreis + "_" + info.param.prozent;
    });

class PageTooShort : public ::testing::TestWithParam<int> {};

TEST_P(PageTooShort, RaisesBeforeAnyJobStarts)
{
    Druck d(210, GetParam());
    try {
        d.run(gridInput(201));
        FAIL() << "no PrinterError";
    } catch (const PrinterError& e) {
        EXPECT_EQ(e.kind(), PrinterError::Kind::SeiteZuKlein);
        EXPECT_STREQ(e.what(), "Die Seite ist zu klein für eine Tabellenzeile");
    }
    EXPECT_EQ(d.surface.count(Op::Beginne), 0);
    EXPECT_TRUE(d.status.empty());
}

// 37 mm: R = 70 div 76 = 0; below 30 mm R is negative.
INSTANTIATE_TEST_SUITE_P(PrintableHeightMm, PageTooShort, ::testing::Values(37, 30, 20, 0),
                         [](const auto& info) { return "Height" + std::to_string(info.param) + "mm"; });

// Every cell text lies wholly inside its frame: from 2 mm past the left edge
// to at least 4 mm (values) before the right one.
void ExpectEveryTextInsideItsFrame(ProtokollFlaeche& surface)
{
    for (const auto& c : surface.calls(Op::BeschnittenerText)) {
        EXPECT_GE(c.x, c.rect.x1 + 20) << c.text;
        EXPECT_LE(c.x + surface.textBreite(c.text), c.rect.x2 - 20) << c.text;
    }
}

TEST(DruckeTabelle, ColumnsAreAsWideAsTheWidestAmountOfTheTable)
{
    // Digits twice as wide as letters: the full range's last row is wider
    // than "gerundet bis".
    const auto breite = [](const std::string& t) {
        int w = 0;
        for (char c : t)
            w += (c >= '0' && c <= '9') ? 20 : 10;
        return w;
    };
    Druckvorlage in = gridInput(2);
    in.cell = [](int row, int col) {
        if (row == 0)
            return std::string(kTitel[col]);
        return std::string(row == 2 && col < 2 ? (col == 0 ? "1.000.002,49" : "1.000.000,00") : "917,44");
    };
    Druck d(210, 287, breite);
    d.run(in);

    const int W = 9 * 20 + 3 * 10 + 60; // "1.000.002,49" + 6 mm
    for (const auto& r : d.surface.calls(Op::Rahmen))
        EXPECT_EQ(r.rect.x2 - r.rect.x1, W);
    ExpectEveryTextInsideItsFrame(d.surface);
    EXPECT_EQ(d.surface.calls(Op::Schriftgroesse).back().value, kDruckSchriftgroesse);
}

TEST(DruckeTabelle, NarrowPageShrinksTheFontUntilTheSevenColumnsFit)
{
    // 18 units per character at height 36: W = 256 needs 180 mm. On 170 mm
    // the font shrinks to 33: W = 198 + 40, 7 × 238 + 1 = 1667 ≤ 1700.
    Druck d(170, 287);
    d.run(gridInput(40));

    std::vector<int> hoehen;
    for (const auto& f : d.surface.calls(Op::Schriftgroesse))
        hoehen.push_back(f.value);
    EXPECT_THAT(hoehen, ElementsAre(36, 35, 34, 33));
    const auto rects = d.surface.calls(Op::Rahmen);
    EXPECT_EQ(rects.at(0).rect.x2 - rects.at(0).rect.x1, 238);
    EXPECT_EQ(rects.at(0).rect.y1 - rects.at(0).rect.y2, 33 + 40);
    EXPECT_LE(rects.at(6).rect.x2, 1700);
    ExpectEveryTextInsideItsFrame(d.surface);
    // R = 2570 div 73 = 35 rows per page: 40 rows on 2 pages.
    EXPECT_EQ(d.pages().size(), 2u);
    EXPECT_EQ(Druck::footerOf(d.pages()[1]), footer(2, 2));
}

class PageTooNarrow : public ::testing::TestWithParam<int> {};

TEST_P(PageTooNarrow, RaisesBeforeAnyJobStartsAndSendsNothing)
{
    Druck d(GetParam(), 287);
    try {
        d.run(gridInput(201));
        FAIL() << "no PrinterError";
    } catch (const PrinterError& e) {
        EXPECT_EQ(e.kind(), PrinterError::Kind::SeiteZuSchmal);
        EXPECT_STREQ(e.what(), "Die Seite ist zu schmal für die sieben Tabellenspalten, auch in der kleinsten Schrift");
    }
    EXPECT_EQ(d.surface.count(Op::Beginne), 0);
    EXPECT_EQ(d.surface.count(Op::Rahmen) + d.surface.count(Op::Text) + d.surface.count(Op::BeschnittenerText), 0);
    EXPECT_TRUE(d.status.empty());
}

// At height 24, W = 144 + 40: 7 × 184 + 1 = 1289 needs 129 mm.
INSTANTIATE_TEST_SUITE_P(PrintableWidthMm, PageTooNarrow, ::testing::Values(128, 100, 10, 0));

TEST(DruckeTabelle, SmallestFontStillFitsItsPage)
{
    Druck d(129, 287);
    d.run(gridInput(3));
    EXPECT_EQ(d.surface.calls(Op::Schriftgroesse).back().value, kKleinsteSchriftgroesse);
    EXPECT_EQ(d.surface.count(Op::Beende), 1);
}

TEST(DruckeTabelle, AsksBeforeEveryPageAndAStopAbortsTheDocument)
{
    Druck d(210, 287);
    std::vector<std::pair<int, int>> gefragt;
    const bool fertig = d.run(gridInput(201), [&](int seite, int seiten) {
        gefragt.emplace_back(seite, seiten);
        return seite < 3;
    });

    EXPECT_FALSE(fertig);
    EXPECT_THAT(gefragt, ElementsAre(std::pair{1, 7}, std::pair{2, 7}, std::pair{3, 7}));
    EXPECT_EQ(d.surface.count(Op::Verwirf), 1);
    EXPECT_EQ(d.surface.count(Op::Beende), 0);
    EXPECT_EQ(d.surface.calls().back().op, Op::Verwirf);
    EXPECT_THAT(d.status, ElementsAre("Drucke Seite 1 von 7", "Drucke Seite 2 von 7", "Musterfirma"));
}

TEST(DruckeTabelle, GoingOnThroughEveryPagePrintsAsWithoutAsking)
{
    Druck mit(210, 287), ohne(210, 287);
    int gefragt = 0;
    EXPECT_TRUE(mit.run(gridInput(201), [&](int, int) { return ++gefragt > 0; }));
    EXPECT_TRUE(ohne.run(gridInput(201)));
    EXPECT_EQ(gefragt, 7);
    EXPECT_EQ(mit.surface.calls().size(), ohne.surface.calls().size());
    EXPECT_EQ(mit.status, ohne.status);
}

// A page range prints its pages only, with the rows and page numbers they
// have in the whole table (7 pages of 33 rows, the last with 3).
struct Seitenwahl {
    int erste, letzte;
    std::vector<int> seiten;
};

class PageRange : public ::testing::TestWithParam<Seitenwahl> {};

TEST_P(PageRange, PrintsTheChosenPagesUnderTheirOwnNumbers)
{
    const Seitenwahl& w = GetParam();
    Druck d(210, 287);
    Druckvorlage in = gridInput(201);
    in.ersteSeite = w.erste;
    in.letzteSeite = w.letzte;
    std::vector<int> gefragt;
    EXPECT_TRUE(d.run(in, [&](int seite, int seiten) {
        EXPECT_EQ(seiten, 7);
        gefragt.push_back(seite);
        return true;
    }));

    EXPECT_EQ(gefragt, w.seiten);
    const auto pages = d.pages();
    ASSERT_EQ(pages.size(), w.seiten.size());
    std::vector<std::string> status;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const int p = w.seiten[i];
        EXPECT_EQ(Druck::footerOf(pages[i]), footer(p, 7));
        EXPECT_EQ(Druck::dataRowsOn(pages[i]), p == 7 ? 3 : 33);
        // The first value cell of the page: row 33 (p - 1) + 1, column 0.
        const auto erste = std::find_if(pages[i].begin(), pages[i].end(), [](const auto& c) {
            return c.op == Op::BeschnittenerText && c.text.size() > 2 && c.text.ends_with("/0");
        });
        ASSERT_NE(erste, pages[i].end());
        EXPECT_EQ(erste->text, std::to_string(33 * (p - 1) + 1) + "/0");
        status.push_back("Drucke Seite " + std::to_string(p) + " von 7");
    }
    status.push_back("Musterfirma");
    EXPECT_EQ(d.status, status);
    EXPECT_EQ(d.surface.count(Op::Beginne), 1);
    EXPECT_EQ(d.surface.count(Op::Beende), 1);
    EXPECT_EQ(d.surface.calls().back().op, Op::Beende);
}

INSTANTIATE_TEST_SUITE_P(Seiten, PageRange,
                         ::testing::Values(Seitenwahl{2, 3, {2, 3}}, Seitenwahl{0, 0, {1, 2, 3, 4, 5, 6, 7}},
                                           Seitenwahl{5, 5, {5}}, Seitenwahl{6, 0, {6, 7}}, Seitenwahl{0, 1, {1}},
                                           Seitenwahl{6, 99, {6, 7}}, Seitenwahl{7, 7, {7}}),
                         [](const auto& info) {
                             return "Von" + std::to_string(info.param.erste) + "Bis"
                                    + std::to_string(info.param.letzte);
                         });

TEST(DruckeTabelle, ARangeAfterTheLastPageRaisesBeforeAnyJobStarts)
{
    for (const int erste : {8, 100}) {
        Druck d(210, 287);
        Druckvorlage in = gridInput(201);
        in.ersteSeite = erste;
        in.letzteSeite = erste + 1;
        try {
            d.run(in);
            ADD_FAILURE() << "no PrinterError from page " << erste;
        } catch (const PrinterError& e) {
            EXPECT_EQ(e.kind(), PrinterError::Kind::SeitenNichtVorhanden);
            EXPECT_STREQ(e.what(), "Die gewählten Seiten liegen hinter der letzten Seite der Tabelle");
        }
        EXPECT_EQ(d.surface.count(Op::Beginne), 0);
        EXPECT_TRUE(d.status.empty());
    }
}

struct EingabeFall {
    Eingaben eingaben;
    const char* titel;
    const char* datei;
};

class TitelDerBerechnung : public ::testing::TestWithParam<EingabeFall> {};

TEST_P(TitelDerBerechnung, NamesTheInputsTheRowsWereComputedWith)
{
    const EingabeFall& f = GetParam();
    const std::vector<Zeile> zeilen{Zeile{}};
    const Druckvorlage in = DruckVon(f.eingaben, zeilen);
    EXPECT_EQ(DruckTitel(in), f.titel);
    EXPECT_EQ(Dateiname(f.eingaben, "pdf"), f.datei);
    EXPECT_EQ(in.rowCount, 2);
    EXPECT_EQ(in.attribution, kAttribution);
}

INSTANTIATE_TEST_SUITE_P(
    Eingaben, TitelDerBerechnung,
    ::testing::Values(EingabeFall{{},
                                  "Mindestnettotabelle 2008-2010 in Euro  / Begrenzung auf BBG West / Aufstockung 70 %",
                                  "Mindestnettotabelle 2008-2010 West BBG 70 % 2.000-3.000.pdf"},
                      EingabeFall{{"2002", "keine (BAT / TVöD)", "Ost", "85", "1,00", "5,00"},
                                  "Mindestnettotabelle 2002 in Euro  / keine Begrenzung auf BBG / Aufstockung 85 %",
                                  "Mindestnettotabelle 2002 Ost ohne BBG 85 % 1-5.pdf"},
                      // A typed ceiling text computes capped, and is titled so.
                      EingabeFall{{"2004", "ohne", "Ost", "70", "1,00", "5,00"},
                                  "Mindestnettotabelle 2004 in Euro  / Begrenzung auf BBG Ost / Aufstockung 70 %",
                                  "Mindestnettotabelle 2004 Ost BBG 70 % 1-5.pdf"},
                      // A typed year must not lead the file into another folder.
                      EingabeFall{{"../2006", "Beitragsbemessungsgrenze", "West", "70", "1,00", "5,00"},
                                  "Mindestnettotabelle ../2006 in Euro  / Begrenzung auf BBG West / Aufstockung 70 %",
                                  "Mindestnettotabelle .._2006 West BBG 70 % 1-5.pdf"},
                      // Amounts with cents keep them.
                      EingabeFall{{"2008-2010", "Beitragsbemessungsgrenze", "West", "70", "1.000,50", "12.345,67"},
                                  "Mindestnettotabelle 2008-2010 in Euro  / Begrenzung auf BBG West / Aufstockung 70 %",
                                  "Mindestnettotabelle 2008-2010 West BBG 70 % 1.000,50-12.345,67.pdf"}));

TEST(DruckVon, TheTopRowsOfTheFullRangePrintWholeInTheirColumns)
{
    // The last rows of the range 5,00 to 1.000.000,00: the widest amounts.
    Eingaben e;
    e.von = "999.950,00";
    e.bis = "1.000.000,00";
    const Ergebnis r = Berechne(e);
    ASSERT_TRUE(r.ok());
    const Druckvorlage in = DruckVon(r.eingaben, r.zeilen);
    // Liberation Sans at height 36: digits 17.4, "." and "," 8.7 units.
    const auto breite = [](const std::string& t) {
        int w = 0;
        for (char c : t)
            w += (c >= '0' && c <= '9') ? 174 : (c == '.' || c == ',') ? 87 : 150;
        return w / 10;
    };
    Druck d(210, 287, breite);
    d.run(in);

    const auto texte = d.surface.calls(Op::BeschnittenerText);
    ASSERT_GE(texte.size(), 14u);
    const auto& letzte = texte.end() - kDruckSpalten;
    EXPECT_EQ(letzte[0].text, "1.000.002,49");
    EXPECT_EQ(letzte[1].text, "1.000.000,00");
    ExpectEveryTextInsideItsFrame(d.surface);
}

} // namespace
} // namespace zm
