#pragma once
// Writing the table as text, in pieces, so that a large table never exists
// twice in memory; the CSV comes from the core (table/Csv.h). A failed write
// raises OutputError.

#include "table/Tabelle.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace zm::cli {

// Writes one piece of output; a failed write raises OutputError.
void schreibeStueck(std::FILE* out, std::string_view stueck);

// Whether `out` is a terminal, which gets no binary output.
bool IstTerminal(std::FILE* out);

// Right-aligned columns under the grid's titles.
void schreibeText(std::FILE* out, const std::vector<Zeile>& zeilen);

} // namespace zm::cli
