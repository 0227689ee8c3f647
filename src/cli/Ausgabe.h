#pragma once
// Writing the table as text or CSV, in pieces, so that a large table never
// exists twice in memory. A failed write raises OutputError.

#include "table/Tabelle.h"

#include <cstdio>
#include <vector>

namespace zm::cli {

// Header line of the seven titles, then one line per row; ";" between fields.
void schreibeCsv(std::FILE* out, const std::vector<Zeile>& zeilen);

// Right-aligned columns under the grid's titles.
void schreibeText(std::FILE* out, const std::vector<Zeile>& zeilen);

} // namespace zm::cli
