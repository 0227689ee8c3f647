#pragma once
// What the window does with a selection of the table and with a typed gross
// amount: the cells as text for the clipboard, and the row of an amount's
// bracket. Plain C++, so the texts and the message exist once.

#include "table/Tabelle.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zm {

// The selected columns of one row, bit c for column c (0 to 6).
using Spaltenmaske = std::uint8_t;

// The selected cells as tab-separated text: one line per row that has a
// selected cell, one field per column that has a selected cell anywhere
// (empty where that cell is not selected), the grid's texts ("1.078,70"),
// every line ended by "\n". `masken[i]` belongs to data row i; rows from
// zeilen.size() on are shown empty. With `titel` the column titles come first.
// So a paste into a spreadsheet with German settings gives numbers in cells.
std::string AuswahlText(const std::vector<Zeile>& zeilen, const std::vector<Spaltenmaske>& masken, bool titel);

// True when every column that has a selected cell is selected in every row
// (whole columns, or the whole table): then the titles belong to the text.
bool GanzeSpalten(const std::vector<Spaltenmaske>& masken);

// The bracket ("gerundet bis") of the gross amount `brutto` in the table from
// bracket `vonR` to bracket `bisR`: the first whose "Entgelt bis" (bracket +
// 2,49) is not below it, as "Gehe zu Betrag" finds it. An amount outside
// raises zm::Error ("Der Betrag 7.000,00 liegt außerhalb der Tabelle (1.997,50
// bis 3.002,49).").
Currency StufeDesBetrags(Currency brutto, Currency vonR, Currency bisR);

// The data row whose bracket holds the gross amount `brutto`: the first row
// whose "Entgelt bis" is not below it. A bracket outside the table raises
// zm::Error ("Der Betrag 7.000,00 liegt außerhalb der Tabelle (1.997,50 bis
// 3.002,49)."), as does an empty table.
std::size_t ZeileDesBetrags(const std::vector<Zeile>& zeilen, Currency brutto);

} // namespace zm
