#include "tax/ZmSteuern2002.h"

#include "money/rounding.h"

namespace zm {

Currency ZmSteuern2002::Lohnsteuer(std::uint8_t LZZ, std::uint8_t ALTER1, Currency RE4, Currency VBEZ, Currency WFUNDF,
                                   Currency KRV, Currency STKL, Extended ZKF)
{
    this->LZZ = LZZ;
    this->ALTER1 = ALTER1;
    this->RE4 = RE4;
    this->VBEZ = VBEZ;
    this->WFUNDF = WFUNDF;
    this->KRV = KRV;
    this->STKL = STKL;
    this->ZKF = ZKF;

    MRE4LZZ();
    MRE4();
    ZTABFB = MZTABFB();
    ST = MLSTJAHR();
    LSTJAHR = ST;
    JW = LSTJAHR * 100;
    UPANTEIL();
    LSTLZZ = ANTEIL1 / 100;
    if (spur_) [[unlikely]] {
        using W = LohnsteuerSpur::Wert;
        spur_->merke(W::ArbeitslohnMonat, RE4);
        spur_->merke(W::VersorgungsfreibetragMonat, FVB);
        spur_->merke(W::AltersentlastungsbetragMonat, ALTE);
        spur_->merke(W::Jahresarbeitslohn36, ZRE4);
        spur_->merke(W::Tabellenfreibetraege, ZTABFB);
        spur_->merke(W::Vorsorgepauschale, VSP);
        spur_->merke(W::ZuVersteuerndesEinkommen, ZVE);
        spur_->merke(W::Jahreslohnsteuer, LSTJAHR);
        spur_->merke(W::LohnsteuerMonat, LSTLZZ);
    }
    return LSTLZZ;
}

Currency ZmSteuern2002::Solidaritaetszuschlag() { return MSOLZ(); }

// Negative annual pay is not clamped here.
void ZmSteuern2002::MRE4()
{
    const Currency r = RE4LZZ;
    const Currency z = Jahresbetrag(LZZ, r);       // annual pay for the tariff
    const Currency w = Jahresbetrag(LZZ, RE4LZZV); // annual pay for the provision
    ZRE4 = AbrundenAuf36(z);
    // The provision is taken from the top of its 36-euro step.
    const Currency stufe = AbrundenAuf36(w);
    ZRE4VP = stufe + 35;
}

// Employee lump sum ANP 1044, special-expenses lump sum SAP 36 per table unit,
// household allowance HFB 2340 in class 2. ZTABFB leaves out KFB: the child
// allowances only enter the surcharge.
Currency ZmSteuern2002::MZTABFB()
{
    KZTAB = 1;
    HFB = 0;
    if (STKL == 1) {
        KFB = ZKF * 5808;
        return 1044 + 36;
    }
    if (STKL == 2) {
        HFB = 2340;
        KFB = ZKF * 5808;
        return 1044 + 36 + HFB;
    }
    if (STKL == 3) {
        KZTAB = 2;
        KFB = ZKF * 5808;
        return 1044 + 72;
    }
    if (STKL == 4) {
        KFB = ZKF * 2904;
        return 1044 + 36;
    }
    KFB = 0;
    if (STKL == 5)
        return 1044;
    return 0;
}

Currency ZmSteuern2002::MLSTJAHR()
{
    if (STKL < 5)
        VSP = UPEVP();
    else
        VSP = 0;
    ZVE = ZRE4 - ZTABFB - VSP;
    if (ZVE < 36) {
        ZVE = 0;
        X = 0;
    } else {
        // The middle of the 36-euro step.
        X = AbrundenAuf36(ZVE / KZTAB) + 18;
    }
    if (STKL < 5)
        ST = UPTAB02();
    else
        ST = MST5_6();
    return ST;
}

Currency ZmSteuern2002::UPEVP()
{
    VSP1 = ext(RundeCent(ZRE4VP * 0.2_ext));
    VSPVOR = 3068 * KZTAB;
    VSPMAX1 = 1334 * KZTAB;
    VSPMAX2 = 667 * KZTAB;
    VSPKURZ = 1134 * KZTAB;
    Currency vorher; // the provision before the 36-euro step
    if (KRV == 1) {
        if (VSP1 > VSPKURZ)
            vorher = VSPKURZ;
        else
            vorher = VSP1;
    } else {
        vorher = UMVSP();
    }
    return AbrundenAuf36(vorher);
}

// Not rounded to euros: the 36-euro step follows in UPEVP.
Currency ZmSteuern2002::UMVSP()
{
    VSPVOR = ext(RundeCent(VSPVOR - ZRE4VP * 0.16_ext));
    if (VSPVOR < 0)
        VSPVOR = 0;
    if (VSP1 <= VSPVOR)
        return VSP1;
    VSP = VSPVOR;
    VSPREST = VSP1 - VSPVOR;
    if (VSPREST <= VSPMAX1)
        return VSP + VSPREST;
    VSP = VSP + VSPMAX1;
    VSPREST = (VSPREST - VSPMAX1) / 2;
    if (VSPREST > VSPMAX2)
        return VSP + VSPMAX2;
    return VSP + VSPREST;
}

// Y is measured from 36 euros below each zone limit and is not cut; RW is
// cut to thousandths.
Extended ZmSteuern2002::UPTAB02()
{
    if (X < 7236) {
        ST = 0;
    } else if (X < 9252) {
        Y = (X - 7200) / 10000;
        RW = AbrundenTausendstel(Y * 768.85_ext);
        RW = RW + 1990;
        ST = AbrundenEuro(Y * RW);
    } else if (X < 55008) {
        Y = (X - 9216) / 10000;
        RW = AbrundenTausendstel(Y * 278.65_ext);
        RW = RW + 2300;
        RW = AbrundenTausendstel(Y * RW);
        ST = AbrundenEuro(RW + 432);
    } else {
        ST = AbrundenEuro(X * 0.485_ext - 9872);
    }
    return ST * KZTAB;
}

Currency ZmSteuern2002::MST5_6()
{
    ZZX = X;
    if (ZZX > 27306) {
        ZX = 27306;
        ST = UP5_6();
        return AbrundenEuro((ZZX - 27306) * 0.485_ext + ST);
    }
    ZX = ZZX;
    ST = UP5_6();
    if (ZZX <= 8946)
        return ST;
    VERGL = ST;
    ZX = 8946;
    ST = UP5_6();
    HOCH = AbrundenEuro((ZZX - 8946) * 0.485_ext + ST);
    if (VERGL > HOCH)
        return HOCH;
    return VERGL;
}

// The tariff arguments are not rounded.
Currency ZmSteuern2002::UP5_6()
{
    X = ZX * 1.25_ext;
    ST1 = ext(Currency(UPTAB02()));
    X = ZX * 0.75_ext;
    ST2 = ext(Currency(UPTAB02()));
    DIFF = (ST1 - ST2) * 2;
    MIST = AbrundenEuro(ZX * 0.199_ext);
    if (DIFF >= MIST)
        return DIFF;
    return MIST;
}

Currency ZmSteuern2002::MSOLZ()
{
    if (ZKF <= 0) {
        JBMG = LSTJAHR;
    } else {
        ZTABFB = ZTABFB + KFB;
        ST = MLSTJAHR();
        JBMG = ST;
    }
    if (spur_) [[unlikely]]
        spur_->merke(LohnsteuerSpur::Wert::BemessungsgrundlageSoli, JBMG);
    SOLZFREI = 972 * KZTAB;
    if (JBMG <= SOLZFREI)
        return 0;
    SOLZJ = AbrundenCent(JBMG * 5.5_ext / 100);
    // The transition cap is not rounded to cents.
    SOLZMIN = (JBMG - SOLZFREI) * 20 / 100;
    if (SOLZJ > SOLZMIN)
        SOLZJ = SOLZMIN;
    JW = SOLZJ * 100;
    UPANTEIL();
    return ANTEIL1;
}

} // namespace zm
