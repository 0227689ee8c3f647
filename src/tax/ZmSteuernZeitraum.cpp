#include "tax/ZmSteuernZeitraum.h"

#include "money/rounding.h"

namespace zm {

void ZmSteuernZeitraum::MRE4LZZ()
{
    if (VBEZ == 0) {
        FVB = 0;
    } else {
        FVB = AufrundenEuro(VBEZ * 0.4_ext);
        JW = 307200;
        UPANTEIL();
        ANTEIL2 = ANTEIL2 / 100;
        if (ANTEIL2 < FVB)
            FVB = ANTEIL2;
    }

    if (ALTER1 == 1) {
        const Currency BMG = RE4 - VBEZ;
        ALTE = AufrundenEuro(BMG * 0.4_ext);
        JW = 190800;
        UPANTEIL();
        ANTEIL2 = ANTEIL2 / 100;
        if (ANTEIL2 < ALTE)
            ALTE = ANTEIL2;
    } else {
        ALTE = 0;
    }

    RE4LZZ = RE4 - FVB - ALTE - WFUNDF;
    RE4LZZV = RE4 - FVB - ALTE;
}

std::optional<Anteile> AnteilJeZeitraum(std::uint8_t LZZ, Currency JW)
{
    // JW is in cents, so the helpers give whole cents.
    Currency quotient;
    switch (LZZ) {
    case 1: return Anteile{JW, JW};
    case 2: quotient = JW / 12; break;
    case 3: quotient = JW * 7 / 360; break;
    case 4: quotient = JW / 360; break;
    default: return std::nullopt;
    }
    return Anteile{AbrundenEuro(quotient), AufrundenEuro(quotient)};
}

Extended Jahresbetrag(std::uint8_t LZZ, Currency betrag)
{
    switch (LZZ) {
    case 2: return ext(AbrundenEuro((InCent(betrag) + 0.67_ext) * 0.12_ext));
    case 3: return ext(AbrundenEuro((InCent(betrag) + 0.89_ext) * 3.6_ext / 7));
    case 4: return ext(AbrundenEuro((InCent(betrag) + 0.56_ext) * 3.6_ext));
    default: return InCent(betrag) / 100;
    }
}

void ZmSteuernZeitraum::UPANTEIL()
{
    const auto a = AnteilJeZeitraum(LZZ, JW);
    ANTEIL1 = a ? a->ANTEIL1 : JW;
    ANTEIL2 = a ? a->ANTEIL2 : JW;
}

} // namespace zm
