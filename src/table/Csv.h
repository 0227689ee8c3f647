#pragma once
// The table as CSV: the bytes of `mindestnetto-cli --csv`, the same for the
// window's "Als CSV speichern…" and the web page.

#include "table/Tabelle.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zm {

// The title line of the seven column titles, then one line per row; ";"
// between fields, "\n" after every line, amounts "#,##0.00". Handed out in
// pieces of about a megabyte, so a large table never exists twice in memory.
void SchreibeCsv(const std::vector<Zeile>& zeilen, const std::function<void(std::string_view)>& schreibe);

// The same bytes as one string.
std::string CsvText(const std::vector<Zeile>& zeilen);

} // namespace zm
