#include "tax/ZmSteuern2005.h"

#include "money/rounding.h"
#include "tax/ZmSteuernZeitraum.h"

namespace zm {

Currency ZmSteuern2005::Lohnsteuer(std::uint8_t LZZ, std::uint8_t ZMVB, std::uint8_t ALTER1, Currency RE4,
                                   Currency VBEZ, Currency VBEZM, Currency VBEZS, Currency LZZFREIB, Currency KRV,
                                   Currency STKL, Extended ZKF)
{
    // The flow chart works in cents; LZZFREIB already comes in cents.
    this->LZZ = LZZ;
    this->ZMVB = ZMVB;
    this->ALTER1 = ALTER1;
    this->RE4 = RE4 * 100;
    this->VBEZ = VBEZ * 100;
    this->VBEZM = VBEZM * 100;
    this->VBEZS = VBEZS * 100;
    this->LZZFREIB = LZZFREIB;
    this->KRV = KRV;
    this->STKL = STKL;
    this->ZKF = ZKF;

    MRE4();
    MRE4ALTE();
    MRE4JL();
    ZTABFB = MZTABFB();
    ST = MLSTJAHR();
    LSTJAHR = ST;
    JW = LSTJAHR * 100;
    UPANTEIL();
    LSTLZZ = ANTEIL1 / 100;
    if (spur_) [[unlikely]] {
        // The pay and its allowances of the period are in cents here.
        using W = LohnsteuerSpur::Wert;
        spur_->merke(W::ArbeitslohnMonat, this->RE4 / 100);
        spur_->merke(W::VersorgungsfreibetragMonat, FVB / 100);
        spur_->merke(W::AltersentlastungsbetragMonat, ALTE / 100);
        spur_->merke(W::Jahresarbeitslohn, ZRE4);
        spur_->merke(W::Tabellenfreibetraege, ZTABFB);
        spur_->merke(W::Vorsorgepauschale, VSP);
        spur_->merke(W::ZuVersteuerndesEinkommen, ZVE);
        spur_->merke(W::Jahreslohnsteuer, LSTJAHR);
        spur_->merke(W::LohnsteuerMonat, LSTLZZ);
    }
    return LSTLZZ;
}

Currency ZmSteuern2005::Solidaritaetszuschlag() { return MSOLZ(); }

void ZmSteuern2005::MRE4()
{
    if (VBEZ == 0) {
        FVBZ = 0;
        FVB = 0;
        return;
    }
    Currency VBEZB;
    if (LZZ == 1) {
        VBEZB = ZMVB * VBEZM + VBEZS;
        FVBZ = 75 * ZMVB;
    } else {
        VBEZB = VBEZM * 12 + VBEZS;
        FVBZ = 900;
    }
    FVB = AufrundenEuro(0.4_ext * VBEZB);
    if (FVB > 300000)
        FVB = 300000;
    JW = FVB;
    UPANTEIL();
    FVB = ANTEIL2;
}

void ZmSteuern2005::MRE4ALTE()
{
    if (ALTER1 == 0)
        ALTE = 0;
    if (ALTER1 == 1) {
        ALTE = AufrundenEuro(0.4_ext * Currency(RE4 - VBEZ));
        JW = 190000;
        UPANTEIL();
        if (ANTEIL2 < ALTE)
            ALTE = ANTEIL2;
    }
    RE4LZZ = RE4 - FVB - ALTE - LZZFREIB;
    RE4LZZV = RE4 - FVB - ALTE;
}

void ZmSteuern2005::MRE4JL()
{
    // The additive constants are fractions of a cent that lift the period wage
    // onto the yearly value of the tables.
    switch (LZZ) {
    case 1:
        ZRE4 = ext(AbrundenCent(RE4LZZ / 100));
        ZRE4VP = AbrundenCent(RE4LZZV / 100);
        break;
    case 2:
        ZRE4 = ext(AbrundenCent((RE4LZZ + 0.67_ext) * 0.12_ext));
        ZRE4VP = AbrundenCent((RE4LZZV + 0.67_cur) * 0.12_ext);
        break;
    case 3:
        ZRE4 = ext(AbrundenCent((RE4LZZ + 0.89_ext) * 3.6_ext / 7));
        ZRE4VP = AbrundenCent((RE4LZZV + 0.89_cur) * 3.6_ext / 7);
        break;
    case 4:
        ZRE4 = ext(AbrundenCent((RE4LZZ + 0.56_ext) * 3.6_ext));
        ZRE4VP = AbrundenCent((RE4LZZV + 0.56_cur) * 3.6_ext);
        break;
    default: break;
    }
    if (ZRE4 < 0)
        ZRE4 = 0;
}

Currency ZmSteuern2005::MZTABFB()
{
    KZTAB = 1;
    Currency EFA = 0;
    Currency ANP = 0;
    Currency SAP = 0;
    if (STKL < 6) {
        if (VBEZ > 0)
            ANP = 102;
        if (RE4 > VBEZ)
            ANP = ANP + 920;
    }
    if (STKL == 1) {
        SAP = 36;
        KFB = ZKF * 5808;
    } else if (STKL == 2) {
        EFA = 1308;
        SAP = 36;
        KFB = ZKF * 5808;
    } else if (STKL == 3) {
        KZTAB = 2;
        SAP = 72;
        KFB = ZKF * 5808;
    } else if (STKL == 4) {
        SAP = 36;
        KFB = ZKF * 2904;
    } else if (STKL > 4) {
        KFB = 0;
    }
    return EFA + ANP + SAP + FVBZ;
}

Currency ZmSteuern2005::MLSTJAHR()
{
    if (STKL < 5)
        VSP = UPEVP();
    else
        VSP = 0;
    ZVE = ext(AbrundenEuro(ZRE4 - ZTABFB - VSP));
    if (ZVE < 1) {
        ZVE = 0;
        X = 0;
    } else {
        X = ext(AbrundenEuro(ZVE / ext(KZTAB)));
    }
    if (STKL < 5)
        return UPTAB05();
    return MST5_6();
}

Currency ZmSteuern2005::UPEVP()
{
    Currency VSP1;
    if (KRV == 1) {
        VSP1 = 0;
    } else {
        // Capped in place: the earlier rule below works on the capped wage too.
        if (ZRE4VP > 62400)
            ZRE4VP = 62400;
        VSP1 = ZRE4VP * 0.2_ext;
        VSP1 = VSP1 * 0.0975_ext;
    }
    Currency VSP2 = ZRE4VP * 0.11_ext;
    const Currency VHB = 1500 * KZTAB;
    if (VSP2 > VHB)
        VSP2 = VHB;
    const Currency VSPN = AufrundenEuro(VSP1 + VSP2);
    VSP = MVSP();
    if (VSP < VSPN)
        VSP = VSPN;
    return VSP;
}

Currency ZmSteuern2005::MVSP()
{
    VSPO = ext(AbrundenCent(ZRE4VP * 0.2_ext));
    VSPVOR = 3068 * KZTAB;
    VSPMAX1 = 1334 * KZTAB;
    VSPMAX2 = 667 * KZTAB;
    VSPKURZ = 1134 * KZTAB;
    if (KRV == 1) {
        if (VSPO > VSPKURZ)
            VSP = VSPKURZ;
        else
            VSP = AufrundenEuro(VSPO);
    } else {
        VSP = UMVSP();
    }
    return VSP;
}

Extended ZmSteuern2005::UMVSP()
{
    VSPVOR = ext(AbrundenCent(VSPVOR - 0.16_ext * ZRE4VP));
    if (VSPVOR < 0)
        VSPVOR = 0;
    if (VSPVOR >= VSPO)
        return ext(AufrundenEuro(VSPO));
    VSP = VSPVOR;
    VSPREST = VSPO - VSPVOR;
    if (VSPREST <= VSPMAX1)
        return ext(AufrundenEuro(VSPREST + VSP));
    VSP = VSPMAX1 + VSP;
    VSPREST = ext(AufrundenCent((VSPREST - VSPMAX1) / 2));
    if (VSPREST > VSPMAX2)
        return ext(AufrundenEuro(VSPMAX2 + VSP));
    return ext(AufrundenEuro(VSPREST + VSP));
}

Extended ZmSteuern2005::UPTAB05()
{
    if (X < 7665) {
        ST = 0;
    } else if (X < 12740) {
        Y = Abschneiden6((X - 7664) / 10000);
        RW = Y * 883.74_ext;
        RW = RW + 1500;
        ST = AbrundenEuro(RW * Y);
    } else if (X < 52152) {
        Y = Abschneiden6((X - 12739) / 10000);
        RW = Y * 228.74_ext;
        RW = RW + 2397;
        RW = RW * Y;
        // RW + 989 is stored to four decimals before the truncation.
        ST = AbrundenEuro(RW + 989);
    } else {
        ST = AbrundenEuro(X * 0.42_ext - 7914);
    }
    return ST * KZTAB;
}

Currency ZmSteuern2005::MST5_6()
{
    ZZX = X;
    if (ZZX > 25812) {
        ZX = 25812;
        ST = UP5_6();
        return AbrundenEuro((ZZX - 25812) * 0.42_ext + ST);
    }
    ZX = ZZX;
    ST = UP5_6();
    if (ZZX <= 9144)
        return ST;
    VERGL = ST;
    ZX = 9144;
    ST = UP5_6();
    HOCH = AbrundenEuro((ZZX - 9144) * 0.42_ext + ST);
    if (HOCH < VERGL)
        return HOCH;
    return VERGL;
}

Currency ZmSteuern2005::UP5_6()
{
    X = ext(AbrundenCent(ZX * 1.25_ext));
    ST = UPTAB05();
    ST1 = ext(ST);
    X = ext(AbrundenCent(ZX * 0.75_ext));
    ST = UPTAB05();
    ST2 = ext(ST);
    DIFF = (ST1 - ST2) * 2;
    MIST = AbrundenEuro(ZX * 0.15_ext);
    if (DIFF < MIST)
        return MIST;
    return DIFF;
}

void ZmSteuern2005::UPANTEIL()
{
    // Another period leaves the shares of the previous computation.
    if (const auto a = AnteilJeZeitraum(LZZ, JW)) {
        ANTEIL1 = a->ANTEIL1;
        ANTEIL2 = a->ANTEIL2;
    }
}

Currency ZmSteuern2005::MSOLZ()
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
    SOLZMIN = AbrundenCent((JBMG - SOLZFREI) * 20 / 100);
    if (SOLZJ > SOLZMIN)
        SOLZJ = SOLZMIN;
    JW = SOLZJ * 100;
    UPANTEIL();
    return ANTEIL1;
}

} // namespace zm
