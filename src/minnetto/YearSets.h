#pragma once
// The year-set table: which calculator computes a cell for a year text.

#include "minnetto/MinNettoSpur.h"
#include "minnetto/ZmMinNetto2002.h"
#include "minnetto/ZmMinNetto2003.h"
#include "minnetto/ZmMinNetto2004.h"
#include "minnetto/ZmMinNetto2005.h"
#include "minnetto/ZmMinNetto2008.h"
#include "money/money.h"
#include "tax/ZmSteuern2002.h"
#include "tax/ZmSteuern2004.h"
#include "tax/ZmSteuern2005.h"
#include "tax/ZmSteuern2008.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace zm {

// One complete set of calculators with their unit-level state. Minimum-net
// calculators that share a wage-tax calculator share it here too (2002 and
// 2003). Separate sets run side by side without touching each other.
struct Rechner {
    Rechner() = default;
    Rechner(const Rechner&) = delete;
    Rechner& operator=(const Rechner&) = delete;

    ZmSteuern2002 steuern2002;
    ZmSteuern2004 steuern2004;
    ZmSteuern2005 steuern2005;
    ZmSteuern2008 steuern2008;
    ZmMinNetto2002 minNetto2002{steuern2002};
    ZmMinNetto2003 minNetto2003{steuern2002};
    ZmMinNetto2004 minNetto2004{steuern2004};
    ZmMinNetto2005 minNetto2005{steuern2005};
    ZmMinNetto2008 minNetto2008{steuern2008};

    // Every unit of the set fills these traces on its next calls (nullptr: none).
    void Verfolge(MinNettoSpur* minNetto, LohnsteuerSpur* lohnsteuer) noexcept;
};

struct YearSet {
    std::string_view text;
    // Calls the row's Mindestnetto with its own argument order.
    Currency (*mindestnetto)(Rechner&, bool West, bool OhneBegrenzung, Currency Brutto, std::uint8_t Steuerklasse,
                             Currency Prozent);
    // The steps that add to the deductions, in the calculator's order.
    std::span<const MinNettoSpur::Schritt> abzuege;
};

std::span<const YearSet> yearSets();

// The row whose text equals `text` exactly, or nullptr.
const YearSet* findYearSet(std::string_view text);

} // namespace zm
