#include "tax/ZmSteuern2008.h"

#include "money/rounding.h"
#include "tax/ZmSteuernZeitraum.h"

#include <array>

namespace zm {

namespace {

// Pension allowance and age relief fall year by year from 2005 to 2040: one
// step per row up to row 16 (2020), half that step per row after it.
constexpr std::array<Currency, 36> Staffel(std::int64_t zeile1, std::int64_t schritt)
{
    std::array<Currency, 36> tab{};
    for (int j = 1; j <= 36; ++j) {
        const int bis16 = (j < 16 ? j : 16) - 1;
        const int ab16 = j > 16 ? j - 16 : 0;
        tab[j - 1] = Currency::fromRaw(zeile1 - schritt * bis16 - schritt / 2 * ab16);
    }
    return tab;
}

// Raw values: 0.4 is 4000.
constexpr auto TAB1 = Staffel(4000, 160);         // pension-allowance percentage
constexpr auto TAB2 = Staffel(30000000, 1200000); // maximum pension allowance
constexpr auto TAB3 = Staffel(9000000, 360000);   // supplement to the pension allowance
constexpr auto TAB4 = Staffel(4000, 160);         // age-relief percentage
constexpr auto TAB5 = Staffel(19000000, 760000);  // maximum age relief

static_assert(TAB1[3] == Currency::fromRaw(3520) && TAB2[3] == 2640 && TAB3[3] == 792 && TAB5[3] == 1672);
static_assert(TAB1[15] == Currency::fromRaw(1600) && TAB2[15] == 1200 && TAB3[15] == 360 && TAB5[15] == 760);
static_assert(TAB1[16] == Currency::fromRaw(1520) && TAB2[16] == 1140 && TAB3[16] == 342 && TAB5[16] == 722);
static_assert(TAB1[35] == 0 && TAB2[35] == 0 && TAB3[35] == 0 && TAB4[35] == 0 && TAB5[35] == 0);

// Index of a year's row: every year up to 2005 shares the first, 2040 and later the last.
constexpr std::size_t Zeile(std::int32_t jahr)
{
    if (jahr <= 2005)
        return 0;
    if (jahr >= 2040)
        return 35;
    return static_cast<std::size_t>(jahr - 2005);
}

} // namespace

Currency ZmSteuern2008::Lohnsteuer(std::int32_t AJAHR, std::int32_t VJAHR, std::uint8_t ZMVB, Currency RE4,
                                   Currency LZZFREIB, Currency LZZHINZU, Currency VBEZ, Currency VBEZM, Currency VBEZS,
                                   float ZKF, std::uint8_t STKL, std::uint8_t LZZ, std::uint8_t KRV,
                                   std::uint8_t ALTER1)
{
    if (STKL == 0)
        return 0;

    this->AJAHR = AJAHR;
    this->VJAHR = VJAHR;
    this->ZMVB = ZMVB;
    this->ZKF = ZKF;
    this->STKL = STKL;
    this->LZZ = LZZ;
    this->KRV = KRV;
    this->ALTER1 = ALTER1;
    this->RE4 = RE4 * 100;
    this->VBEZ = VBEZ * 100;
    this->VBEZM = VBEZM * 100;
    this->VBEZS = VBEZS * 100;
    // A negative allowance keeps the one of the previous call; only a negative
    // addition amount is taken, and it stays until the next negative one.
    if (LZZFREIB >= 0)
        this->LZZFREIB = LZZFREIB * 100;
    if (LZZHINZU < 0)
        this->LZZHINZU = LZZHINZU * 100;

    MRE4JL();
    MRE4();
    MRE4ABZ();
    MZTABFB();
    MLSTJAHR();

    JW = ST * 100;
    UPANTEIL();
    LSTLZZ = ANTEIL1 / 100;
    if (spur_) [[unlikely]] {
        using W = LohnsteuerSpur::Wert;
        spur_->merke(W::ArbeitslohnMonat, this->RE4 / 100);
        spur_->merke(W::Jahresarbeitslohn, ZRE4J);
        spur_->merke(W::VersorgungsfreibetragJahr, FVB);
        spur_->merke(W::AltersentlastungsbetragJahr, ALTE);
        spur_->merke(W::Tabellenfreibetraege, ZTABFB);
        spur_->merke(W::Vorsorgepauschale, VSP);
        spur_->merke(W::Jahreslohnsteuer, ST);
        spur_->merke(W::LohnsteuerMonat, LSTLZZ);
    }

    if (this->ZKF > 0) {
        // The surcharge base takes the child allowance into account.
        ZTABFB = ZTABFB + KFB;
        MLSTJAHR();
    }
    JBMG = ST;
    if (spur_) [[unlikely]]
        spur_->merke(LohnsteuerSpur::Wert::BemessungsgrundlageSoli, JBMG);
    return LSTLZZ;
}

Currency ZmSteuern2008::Solidaritaetszuschlag() { return MSOLZ(); }

void ZmSteuern2008::MRE4JL()
{
    switch (LZZ) {
    case 1:
        ZRE4J = RE4 / 100;
        ZVBEZJ = VBEZ / 100;
        JLFREIB = LZZFREIB / 100;
        break;
    case 2:
        ZRE4J = Abschneiden(3, RE4 * 12 / 100);
        ZVBEZJ = Abschneiden(3, VBEZ * 12 / 100);
        JLFREIB = Abschneiden(3, LZZFREIB * 12 / 100);
        break;
    case 3:
        ZRE4J = Abschneiden(3, RE4 * 360 / 7 / 100);
        ZVBEZJ = Abschneiden(3, VBEZ * 360 / 7 / 100);
        JLFREIB = Abschneiden(3, LZZFREIB * 360 / 7 / 100);
        break;
    case 4:
        ZRE4J = Abschneiden(3, RE4 * 360 / 100);
        ZVBEZJ = Abschneiden(3, VBEZ * 360 / 100);
        JLFREIB = Abschneiden(3, LZZFREIB * 360 / 100);
        break;
    default: break; // no pay period: the yearly amounts of the previous call stay
    }
}

void ZmSteuern2008::MRE4()
{
    if (ZVBEZJ == 0) {
        FVBZ = 0;
        FVB = 0;
    } else {
        const std::size_t J = Zeile(VJAHR);
        Currency VBEZB, HFVB;
        if (LZZ == 1) {
            VBEZB = ZMVB * VBEZM + VBEZS;
            HFVB = Abschneiden(1, TAB2[J] / 12 * ZMVB);
            FVBZ = RundeStufe(4, TAB3[J] / 12 * ZMVB);
        } else {
            VBEZB = VBEZM * 12 + VBEZS;
            HFVB = TAB2[J];
            FVBZ = TAB3[J];
        }
        FVB = AufrundenCent(TAB1[J] * VBEZB / 100);
        if (FVB > HFVB)
            FVB = HFVB;
        const Currency HFVBZ = Abschneiden(3, VBEZB / 100 - FVB);
        if (FVBZ > HFVBZ)
            FVBZ = RundeStufe(4, HFVBZ);
    }
    MRE4ALTE();
}

void ZmSteuern2008::MRE4ALTE()
{
    if (ALTER1 == 0) {
        ALTE = 0;
        return;
    }
    const std::size_t K = Zeile(AJAHR);
    const Currency BMG = ZRE4J - ZVBEZJ;
    ALTE = AufrundenCent(TAB4[K] * BMG);
    const Currency HBALTE = TAB5[K];
    if (ALTE > HBALTE)
        ALTE = HBALTE;
}

void ZmSteuern2008::MRE4ABZ()
{
    // The addition amount enters in cents, not as a yearly amount.
    ZRE4 = ZRE4J - FVB - ALTE - JLFREIB + LZZHINZU;
    if (ZRE4 < 0)
        ZRE4 = 0;
    ZRE4VP = ZRE4J - FVB - ALTE;
    if (ZRE4VP < 0)
        ZRE4VP = 0;
    ZVBEZ = ZVBEZJ - FVB;
    if (ZVBEZ < 0)
        ZVBEZ = 0;
}

void ZmSteuern2008::MZTABFB()
{
    Currency ANP = 0, EFA = 0, SAP = 0;
    if (FVBZ > ZVBEZ)
        FVBZ = ZVBEZ;
    if (STKL < 6) {
        if (ZVBEZ > 0) {
            const Currency rest = ZVBEZ - FVBZ;
            ANP = rest < 102 ? rest : Currency(102);
        }
    } else {
        FVBZ = 0;
    }
    if (STKL < 6 && ZRE4 > ZVBEZ) {
        const Currency lohn = ZRE4 - ZVBEZ;
        if (lohn < 920)
            ANP = ANP + ZRE4 - ZVBEZ;
        else
            ANP = ANP + 920;
    }
    KZTAB = 1;
    switch (STKL) {
    case 1:
        SAP = 36;
        KFB = static_cast<Extended>(ZKF) * 5808;
        break;
    case 2:
        EFA = 1308;
        SAP = 36;
        KFB = static_cast<Extended>(ZKF) * 5808;
        break;
    case 3:
        KZTAB = 2;
        SAP = 72;
        KFB = static_cast<Extended>(ZKF) * 5808;
        break;
    case 4:
        SAP = 36;
        KFB = static_cast<Extended>(ZKF) * 2904;
        break;
    case 5:
    case 6: KFB = 0; break;
    default: break; // no tax class: the child allowance of the previous call stays
    }
    ZTABFB = Abschneiden(3, EFA + ANP + SAP + FVBZ);
}

void ZmSteuern2008::MLSTJAHR()
{
    if (STKL < 5)
        UPEVP();
    else
        VSP = 0;
    const Currency ZVE = ZRE4 - ZTABFB - VSP;
    if (spur_) [[unlikely]]
        spur_->merke(LohnsteuerSpur::Wert::ZuVersteuerndesEinkommen, ZVE);
    if (ZVE < 1)
        X = 0;
    else
        X = AbrundenEuro(ZVE / KZTAB);
    if (STKL < 5)
        UPTAB08();
    else
        MST5_6();
}

void ZmSteuern2008::UPEVP()
{
    Currency VSP1;
    if (KRV > 0) {
        VSP1 = 0;
    } else {
        // The earlier rule in MVSP sees the capped value too.
        if (ZRE4VP > 63600)
            ZRE4VP = 63600;
        VSP1 = Abschneiden(3, ZRE4VP * 0.32_ext);
        VSP1 = Abschneiden(3, VSP1 * 0.0995_ext);
    }
    Currency VSP2 = Abschneiden(3, ZRE4VP * 0.11_ext);
    const Currency VHB = 1500 * KZTAB;
    if (VSP2 > VHB)
        VSP2 = VHB;
    const Currency VSPN = AufrundenEuro(VSP1 + VSP2);
    MVSP();
    if (VSP < VSPN)
        VSP = VSPN;
}

void ZmSteuern2008::MVSP()
{
    VSPO = Abschneiden(3, ZRE4VP * 0.2_ext);
    VSPVOR = 3068 * KZTAB;
    VSPMAX1 = 1334 * KZTAB;
    VSPMAX2 = 667 * KZTAB;
    const Currency VSPKURZ = 1134 * KZTAB;
    if (KRV == 1) {
        if (VSPO > VSPKURZ)
            VSP = VSPKURZ;
        else
            VSP = AbrundenEuro(VSPO);
    } else {
        UMVSP();
    }
}

void ZmSteuern2008::UMVSP()
{
    VSPVOR = Abschneiden(3, VSPVOR - ZRE4VP * 0.16_ext);
    if (VSPVOR < 0)
        VSPVOR = 0;
    if (VSPVOR >= VSPO) {
        VSP = VSPO; // not rounded to whole euros
        return;
    }
    VSP = VSPVOR;
    Currency VSPREST = VSPO - VSPVOR;
    if (VSPREST <= VSPMAX1) {
        VSP = AbrundenEuro(VSP + VSPREST);
        return;
    }
    VSP = VSP + VSPMAX1;
    VSPREST = AufrundenCent((VSPREST - VSPMAX1) / 2);
    if (VSPREST <= VSPMAX2)
        VSP = AbrundenEuro(VSP + VSPREST);
    else
        VSP = AbrundenEuro(VSP + VSPMAX2);
}

void ZmSteuern2008::UPTAB08()
{
    // The zone limits lie one euro above the amounts subtracted in them.
    if (X < 7665) {
        ST = 0;
    } else if (X < 12740) {
        Y = Abschneiden(7, (X - 7664) / 10000);
        RW = Y * 883.74_ext;
        RW = RW + 1500;
        ST = AbrundenEuro(RW * Y);
    } else if (X < 52152) {
        Y = Abschneiden(7, (X - 12739) / 10000);
        RW = Y * 228.74_ext;
        RW = RW + 2397;
        RW = RW * Y;
        ST = AbrundenEuro(RW + 989);
    } else if (X < 250001) {
        ST = AbrundenEuro(X * 0.42_ext - 7914);
    } else {
        ST = AbrundenEuro(X * 0.45_ext - 15414);
    }
    ST = ST * KZTAB;
}

void ZmSteuern2008::MST5_6()
{
    const Currency ZZX = X;
    if (ZZX > 25812) {
        UP5_6(25812);
        if (ZZX > 200000) {
            ST = AbrundenEuro(ST + 73158.96_cur);
            ST = AbrundenEuro((ZZX - 200000) * 0.45_ext + ST);
        } else {
            ST = AbrundenEuro((ZZX - 25812) * 0.42_ext + ST);
        }
    } else {
        UP5_6(ZZX);
        if (ZZX > 9144) {
            const Currency VERGL = ST;
            UP5_6(9144);
            const Currency HOCH = AbrundenEuro((ZZX - 9144) * 0.42_ext + ST);
            ST = HOCH < VERGL ? HOCH : VERGL;
        }
    }
}

void ZmSteuern2008::UP5_6(Currency ZX)
{
    X = Abschneiden(3, ZX * 1.25_ext);
    UPTAB08();
    const Currency ST1 = ST;
    X = Abschneiden(3, ZX * 0.75_ext);
    UPTAB08();
    const Currency ST2 = ST;
    const Currency DIFF = (ST1 - ST2) * 2;
    const Currency MIST = AbrundenEuro(ZX * 0.15_ext);
    ST = DIFF >= MIST ? DIFF : MIST;
}

void ZmSteuern2008::UPANTEIL()
{
    // JW is in cents here; another period leaves the share of the previous computation.
    if (const auto a = AnteilJeZeitraum(LZZ, JW))
        ANTEIL1 = a->ANTEIL1;
}

Currency ZmSteuern2008::MSOLZ()
{
    if (STKL == 0)
        return 0; // no wage tax computed yet
    const Currency SOLZFREI = 972 * KZTAB;
    if (JBMG <= SOLZFREI) {
        SOLZLZZ = 0;
    } else {
        Currency SOLZJ = AbrundenCent(JBMG * 5.5_ext / 100);
        const Currency SOLZMIN = Abschneiden(3, (JBMG - SOLZFREI) * 20 / 100);
        if (SOLZJ > SOLZMIN)
            SOLZJ = SOLZMIN;
        JW = SOLZJ * 100;
        UPANTEIL();
        SOLZLZZ = ANTEIL1;
    }
    return SOLZLZZ / 100;
}

} // namespace zm
