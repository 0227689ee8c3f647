#pragma once
// Rounding helpers of the calculators. Each takes its money argument already
// stored as money; all are pure.

#include "money/money.h"

#include <cstdint>
#include <limits>

namespace zm {

// RundeCent: half up to cents (toward zero below 0). AufrundenEuro: trunc(v +
// 0.99), drops fractions below 0.01. AbrundenEuro: whole units toward zero.
// AbrundenCent: cents toward zero. AufrundenCent: a tenth of a cent or more
// goes up. AbrundenTausendstel: thousandths toward zero. RundeGanz: half up to
// whole units. AbrundenAuf36: down to a multiple of 36. InCent: v × 100.
// Abschneiden6: six decimals toward zero, in binary. Inline: the calculators
// call them in every step.

namespace detail {

[[noreturn]] void ausserhalbDesGeldbereichs();

// The money helpers' formulas (e.g. RundeGanz: v × 100 + 50 stored as money,
// divided by 100, truncated) never cross a whole number through binary
// rounding, since a money argument has at most four decimals. So they are
// computed here on the raw value in integers, which gives the same results
// much faster; the tests hold each one against its formula in the model.

// raw × factor + offset in 64 bits; a stored intermediate outside the money
// range is an arithmetic error.
inline std::int64_t intermediate(std::int64_t raw, std::int64_t factor, std::int64_t offset)
{
    std::int64_t t;
    if (__builtin_mul_overflow(raw, factor, &t) || __builtin_add_overflow(t, offset, &t))
        ausserhalbDesGeldbereichs();
    return t;
}

// A rounding result: `units` whole steps of `step` raw units.
inline Currency result(std::int64_t units, std::int64_t step)
{
    std::int64_t raw;
    if (__builtin_mul_overflow(units, step, &raw))
        ausserhalbDesGeldbereichs();
    return Currency::fromRaw(raw);
}

// Division truncates toward zero, as trunc does. The sums below stay far
// inside 64 bits except next to the ends of the money range, where
// AufrundenEuro and RundeCent would leave it anyway; those add in 128 bits.
inline std::int64_t plus(std::int64_t raw, std::int64_t offset, std::int64_t divisor)
{
    return static_cast<std::int64_t>((static_cast<__int128>(raw) + offset) / divisor);
}

} // namespace detail

inline Currency RundeCent(Currency v)
{
    const std::int64_t r = v.raw();
    return detail::result(r < INT64_MAX - 50 ? (r + 50) / 100 : detail::plus(r, 50, 100), 100);
}

inline Currency AufrundenEuro(Currency v)
{
    const std::int64_t r = v.raw();
    return detail::result(r < INT64_MAX - 9900 ? (r + 9900) / 10000 : detail::plus(r, 9900, 10000), 10000);
}

inline Currency AbrundenEuro(Currency v) { return Currency::fromRaw(v.raw() / 10000 * 10000); }

inline Currency AbrundenCent(Currency v) { return Currency::fromRaw(v.raw() / 100 * 100); }

inline Currency AufrundenCent(Currency v)
{
    return detail::result(detail::intermediate(v.raw(), 100, 9000) / 10000, 100);
}

inline Currency AbrundenTausendstel(Currency v) { return Currency::fromRaw(v.raw() / 10 * 10); }

inline Currency RundeGanz(Currency v)
{
    return detail::result(detail::intermediate(v.raw(), 100, 500000) / 1000000, 10000);
}

inline Extended AbrundenAuf36(Currency v)
{
    // q = v / 36 stored as money: the quotient in raw units to the nearest,
    // ties to even. The binary quotient lies at least 1/36 from any other half,
    // more than its rounding error, so the integer rule is the same.
    const std::int64_t r = v.raw();
    std::int64_t q = r / 36;
    const std::int64_t rest2 = 2 * (r % 36); // twice the remainder, sign of r
    if (rest2 > 36 || (rest2 == 36 && q % 2 != 0))
        ++q;
    else if (rest2 < -36 || (rest2 == -36 && q % 2 != 0))
        --q;
    return static_cast<Extended>(36 * (q / 10000));
}

inline Extended InCent(Currency v) { return v * 100; }

inline Extended Abschneiden6(Extended e) { return trunc(e * 1000000) / 1000000; }

Currency RundeStufe(std::uint8_t mode, Currency v);

namespace detail {
Extended abschneidenGanz(Extended e); // mode 1: 15 significant digits, then toward zero
}

// Inline with one case per mode: each scale is a constant where it is called
// (always: with seven truncations the compiler would call it instead).
[[gnu::always_inline]] inline Extended Abschneiden(std::uint8_t mode, Extended e)
{
    switch (mode) {
    case 1: return detail::abschneidenGanz(e);
    case 2: return trunc(e * 10) / 10;
    case 3: return trunc(e * 100) / 100;
    case 4: return trunc(e * 1000) / 1000;
    case 5: return trunc(e * 10000) / 10000;
    case 6: return trunc(e * 100000) / 100000;
    case 7: return trunc(e * 1000000) / 1000000;
    default: return e;
    }
}

// Gross value onto the 5-euro grid. Raises ConversionError for digits below
// the cent or more cents than a 32-bit integer holds.
Currency RundeFuenfEuro(Currency v);

} // namespace zm
