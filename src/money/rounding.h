#pragma once
// Rounding helpers of the calculators. Each takes its money argument already
// stored as money; all are pure.

#include "money/money.h"

#include <cstdint>

namespace zm {

Currency RundeCent(Currency v);           // half up to cents (toward zero below 0)
Currency AufrundenEuro(Currency v);       // trunc(v + 0.99): drops fractions below 0.01
Currency AbrundenEuro(Currency v);        // whole units toward zero
Currency AbrundenCent(Currency v);        // cents toward zero
Currency AufrundenCent(Currency v);       // a tenth of a cent or more goes up
Currency AbrundenTausendstel(Currency v); // thousandths toward zero
Currency RundeGanz(Currency v);           // half up to whole units
Extended AbrundenAuf36(Currency v);       // down to a multiple of 36
Extended InCent(Currency v);              // v × 100
Extended Abschneiden6(Extended e);        // six decimals toward zero, in binary
Currency RundeStufe(std::uint8_t mode, Currency v);
Extended Abschneiden(std::uint8_t mode, Extended e);

// Gross value onto the 5-euro grid. Raises ConversionError for digits below
// the cent or more cents than a 32-bit integer holds.
Currency RundeFuenfEuro(Currency v);

} // namespace zm
