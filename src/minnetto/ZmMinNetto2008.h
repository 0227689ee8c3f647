#pragma once
// One cell of the minimum-net table for the years 2008 to 2010.

#include "minnetto/ZmMinNettoSchritte.h"
#include "money/money.h"
#include "tax/ZmSteuern2008.h"

#include <cstdint>

namespace zm {

class ZmMinNetto2008 : private ZmMinNettoSchritte {
public:
    explicit ZmMinNetto2008(ZmSteuern2008& steuern) noexcept;

    // Brutto in euros, Prozent in percent; the result is in euros.
    Currency Mindestnetto(std::uint8_t Steuerklasse, bool West, bool OhneBegrenzung, Currency Brutto, Currency Prozent);

    using ZmMinNettoSchritte::Verfolge;

private:
    friend class ZmMinNetto2008Probe; // state under test

    ZmSteuern2008& steuern_;

    // All amounts in cents.
    std::int32_t Geringverdienergrenze = 0;
    Extended SVSatz = 0; // percent
};

} // namespace zm
