#include "tax/ZmSteuernZeitraum.h"

#include "money/rounding.h"

namespace zm {

void ZmSteuernZeitraum::MRE4LZZ()
{
    if (VBEZ == 0) {
        FVB = 0;
    } else {
        FVB = AufrundenEuro(VBEZ * 0.4L);
        JW = 307200;
        UPANTEIL();
        ANTEIL2 = ANTEIL2 / 100;
        if (ANTEIL2 < FVB)
            FVB = ANTEIL2;
    }

    if (ALTER1 == 1) {
        const Currency BMG = RE4 - VBEZ;
        ALTE = AufrundenEuro(BMG * 0.4L);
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

// JW is in cents, so the helpers give whole cents. A period outside 2 to 4
// counts as a year.
void ZmSteuernZeitraum::UPANTEIL()
{
    switch (LZZ) {
    case 2:
        ANTEIL1 = AbrundenEuro(JW / 12);
        ANTEIL2 = AufrundenEuro(JW / 12);
        break;
    case 3:
        ANTEIL1 = AbrundenEuro(JW * 7 / 360);
        ANTEIL2 = AufrundenEuro(JW * 7 / 360);
        break;
    case 4:
        ANTEIL1 = AbrundenEuro(JW / 360);
        ANTEIL2 = AufrundenEuro(JW / 360);
        break;
    default:
        ANTEIL1 = JW;
        ANTEIL2 = JW;
        break;
    }
}

} // namespace zm
