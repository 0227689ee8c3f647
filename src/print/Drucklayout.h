#pragma once
// Printing the result grid page by page: title line, framed table with the
// title row on every page, footer with the page number.

#include "print/Zeichenflaeche.h"

#include <functional>
#include <string>

namespace zm {

// The maker line of the status bar and the footer.
inline constexpr char kAttribution[] = "© Projekt Mindestnetto";

struct Druckvorlage {
    // Grid cell text at (row, column); row 0 holds the column titles.
    std::function<std::string(int row, int col)> cell;
    int rowCount = 0; // grid rows, title row included
    // The inputs the rows were computed with, as the title names them.
    std::string jahr;         // ComboJahr text
    std::string rechtskreis;  // ComboRechtskreis text
    std::string prozent;      // ZmVLEdiProz text, as shown
    int begrenzungIndex = -1; // index of the ceiling entry: -1 none, 0 ceiling, 1 "keine (BAT / TVöD)"
    std::string attribution;  // the status bar's maker line
    // The pages to print, counted from 1; 0 means from the first or to the
    // last. The others are laid out but not printed, so page numbers stay.
    int ersteSeite = 0;
    int letzteSeite = 0;
};

// Layout values of one print, in 0.1 mm.
struct Drucklayout {
    int schriftgroesse = 0; // below kDruckSchriftgroesse when the page is too narrow for it
    int W = 0;              // column width
    int H = 0;              // row height
    int pageW = 0;          // printable width
    int pageH = 0;          // printable height
    int L = 0;              // left edge of the table
    int R = 0;              // data rows per page
    int N = 0;              // data rows
    int P = 0;              // pages
};

// Columns of the printed table.
inline constexpr int kDruckSpalten = 7;
inline constexpr int kDruckSchriftgroesse = 36;
// 2.4 mm: about 7 points, still readable on paper.
inline constexpr int kKleinsteSchriftgroesse = 24;

// Where a print puts things, in units of 0.1 mm below the top edge of the
// printable area (the surface's y axis points up).
// The top of the title line.
inline constexpr int kDruckTitelOben = 75;
// The top of the table's title row.
inline constexpr int kDruckTabelleOben = 150;
// The page height no row may take: the room above the table for the title
// and as much below it for the footer.
inline constexpr int kDruckKopfUndFuss = 300;
// The footer's top below the top edge of the page's last row.
inline constexpr int kDruckFussUnterZeile = 95;
// A cell's text stands 2 mm below its top edge; titles and texts 2 mm inside
// its left edge, so a cell is a text's height and width + 2 × 2 mm.
inline constexpr int kDruckZellAbstand = 20;
// Amounts stand right-aligned 4 mm inside the cell's right edge.
inline constexpr int kDruckWertRechts = 40;
// The table's left edge where the page has room, and where it is narrow.
inline constexpr int kDruckLinksWeit = 150;
inline constexpr int kDruckLinksEng = 70;

std::string DruckTitel(const Druckvorlage& in);
// The ceiling's part of the title, " / Begrenzung auf BBG West" or
// " / keine Begrenzung auf BBG", by the entry as DruckTitel takes it.
std::string DruckBegrenzung(const Druckvorlage& in);
std::string DruckFusszeile(const std::string& attribution, int seite, int seiten);

// The left edge of a table `breite` wide on a printable width `seitenbreite`:
// 15 mm, else 7 mm, else at the edge.
int DruckLinks(int seitenbreite, int breite);

// Measures the texts of the grid on the surface and derives the layout: all
// columns as wide as the widest title plus 4 mm and the widest amount plus
// 6 mm; where the seven columns do not fit the page, the font shrinks down to
// kKleinsteSchriftgroesse. Leaves the chosen font set on the surface. Raises
// PrinterError SeiteZuSchmal when the table fits in no font, SeiteZuKlein
// when not one data row fits on a page.
Drucklayout BerechneLayout(Zeichenflaeche& surface, const Druckvorlage& in);

// Asked before each page with its number and the page count; false stops the
// print.
using DruckWeiter = std::function<bool(int seite, int seiten)>;

// What the pages of every print share: the title above, the footer below.
struct DruckSeiten {
    std::string titel;
    std::string attribution;
    int links = 0;       // x of title and footer
    int zeilenhoehe = 0; // the footer stands 95 units under the top of a row this high
    int seiten = 0;      // the page count the footers name
    int erste = 1;       // the pages printed
    int letzte = 0;
};

// Begins the document and prints the pages from `seiten.erste` to
// `seiten.letzte`: each asked of `weiter`, announced through `status`, with
// the title at (links, -75), the body that `inhalt` draws for the page number
// (returning the bottom edge of its last row) and the footer. The title is
// the heading on the first page printed; the title row's cells are the
// table's head there, repeated page parts on the others. When `weiter` says
// stop, the document is aborted and the result is false.
bool DruckeSeitenFolge(Zeichenflaeche& surface, const DruckSeiten& seiten, const std::function<int(int seite)>& inhalt,
                       const std::function<void(const std::string&)>& status, const DruckWeiter& weiter);

// Prints the grid on the surface and reports progress through `status`. The
// layout is checked before the document begins, so a page too small for the
// table raises PrinterError and starts no job. When `weiter` says stop, the
// document is aborted (nothing printed) and the result is false. Only the
// pages from in.ersteSeite to in.letzteSeite are printed, under their own
// numbers; a range after the last page raises PrinterError SeitenNichtVorhanden.
bool DruckeTabelle(Zeichenflaeche& surface, const Druckvorlage& in,
                   const std::function<void(const std::string&)>& status, const DruckWeiter& weiter = {});

} // namespace zm
