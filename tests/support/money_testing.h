#pragma once
// Test support: readable money values in tables of cases and in failures.

#include "money/money.h"
#include "numtext/numtext.h"

#include <cmath>
#include <ostream>
#include <string>

namespace zm {

// gtest prints Currency values as German texts.
inline void PrintTo(Currency c, std::ostream* os) { *os << numtext::generalForm(c); }

namespace testing_support {

// "1.2350" or "-10.5" (a point before the decimals) as an exact money value.
inline Currency money(std::string text)
{
    for (char& c : text)
        if (c == '.')
            c = ',';
    return numtext::parseCurrency(text);
}

} // namespace testing_support
} // namespace zm
