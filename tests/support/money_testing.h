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

// The C library's truncation and rounding to whole numbers, as references: of
// the x87 value wherever the x87 is there, the soft type's own elsewhere.
inline Extended bibliothekTrunc(Extended e)
{
#if MN_HARDWARE_EXTENDED
    return std::trunc(e);
#elif MN_HAS_X87
    return x87::toSoft(std::trunc(x87::fromSoft(e)));
#else
    return e.truncated();
#endif
}

inline Extended bibliothekNearbyint(Extended e)
{
#if MN_HARDWARE_EXTENDED
    return std::nearbyint(e);
#elif MN_HAS_X87
    return x87::toSoft(std::nearbyint(x87::fromSoft(e)));
#else
    return nearbyint(e);
#endif
}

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
