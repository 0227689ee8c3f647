#pragma once
// Minimum net of one table cell for the year sets 2002 to 2004: wage tax plus
// 8 % of it, solidarity surcharge and four contributions. One algorithm, the
// years differ in their constants and their wage-tax unit.

#include "minnetto/ZmMinNettoSchritte.h"
#include "money/money.h"

#include <cstdint>

namespace zm {

class ZmSteuern2002;
class ZmSteuern2004;

// Ceilings and thresholds in cents, rates in percent.
struct ZmMinNettoSaetze {
    std::int32_t BBGWest;
    std::int32_t BBGOst;
    std::int32_t BBGKV; // health and care, both legal areas
    std::int32_t Geringverdienergrenze;
    Extended KVSatz;
    Extended PVSatz;
    Extended RVSatz;
    Extended AVSatz;
    Currency Steuerzuschlag;
};

template <class Steuern> class ZmMinNetto2002bis2004 : private ZmMinNettoSchritte {
public:
    ZmMinNetto2002bis2004(const ZmMinNetto2002bis2004&) = delete;
    ZmMinNetto2002bis2004& operator=(const ZmMinNetto2002bis2004&) = delete;

    // Brutto and the result in euros; Prozent 70 means 70 %. Runs Lohnsteuer
    // and then Solidaritaetszuschlag of the wage-tax unit once each.
    Currency Mindestnetto(bool West, bool OhneBegrenzung, Currency Brutto, Currency Steuerklasse, Currency Prozent);

    using ZmMinNettoSchritte::Verfolge;

protected:
    ZmMinNetto2002bis2004(Steuern& steuern, const ZmMinNettoSaetze& saetze) : steuern_(steuern), S(saetze) {}
    ~ZmMinNetto2002bis2004() = default;

private:
    friend struct ZmMinNettoTest;

    Steuern& steuern_;
    const ZmMinNettoSaetze S;

    // All in cents.
};

extern template class ZmMinNetto2002bis2004<ZmSteuern2002>;
extern template class ZmMinNetto2002bis2004<ZmSteuern2004>;

} // namespace zm
