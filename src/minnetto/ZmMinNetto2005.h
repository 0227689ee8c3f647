#pragma once
// Minimum net for the years 2005 to 2007: one cell of the table, in cents inside.

#include "minnetto/ZmMinNettoSchritte.h"
#include "money/money.h"
#include "tax/ZmSteuern2005.h"

#include <cstdint>

namespace zm {

class ZmMinNetto2005 : private ZmMinNettoSchritte {
public:
    explicit ZmMinNetto2005(ZmSteuern2005& steuern) noexcept : steuern_(steuern) {}

    // Brutto in euros, Prozent in percent (70 = 70 %); the result in euros.
    Currency Mindestnetto(bool West, bool OhneBegrenzung, Currency Brutto, Currency Steuerklasse, Currency Prozent);

    using ZmMinNettoSchritte::Verfolge;

private:
    friend struct ZmMinNetto2005Probe; // tests look at the state of a cell

    ZmSteuern2005& steuern_;

    std::int32_t Geringverdienergrenze = 32500;
    Extended SVSatz = 21.0_ext;
};

} // namespace zm
