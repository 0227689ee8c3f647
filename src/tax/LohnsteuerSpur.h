#pragma once
// What one Lohnsteuer call computed on its way, for the breakdown of a cell. A
// wage-tax unit fills it only while one is handed to it, so the table's own
// computation does no more than before.

#include "money/money.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zm {

struct LohnsteuerSpur {
    enum class Wert : std::uint8_t {
        ArbeitslohnMonat,             // RE4
        VersorgungsfreibetragMonat,   // FVB of the pay period (2002 to 2005)
        AltersentlastungsbetragMonat, // ALTE of the pay period (2002 to 2005)
        Jahresarbeitslohn,            // ZRE4J (2008) or ZRE4
        Jahresarbeitslohn36,          // ZRE4 on its 36-euro step (2002)
        VersorgungsfreibetragJahr,    // FVB (2008)
        AltersentlastungsbetragJahr,  // ALTE (2008)
        Tabellenfreibetraege,         // ZTABFB
        Vorsorgepauschale,            // VSP
        ZuVersteuerndesEinkommen,     // ZVE
        Jahreslohnsteuer,             // ST of MLSTJAHR
        LohnsteuerMonat,              // LSTLZZ
        BemessungsgrundlageSoli,      // JBMG
        Anzahl
    };

    // Euros, in the order the flow charts compute them; a value the year does
    // not have stays empty. Hand over a fresh one for each call.
    std::array<std::optional<Currency>, static_cast<std::size_t>(Wert::Anzahl)> werte;

    // The first value counts: a second MLSTJAHR for the surcharge's base (with
    // child allowances) keeps the tax's own values.
    void merke(Wert wert, Currency betrag)
    {
        auto& w = werte[static_cast<std::size_t>(wert)];
        if (!w)
            w = betrag;
    }
};

} // namespace zm
