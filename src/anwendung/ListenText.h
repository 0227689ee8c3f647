#pragma once
// What a view of the list shows and copies besides its counts (MeldungListe):
// a line's note, a cell's text and a selection as text.

#include "anwendung/Liste.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zm {

// What is special about a line, for its marks: "Zeile 7 fehlerhaft:
// Steuerklasse „7“ gibt es nicht (1 bis 6 oder I bis VI)", "Zeile 4
// korrigiert: Prozent: '60' wurde zu '70' korrigiert", or "".
std::string ListenHinweis(const ListenZeile& zeile);

// The text of a cell as the result CSV has it: line `zeile` of the list
// (0 for the first after the header), column `spalte` of `liste.titel`.
const std::string& ListenZelle(const ListenAnsicht& liste, std::size_t zeile, std::size_t spalte);

// A rectangle of cells, first to last row and column, both included.
struct ListenBereich {
    std::size_t oben = 0, unten = 0, links = 0, rechts = 0;
};

struct ListenKopie {
    std::string text;
    std::size_t zellen = 0; // cells selected, titles not counted
};

// The selected cells as tab-separated text, as the table's selection is
// copied (AuswahlText): one line per row that has a selected cell, one field
// per column that has a selected cell anywhere (empty where that cell is not
// selected), every line ended by "\n"; the column titles first when whole
// columns are selected. A field with a tab, a line break or a quote is
// quoted as spreadsheets copy it. Parts outside the list are left out.
ListenKopie ListenAuswahlText(const ListenAnsicht& liste, const std::vector<ListenBereich>& bereiche);

} // namespace zm
