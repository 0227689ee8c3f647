#pragma once
// Wage tax and solidarity surcharge on current pay, tariff 2004.

#include "money/money.h"
#include "tax/LohnsteuerSpur.h"
#include "tax/ZmSteuernZeitraum.h"

#include <cstdint>

namespace zm {

class ZmSteuern2004 : private ZmSteuernZeitraum {
public:
    // Tax of the period in euros. LZZ 1 to 4, ALTER1 0 or 1, STKL 1 to 6.
    Currency Lohnsteuer(std::uint8_t LZZ, std::uint8_t ALTER1, Currency RE4, Currency VBEZ, Currency WFUNDF,
                        Currency KRV, Currency STKL, Extended ZKF);
    // Surcharge of the period in cents, on what the last Lohnsteuer left behind.
    // Once per Lohnsteuer: with children it adds KFB to ZTABFB.
    Currency Solidaritaetszuschlag();

    // The next calls fill `spur` until it is taken back with nullptr.
    void Verfolge(LohnsteuerSpur* spur) noexcept { spur_ = spur; }

private:
    friend struct ZmSteuern2004Test;

    void MRE4();
    Currency MZTABFB();
    Currency MLSTJAHR();
    Currency UPEVP();
    Currency UMVSP();
    Extended UPTAB04();
    Currency MST5_6();
    Currency UP5_6();
    Currency MSOLZ();

    Currency KRV;
    Currency STKL;
    Extended ZKF = 0;
    Extended ZRE4 = 0;
    Currency ZRE4VP;
    Currency KZTAB;
    Currency KFB;
    Currency ZTABFB;
    Extended VSP1 = 0;
    Extended VSPVOR = 0;
    Extended VSPMAX1 = 0;
    Extended VSPMAX2 = 0;
    Extended VSPKURZ = 0;
    Currency VSP;
    Extended VSPREST = 0;
    Extended ZVE = 0;
    Extended X = 0;
    Extended Y = 0;
    Extended RW = 0;
    Currency ST;
    Extended ST1 = 0;
    Extended ST2 = 0;
    Currency DIFF;
    Currency MIST;
    Currency ZX;
    Currency ZZX;
    Currency VERGL;
    Currency HOCH;
    Currency LSTJAHR;
    Currency LSTLZZ;
    Currency JBMG;
    Currency SOLZFREI;
    Currency SOLZJ;
    Currency SOLZMIN;

    LohnsteuerSpur* spur_ = nullptr;
};

} // namespace zm
