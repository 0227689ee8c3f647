#include "minnetto/ZmMinNettoSchritte.h"

#include "money/rounding.h"

namespace zm {

Currency ZmMinNettoSchritte::Bruttostufe(Currency b, bool OhneBegrenzung)
{
    if (b <= BBG || OhneBegrenzung) {
        BruttoStufe = b + 250;
        BruttoStufe = trunc(BruttoStufe / 500);
        BruttoStufe = BruttoStufe * 500;
        BruttoStufe = RundeGanz(BruttoStufe); // whole already
        b = BruttoStufe;
    }
    if (b > BBG && !OhneBegrenzung) {
        BruttoStufe = BBG;
        b = BBG;
    }
    return b;
}

Currency ZmMinNettoSchritte::Aufstockung(Currency p)
{
    Netto = BruttoStufe - Abzuege;
    Currency m = Netto * p;
    m = RundeGanz(m);
    const Currency ergebnis = m / 100;
    if (spur_) [[unlikely]] {
        spur_->BruttoStufe = BruttoStufe;
        spur_->Abzuege = Abzuege;
        spur_->Netto = Netto;
        spur_->ergebnis = ergebnis;
    }
    return ergebnis;
}

} // namespace zm
