#pragma once
// Wage tax 2005: the tax of one pay period and the solidarity surcharge on it,
// computed step by step as the 2005 flow chart for machine wage-tax computation.

#include "money/money.h"
#include "tax/LohnsteuerSpur.h"

#include <cstdint>

namespace zm {

class ZmSteuern2005 {
public:
    // Amounts in euros except LZZFREIB, which is taken in cents. Returns the
    // tax of the pay period in euros.
    Currency Lohnsteuer(std::uint8_t LZZ, std::uint8_t ZMVB, std::uint8_t ALTER1, Currency RE4, Currency VBEZ,
                        Currency VBEZM, Currency VBEZS, Currency LZZFREIB, Currency KRV, Currency STKL, Extended ZKF);

    // Surcharge of the pay period in whole cents, on the state of the last
    // Lohnsteuer call. Call it once per Lohnsteuer call: with children it adds
    // the child allowance to ZTABFB.
    Currency Solidaritaetszuschlag();

    // The next calls fill `spur` until it is taken back with nullptr.
    void Verfolge(LohnsteuerSpur* spur) noexcept { spur_ = spur; }

private:
    friend struct ZmSteuern2005Probe; // tests look at the steps and their state

    void MRE4();
    void MRE4ALTE();
    void MRE4JL();
    Currency MZTABFB();
    Currency MLSTJAHR();
    Currency UPEVP();
    Currency MVSP();
    Extended UMVSP();
    Extended UPTAB05();
    Currency MST5_6();
    Currency UP5_6();
    void UPANTEIL();
    Currency MSOLZ();

    // Inputs
    std::uint8_t LZZ = 0;
    std::uint8_t ZMVB = 0;
    std::uint8_t ALTER1 = 0;
    Currency RE4;
    Currency VBEZ;
    Currency VBEZM;
    Currency VBEZS;
    Currency LZZFREIB;
    Currency KRV;
    Currency STKL;
    Extended ZKF = 0;

    // Working values
    Currency FVBZ;
    Currency FVB;
    Currency ALTE;
    Extended RE4LZZ = 0;
    Currency RE4LZZV;
    Extended ZRE4 = 0;
    Currency ZRE4VP;
    Currency KZTAB;
    Currency KFB;
    Currency ZTABFB;
    Currency VSP;
    Extended VSPO = 0;
    Extended VSPVOR = 0;
    Extended VSPMAX1 = 0;
    Extended VSPMAX2 = 0;
    Extended VSPKURZ = 0;
    Extended VSPREST = 0;
    Extended ZVE = 0;
    Extended X = 0;
    Extended Y = 0;
    Extended RW = 0;
    Currency ST;
    Currency ZZX;
    Currency ZX;
    Extended ST1 = 0;
    Extended ST2 = 0;
    Currency DIFF;
    Currency MIST;
    Currency VERGL;
    Currency HOCH;
    Currency LSTJAHR;
    Currency JW;
    Currency ANTEIL1;
    Currency ANTEIL2;
    Currency LSTLZZ;
    Currency JBMG;
    Currency SOLZFREI;
    Currency SOLZJ;
    Currency SOLZMIN;

    LohnsteuerSpur* spur_ = nullptr;
};

} // namespace zm
