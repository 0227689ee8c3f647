#pragma once
// What a computed table prints: its rows, and a title naming the inputs the
// rows were computed with (not what the input boxes show later). The window,
// its PDF and the CLI's PDF all print through this.

#include "print/Drucklayout.h"
#include "table/Tabelle.h"

#include <string>
#include <string_view>
#include <vector>

namespace zm {

// The title fields of `in` from the corrected texts of a computation. The
// ceiling entry is the one whose text the computation compared: the exact
// text "keine (BAT / TVöD)" is entry 1, "Beitragsbemessungsgrenze" entry 0,
// any other text no entry (computed, and titled, with the ceiling).
void SetzeEingaben(Druckvorlage& in, const Eingaben& eingaben);

// The print of computed rows: titles, one grid row per row, texts "#,##0.00".
// `zeilen` must outlive the result.
Druckvorlage DruckVon(const Eingaben& eingaben, const std::vector<Zeile>& zeilen);

// The file name an export of these inputs is proposed under, e.g.
// "Mindestnettotabelle 2008-2010 West BBG 70 % 2.000-3.000.pdf" for the ending
// "pdf": everything that decides the table, so two tables never share a name.
std::string Dateiname(const Eingaben& eingaben, std::string_view endung);

} // namespace zm
