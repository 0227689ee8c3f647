#include "minnetto/ZmMinNetto2008.h"

#include "money/rounding.h"

namespace zm {

using Schritt = MinNettoSpur::Schritt;

ZmMinNetto2008::ZmMinNetto2008(ZmSteuern2008& steuern) noexcept
    : steuern_(steuern), Geringverdienergrenze(32500), SVSatz(21.0_ext)
{}

Currency ZmMinNetto2008::Mindestnetto(std::uint8_t Steuerklasse, bool West, bool OhneBegrenzung, Currency Brutto,
                                      Currency Prozent)
{
    const Currency p = Prozent / 100;
    BBG = West ? 530000 : 450000;
    Currency b = Brutto * 100;

    b = Bruttostufe(b, OhneBegrenzung);

    // Monthly tax with statutory pension insurance; no pensions, allowances or children.
    Steuer = steuern_.Lohnsteuer(1990, 0, 0, b / 100, 0, 0, 0, 0, 0, 0.0f, Steuerklasse, 2, 0, 0);
    Steuer = Steuer * 100;
    Abzuege = ext(Steuer);
    Merke(Schritt::Lohnsteuer, Abzuege);
    Soli = steuern_.Solidaritaetszuschlag();
    Soli = Soli * 100;
    Abzuege = Abzuege + Soli;
    Merke(Schritt::Solidaritaetszuschlag, Abzuege);

    // No contributions up to the low-pay threshold; above it the full rate, capped at the ceiling.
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
