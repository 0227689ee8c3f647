#pragma once
// Writing the table as text, in pieces, so that a large table never exists
// twice in memory. The CSV comes from the core (table/Csv.h).

#include "table/Tabelle.h"

#include <cstdio>
#include <vector>

namespace zm::cli {

// Right-aligned columns under the grid's titles.
void schreibeText(std::FILE* out, const std::vector<Zeile>& zeilen);

} // namespace zm::cli
