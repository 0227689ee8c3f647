#include "money/rounding.h"

#include "numtext/numtext.h"

#include <cstdint>
#include <limits>

namespace zm {

namespace {

// The money helpers' formulas (e.g. RundeGanz: v × 100 + 50 stored as money,
// divided by 100, truncated) never cross a whole number through binary
// rounding, since a money argument has at most four decimals. So they are
// computed here on the raw value in integers, which gives the same results
// much faster; the tests hold each one against its formula in the model.

// raw × factor + offset in 64 bits; a stored intermediate outside the money
// range is an arithmetic error.
std::int64_t intermediate(std::int64_t raw, std::int64_t factor, std::int64_t offset)
{
    std::int64_t t;
    if (__builtin_mul_overflow(raw, factor, &t) || __builtin_add_overflow(t, offset, &t))
        throw ArithmeticError(ArithmeticError::Kind::InvalidOperation);
    return t;
}

// A rounding result: `units` whole steps of `step` raw units.
Currency result(std::int64_t units, std::int64_t step)
{
    std::int64_t raw;
    if (__builtin_mul_overflow(units, step, &raw))
        throw ArithmeticError(ArithmeticError::Kind::InvalidOperation);
    return Currency::fromRaw(raw);
}

// Division truncates toward zero, as trunc does. The sums below stay far
// inside 64 bits except next to the ends of the money range, where
// AufrundenEuro and RundeCent would leave it anyway; those add in 128 bits.
std::int64_t plus(std::int64_t raw, std::int64_t offset, std::int64_t divisor)
{
    return static_cast<std::int64_t>((static_cast<__int128>(raw) + offset) / divisor);
}

} // namespace

Currency RundeCent(Currency v)
{
    const std::int64_t r = v.raw();
    return result(r < INT64_MAX - 50 ? (r + 50) / 100 : plus(r, 50, 100), 100);
}

Currency AufrundenEuro(Currency v)
{
    const std::int64_t r = v.raw();
    return result(r < INT64_MAX - 9900 ? (r + 9900) / 10000 : plus(r, 9900, 10000), 10000);
}

Currency AbrundenEuro(Currency v) { return Currency::fromRaw(v.raw() / 10000 * 10000); }

Currency AbrundenCent(Currency v) { return Currency::fromRaw(v.raw() / 100 * 100); }

Currency AufrundenCent(Currency v) { return result(intermediate(v.raw(), 100, 9000) / 10000, 100); }

Currency AbrundenTausendstel(Currency v) { return Currency::fromRaw(v.raw() / 10 * 10); }

Currency RundeGanz(Currency v) { return result(intermediate(v.raw(), 100, 500000) / 1000000, 10000); }

Extended AbrundenAuf36(Currency v)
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

Extended InCent(Currency v) { return v * 100; }

Extended Abschneiden6(Extended e) { return trunc(e * 1000000) / 1000000; }

Currency RundeStufe(std::uint8_t mode, Currency v)
{
    v = RundeCent(v);
    if (mode == 4)
        return AufrundenEuro(v);
    return v;
}

Extended Abschneiden(std::uint8_t mode, Extended e)
{
    static constexpr Extended kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (mode >= 2 && mode <= 7)
        return trunc(e * kScale[mode - 1]) / kScale[mode - 1];
    if (mode == 1)
        return trunc(numtext::roundToSignificant(e, 15));
    return e;
}

Currency RundeFuenfEuro(Currency v)
{
    const Currency c = v * 100;
    if (c.raw() % 10000 != 0 || c.raw() / 10000 > std::numeric_limits<std::int32_t>::max()
        || c.raw() / 10000 < std::numeric_limits<std::int32_t>::min())
        throw ConversionError(numtext::generalForm(c), ConversionError::Target::Integer);
    const std::int32_t n = static_cast<std::int32_t>(c.raw() / 10000);
    std::int32_t w = n / 100;
    if (w % 5 != 0)
        w = (w / 5) * 5 + 5;
    return w;
}

} // namespace zm
