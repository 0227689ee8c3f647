#pragma once
// Printing the result grid page by page: title line, framed table with the
// title row on every page, footer with the page number.

#include "print/DrawingSurface.h"

#include <functional>
#include <string>

namespace zm {

struct PrintInput {
    // Grid cell text at (row, column); row 0 holds the column titles.
    std::function<std::string(int row, int col)> cell;
    int rowCount = 0; // grid rows, title row included
    std::string jahr;         // ComboJahr text
    std::string rechtskreis;  // ComboRechtskreis text
    std::string prozent;      // ZmVLEdiProz text, as shown
    int begrenzungIndex = -1; // selected index of ComboBegrenzung
    std::string attribution;  // the status bar's maker line
};

// Layout values of one print, in 0.1 mm.
struct PrintLayout {
    int W = 0;     // column width
    int H = 0;     // row height
    int pageW = 0; // printable width
    int pageH = 0; // printable height
    int L = 0;     // left edge of the table
    int R = 0;     // data rows per page
    int N = 0;     // data rows
    int P = 0;     // pages
};

// Columns of the printed table.
inline constexpr int kDruckSpalten = 7;

std::string DruckTitel(const PrintInput& in);
std::string DruckFusszeile(const std::string& attribution, int seite, int seiten);

// Measures the surface and derives the layout; raises PrinterError
// (SeiteZuKlein) when not one data row fits on a page.
PrintLayout BerechneLayout(DrawingSurface& surface, int rowCount);

// Prints the grid on the surface and reports progress through `status`. The
// layout is checked before the document begins, so a page too small for the
// table raises PrinterError and starts no job.
void DruckeTabelle(DrawingSurface& surface, const PrintInput& in,
                   const std::function<void(const std::string&)>& status);

} // namespace zm
