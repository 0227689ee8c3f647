#pragma once
// The year-set table: which calculator computes a cell for a year text.

#include "minnetto/ZmMinNetto2002.h"
#include "minnetto/ZmMinNetto2003.h"
#include "minnetto/ZmMinNetto2004.h"
#include "money/money.h"
#include "tax/ZmSteuern2002.h"
#include "tax/ZmSteuern2004.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace zm {

// One complete set of calculators with their unit-level state. Minimum-net
// calculators that share a wage-tax calculator share it here too. Separate
// sets run side by side without touching each other.
struct Rechner {
    Rechner() = default;
    Rechner(const Rechner&) = delete;
    Rechner& operator=(const Rechner&) = delete;

    ZmSteuern2002 steuern2002;
    ZmSteuern2004 steuern2004;
    ZmMinNetto2002 minNetto2002{steuern2002};
    ZmMinNetto2003 minNetto2003{steuern2002};
    ZmMinNetto2004 minNetto2004{steuern2004};
};

struct YearSet {
    std::string_view text;
    // Calls the row's Mindestnetto with its own argument order.
    Currency (*mindestnetto)(Rechner&, bool West, bool OhneBegrenzung, Currency Brutto,
                             std::uint8_t Steuerklasse, Currency Prozent);
};

std::span<const YearSet> yearSets();

// The row whose text equals `text` exactly, or nullptr.
const YearSet* findYearSet(std::string_view text);

} // namespace zm
