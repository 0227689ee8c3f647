#include "tax/ZmSteuern2004.h"

#include "money/rounding.h"

namespace zm {

Currency ZmSteuern2004::Lohnsteuer(std::uint8_t LZZ, std::uint8_t ALTER1, Currency RE4, Currency VBEZ, Currency WFUNDF,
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
        spur_->merke(W::Jahresarbeitslohn, ZRE4);
        spur_->merke(W::Tabellenfreibetraege, ZTABFB);
        spur_->merke(W::Vorsorgepauschale, VSP);
        spur_->merke(W::ZuVersteuerndesEinkommen, ZVE);
        spur_->merke(W::Jahreslohnsteuer, LSTJAHR);
        spur_->merke(W::LohnsteuerMonat, LSTLZZ);
    }
    return LSTLZZ;
}

Currency ZmSteuern2004::Solidaritaetszuschlag() { return MSOLZ(); }

void ZmSteuern2004::MRE4()
{
    const Currency r = RE4LZZ;
    ZRE4 = Jahresbetrag(LZZ, r);
    ZRE4VP = Jahresbetrag(LZZ, RE4LZZV);
    // The pay for the provision is not clamped.
    if (ZRE4 < 0)
        ZRE4 = 0;
}

// Employee lump sum ANP 920, special-expenses lump sum SAP 36 per table unit,
// relief for single parents EFA 1308 in class 2. ZTABFB leaves out KFB: the
// child allowances only enter the surcharge.
Currency ZmSteuern2004::MZTABFB()
{
    KZTAB = 1;
    if (STKL == 1) {
        KFB = ZKF * 5808;
        return 920 + 36;
    }
    if (STKL == 2) {
        KFB = ZKF * 5808;
        return 920 + 36 + 1308;
    }
    if (STKL == 3) {
        KZTAB = 2;
        KFB = ZKF * 5808;
        return 920 + 72;
    }
    if (STKL == 4) {
        KFB = ZKF * 2904;
        return 920 + 36;
    }
    KFB = 0;
    if (STKL == 5)
        return 920;
    return 0;
}

Currency ZmSteuern2004::MLSTJAHR()
{
    if (STKL < 5)
        VSP = UPEVP();
    else
        VSP = 0;
    ZVE = ZRE4 - ZTABFB - VSP;
    if (ZVE < 1) {
        ZVE = 0;
        X = 0;
    } else {
        X = ext(AbrundenEuro(ZVE / KZTAB));
    }
    if (STKL < 5)
        ST = UPTAB04();
    else
        ST = MST5_6();
    return ST;
}

Currency ZmSteuern2004::UPEVP()
{
    VSP1 = ext(RundeCent(ZRE4VP * 0.2_ext));
    VSPVOR = 3068 * KZTAB;
    VSPMAX1 = 1334 * KZTAB;
    VSPMAX2 = 667 * KZTAB;
    VSPKURZ = 1134 * KZTAB;
    if (KRV == 1) {
        if (VSP1 > VSPKURZ)
            return VSPKURZ;
        return AbrundenEuro(VSP1);
    }
    return UMVSP();
}

Currency ZmSteuern2004::UMVSP()
{
    VSPVOR = ext(RundeCent(VSPVOR - 0.16_ext * ZRE4VP));
    if (VSPVOR < 0)
        VSPVOR = 0;
    if (VSP1 <= VSPVOR)
        return AbrundenEuro(VSP1);
    VSP = VSPVOR;
    VSPREST = VSP1 - VSPVOR;
    if (VSPREST <= VSPMAX1)
        return AbrundenEuro(VSP + VSPREST);
    VSP = VSP + VSPMAX1;
    VSPREST = (VSPREST - VSPMAX1) / 2;
    if (VSPREST > VSPMAX2)
        return AbrundenEuro(VSP + VSPMAX2);
    return AbrundenEuro(VSP + VSPREST);
}

// Each zone starts one euro above the point its Y is measured from.
Extended ZmSteuern2004::UPTAB04()
{
    if (X < 7665) {
        ST = 0;
    } else if (X < 12740) {
        Y = Abschneiden6((X - 7664) / 10000);
        RW = Y * 793.1_ext;
        RW = RW + 1600;
        ST = AbrundenEuro(RW * Y);
    } else if (X < 52152) {
        Y = Abschneiden6((X - 12739) / 10000);
        RW = Y * 265.78_ext;
        RW = RW + 2405;
        RW = RW * Y;
        ST = AbrundenEuro(RW + 1016);
    } else {
        ST = AbrundenEuro(X * 0.45_ext - 8845);
    }
    return ST * KZTAB;
}

Currency ZmSteuern2004::MST5_6()
{
    ZZX = X;
    if (ZZX > 26072) {
        ZX = 26072;
        ST = UP5_6();
        return AbrundenEuro((ZZX - 26072) * 0.45_ext + ST);
    }
    ZX = ZZX;
    ST = UP5_6();
    if (ZZX <= 9228)
        return ST;
    VERGL = ST;
    ZX = 9228;
    ST = UP5_6();
    HOCH = AbrundenEuro((ZZX - 9228) * 0.45_ext + ST);
    if (VERGL > HOCH)
        return HOCH;
    return VERGL;
}

Currency ZmSteuern2004::UP5_6()
{
    X = ext(AbrundenCent(ZX * 1.25_ext));
    ST1 = ext(Currency(UPTAB04()));
    X = ext(AbrundenCent(ZX * 0.75_ext));
    ST2 = ext(Currency(UPTAB04()));
    DIFF = (ST1 - ST2) * 2;
    MIST = AbrundenEuro(ZX * 0.16_ext);
    if (DIFF >= MIST)
        return DIFF;
    return MIST;
}

Currency ZmSteuern2004::MSOLZ()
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
