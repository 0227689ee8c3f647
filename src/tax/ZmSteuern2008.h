#pragma once
// Wage tax 2008 and the solidarity surcharge on it, by the flow chart for the
// machine computation of the wage tax of that year.

#include "money/money.h"
#include "tax/LohnsteuerSpur.h"

#include <cstdint>

namespace zm {

class ZmSteuern2008 {
public:
    // Amounts in euros; returns the wage tax of the pay period in euros.
    // A tax class of 0 computes nothing and leaves the state of the last call.
    Currency Lohnsteuer(std::int32_t AJAHR, std::int32_t VJAHR, std::uint8_t ZMVB, Currency RE4, Currency LZZFREIB,
                        Currency LZZHINZU, Currency VBEZ, Currency VBEZM, Currency VBEZS, float ZKF, std::uint8_t STKL,
                        std::uint8_t LZZ, std::uint8_t KRV, std::uint8_t ALTER1);

    // Surcharge of the pay period in euros, on the state of the last Lohnsteuer call.
    Currency Solidaritaetszuschlag();

    // The next calls fill `spur` until it is taken back with nullptr.
    void Verfolge(LohnsteuerSpur* spur) noexcept { spur_ = spur; }

    friend bool operator==(const ZmSteuern2008&, const ZmSteuern2008&) = default;

private:
    friend class ZmSteuern2008Probe; // steps and state under test

    void MRE4JL();
    void MRE4();
    void MRE4ALTE();
    void MRE4ABZ();
    void MZTABFB();
    void MLSTJAHR();
    void UPEVP();
    void MVSP();
    void UMVSP();
    void UPTAB08();
    void MST5_6();
    void UP5_6(Currency ZX);
    void UPANTEIL();
    Currency MSOLZ();

    // Inputs; amounts in cents.
    std::int32_t AJAHR = 0;
    std::int32_t VJAHR = 0;
    std::uint8_t ZMVB = 0;
    Currency RE4;
    Currency LZZFREIB;
    Currency LZZHINZU;
    Currency VBEZ;
    Currency VBEZM;
    Currency VBEZS;
    float ZKF = 0;
    std::uint8_t STKL = 0;
    std::uint8_t LZZ = 0;
    std::uint8_t KRV = 0;
    std::uint8_t ALTER1 = 0;

    // Yearly values in euros, pay-period shares in cents.
    Currency ZRE4J;
    Currency ZVBEZJ;
    Currency JLFREIB;
    Currency FVB;
    Currency FVBZ;
    Currency ALTE;
    Currency ZRE4;
    Currency ZRE4VP;
    Currency ZVBEZ;
    std::uint8_t KZTAB = 0;
    Currency KFB;
    Currency ZTABFB;
    Currency VSP;
    Currency VSPO;
    Currency VSPVOR;
    Currency VSPMAX1;
    Currency VSPMAX2;
    Currency X;
    Extended Y = 0;
    Extended RW = 0;
    Currency ST;
    Currency JW;
    Currency ANTEIL1;
    Currency LSTLZZ;
    Currency JBMG;
    Currency SOLZLZZ;

    LohnsteuerSpur* spur_ = nullptr;
};

} // namespace zm
