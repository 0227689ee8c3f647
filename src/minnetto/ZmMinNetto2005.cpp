#include "minnetto/ZmMinNetto2005.h"

#include "money/rounding.h"

namespace zm {

using Schritt = MinNettoSpur::Schritt;

Currency ZmMinNetto2005::Mindestnetto(bool West, bool OhneBegrenzung, Currency Brutto, Currency Steuerklasse,
                                      Currency Prozent)
{
    const Currency p = Prozent / 100;
    BBG = West ? 520000 : 440000;
    Currency b = Brutto * 100;

    b = Bruttostufe(b, OhneBegrenzung);

    Steuer = steuern_.Lohnsteuer(2, 0, 0, b / 100, 0, 0, 0, 0, 0, Steuerklasse, 0);
    Steuer = Steuer * 100;
    Abzuege = ext(Steuer);
    Merke(Schritt::Lohnsteuer, Abzuege);

    // The surcharge comes in whole cents.
    const Currency S = steuern_.Solidaritaetszuschlag();
    Soli = trunc(S) / 100;
    Soli = Soli * 100;
    Abzuege = Abzuege + Soli;
    Merke(Schritt::Solidaritaetszuschlag, Abzuege);

    // Contributions stay capped at the ceiling even when the tax is not.
    if (BruttoStufe > Geringverdienergrenze) {
        if (BruttoStufe < BBG)
            Abzuege = ext(RundeGanz(SVSatz * BruttoStufe / 100 + Abzuege));
        else
            Abzuege = ext(RundeGanz(BBG * SVSatz / 100 + Abzuege));
        Merke(Schritt::Sozialversicherung, Abzuege);
    }
    return Aufstockung(p);
}

} // namespace zm
