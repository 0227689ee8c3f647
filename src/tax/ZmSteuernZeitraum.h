#pragma once
// Steps that the wage-tax flow charts of several years share word for word:
// the period share of a yearly amount (2002 to 2008), the yearly amount of a
// period amount and the pay of the period (2002 and 2004). Each unit keeps its
// own state; these only compute.

#include "money/money.h"

#include <cstdint>
#include <optional>

namespace zm {

// Shares of a yearly amount JW (cents) for the pay period, rounded down and up.
struct Anteile {
    Currency ANTEIL1;
    Currency ANTEIL2;
};

// LZZ 1 year, 2 month, 3 week, 4 day; any other period has no share. The
// quotient is stored as money before it is rounded, so AufrundenEuro drops a
// remainder below a hundredth of a cent.
std::optional<Anteile> AnteilJeZeitraum(std::uint8_t LZZ, Currency JW);

// The yearly amount of a period amount in cents, before any rounding to table
// steps: whole euros for a month, week or day; a yearly amount unrounded.
Extended Jahresbetrag(std::uint8_t LZZ, Currency betrag);

class ZmSteuernZeitraum {
protected:
    void MRE4LZZ();
    // A period outside 1 to 4 counts as a year.
    void UPANTEIL();

    std::uint8_t LZZ = 0; // 1 year, 2 month, 3 week, 4 day
    std::uint8_t ALTER1 = 0;
    Currency RE4;
    Currency VBEZ;
    Currency WFUNDF;
    Currency FVB;
    Currency ALTE;
    Extended RE4LZZ = 0;
    Currency RE4LZZV;
    Currency JW;      // cents
    Currency ANTEIL1; // cents
    Currency ANTEIL2; // cents
};

} // namespace zm
