#pragma once
// What one Mindestnetto call computed on its way, for the breakdown of a cell.
// A minimum-net unit fills it only while one is handed to it, so the table's
// own computation does no more than before.

#include "money/money.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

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
        Anzahl
    };

    // The deductions after each step, cents; a step that did not run
    // (contributions up to the low-pay threshold) stays empty.
    std::array<std::optional<Extended>, static_cast<std::size_t>(Schritt::Anzahl)> abzuegeNach;
    Currency BruttoStufe; // cents
    Extended Abzuege = 0; // cents
    Currency Netto;       // cents
    Currency ergebnis;    // euros

    void nach(Schritt schritt, Extended abzuege) noexcept { abzuegeNach[static_cast<std::size_t>(schritt)] = abzuege; }
};

} // namespace zm
