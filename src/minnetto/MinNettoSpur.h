#pragma once
// What one Mindestnetto call computed on its way, for the breakdown of a cell.
// A minimum-net unit fills it only while one is handed to it, so the table's
// own computation does no more than before.

#include "money/money.h"

#include <cstdint>
#include <vector>

namespace zm {

struct MinNettoSpur {
    // The steps that add to the deductions, in the order of the units.
    enum class Schritt : std::uint8_t {
        Lohnsteuer,
        Steuerzuschlag,
        Solidaritaetszuschlag,
        Krankenversicherung,
        Pflegeversicherung,
        Rentenversicherung,
        Arbeitslosenversicherung,
        Sozialversicherung,
    };
    struct Stand {
        Schritt schritt;
        Extended abzuege; // the deductions after the step, cents
    };

    // Steps that did not run (contributions up to the low-pay threshold) are missing.
    std::vector<Stand> staende;
    Currency BruttoStufe; // cents
    Extended Abzuege = 0; // cents
    Currency Netto;       // cents
    Currency ergebnis;    // euros

    void nach(Schritt schritt, Extended abzuege) { staende.push_back({schritt, abzuege}); }
};

} // namespace zm
