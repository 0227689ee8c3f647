#pragma once
// The table computed in blocks of rows, each by a worker of its own (the
// page's workers, each with its own instance of the core), put together in
// the order of the rows.

#include "table/Tabelle.h"

#include <cstddef>
#include <vector>

namespace zm {

// Rows a worker computes at a time: small enough that the progress moves and
// the work spreads evenly, large enough that handing blocks out costs little.
inline constexpr std::size_t kBlockZeilen = 2000;

// Data rows [erste, erste + anzahl) of the table of the texts of a prepared
// run (Vorbereite has corrected them). Throws what the computation of the
// rows throws.
std::vector<Zeile> BerechneBlock(const Eingaben& texte, std::size_t erste, std::size_t anzahl);

} // namespace zm
