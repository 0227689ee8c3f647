#pragma once
// The steps that every minimum-net unit takes alike, on the unit-level
// variables they share (all amounts in cents). Each unit keeps its own copy.

#include "minnetto/MinNettoSpur.h"
#include "money/money.h"

#include <cstdint>

namespace zm {

class ZmMinNettoSchritte {
protected:
    // The next calls fill `spur` until it is taken back with nullptr.
    void Verfolge(MinNettoSpur* spur) noexcept { spur_ = spur; }

    // The deductions after a step, for a trace if one is handed over.
    void Merke(MinNettoSpur::Schritt schritt, Extended abzuege) noexcept
    {
        if (spur_) [[unlikely]]
            spur_->nach(schritt, abzuege);
    }

    // The gross in cents on its bracket (the nearest multiple of 500 cents,
    // half up), or the ceiling BBG when it lies above and OhneBegrenzung is
    // false. Sets BruttoStufe and returns b, the gross for the wage tax.
    Currency Bruttostufe(Currency b, bool OhneBegrenzung);

    // Netto := BruttoStufe − Abzuege; the percentage p of it, half up to whole
    // cents, as euros.
    Currency Aufstockung(Currency p);

    std::int32_t BBG = 0;
    Currency BruttoStufe;
    Currency Steuer;
    Currency Soli;
    Extended Abzuege = 0;
    Currency Netto;

    MinNettoSpur* spur_ = nullptr;
};

} // namespace zm
