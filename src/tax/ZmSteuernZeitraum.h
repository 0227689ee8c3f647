#pragma once
// Pay of the period and the period share of an annual amount: the same steps
// in the wage-tax flow charts of 2002 and 2004. Each unit holds its own copy.

#include "money/money.h"

#include <cstdint>

namespace zm {

class ZmSteuernZeitraum {
protected:
    void MRE4LZZ();
    void UPANTEIL();

    std::uint8_t LZZ = 0;   // 1 year, 2 month, 3 week, 4 day
    std::uint8_t ALTER1 = 0;
    Currency RE4;
    Currency VBEZ;
    Currency WFUNDF;
    Currency FVB;
    Currency ALTE;
    Extended RE4LZZ = 0;
    Currency RE4LZZV;
    Currency JW;            // cents
    Currency ANTEIL1;       // cents
    Currency ANTEIL2;       // cents
};

} // namespace zm
