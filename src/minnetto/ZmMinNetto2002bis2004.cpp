#include "minnetto/ZmMinNetto2002bis2004.h"

#include "money/rounding.h"
#include "tax/ZmSteuern2002.h"
#include "tax/ZmSteuern2004.h"

namespace zm {

using Schritt = MinNettoSpur::Schritt;

template <class Steuern>
Currency ZmMinNetto2002bis2004<Steuern>::Mindestnetto(bool West, bool OhneBegrenzung, Currency Brutto,
                                                      Currency Steuerklasse, Currency Prozent)
{
    const Currency p = Prozent / 100;
    BBG = West ? S.BBGWest : S.BBGOst;
    Currency b = Brutto * 100;

    b = Bruttostufe(b, OhneBegrenzung);

    Steuer = steuern_.Lohnsteuer(2, 0, b / 100, 0, 0, 0, Steuerklasse, 0);
    Steuer = Steuer * 100;
    Merke(Schritt::Lohnsteuer, ext(Steuer));
    Abzuege = ext(RundeGanz((S.Steuerzuschlag + 100) * Steuer / 100));
    Merke(Schritt::Steuerzuschlag, Abzuege);

    const Currency soli = steuern_.Solidaritaetszuschlag();
    Soli = trunc(soli) / 100;
    Soli = Soli * 100;
    Abzuege = Abzuege + Soli;
    Merke(Schritt::Solidaritaetszuschlag, Abzuege);

    // Each contribution is rounded half up to whole cents on its own; with
    // OhneBegrenzung the ceilings still hold here.
    if (BruttoStufe > S.Geringverdienergrenze) {
        Currency c = BruttoStufe > S.BBGKV ? Currency(S.BBGKV) : BruttoStufe;
        Abzuege = ext(RundeGanz(c * S.KVSatz / 100 + Abzuege));
        Merke(Schritt::Krankenversicherung, Abzuege);
        Abzuege = ext(RundeGanz(c * S.PVSatz / 100 + Abzuege));
        Merke(Schritt::Pflegeversicherung, Abzuege);
        c = BruttoStufe > BBG ? Currency(BBG) : BruttoStufe;
        Abzuege = ext(RundeGanz(c * S.RVSatz / 100 + Abzuege));
        Merke(Schritt::Rentenversicherung, Abzuege);
        Abzuege = ext(RundeGanz(c * S.AVSatz / 100 + Abzuege));
        Merke(Schritt::Arbeitslosenversicherung, Abzuege);
    }
    return Aufstockung(p);
}

template class ZmMinNetto2002bis2004<ZmSteuern2002>;
template class ZmMinNetto2002bis2004<ZmSteuern2004>;

} // namespace zm
