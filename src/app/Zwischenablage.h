#pragma once
// "Kopieren": the grid's selected cells onto the clipboard as tab-separated
// text (zm::AuswahlText), with the column titles first when whole columns or
// the whole table are selected.

#include "table/Auswahl.h"

#include <QItemSelection>
#include <QString>

#include <vector>

namespace zm {

class TabellenModell;

// The selected columns of each data row. Works on the selection's ranges, so
// a whole table of 200,000 rows costs one pass over its rows.
std::vector<Spaltenmaske> Spaltenmasken(const QItemSelection& auswahl, int zeilen);

// The text "Kopieren" puts on the clipboard for this selection.
QString KopierText(const TabellenModell& modell, const QItemSelection& auswahl);

// Puts that text on the clipboard; an empty selection leaves it as it is.
// Returns the number of cells copied.
std::size_t Kopiere(const TabellenModell& modell, const QItemSelection& auswahl);

} // namespace zm
