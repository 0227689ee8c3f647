#include "money/rounding.h"

#include "numtext/numtext.h"

#include <limits>

namespace zm {

namespace {

// The money helpers' formulas (e.g. RundeGanz: v × 100 + 50 stored as money,
// divided by 100, truncated) never cross a whole number through binary
// rounding, since a money argument has at most four decimals. So they are
// computed here on the raw value in integers, which gives the same results
// much faster; the tests hold each one against its formula in the model.

using Wide = __int128;

// Raw value of a whole multiple of `unit` raw units, as money.
Currency store(Wide raw)
{
    if (raw < std::numeric_limits<std::int64_t>::min() || raw > std::numeric_limits<std::int64_t>::max())
        throw ArithmeticError(ArithmeticError::Kind::InvalidOperation);
    return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

// A stored intermediate of a helper: outside the money range it is an error.
Wide intermediate(Wide raw) { return store(raw).raw(); }

} // namespace

Currency RundeCent(Currency v) { return store((Wide{v.raw()} + 50) / 100 * 100); }

Currency AufrundenEuro(Currency v) { return store((Wide{v.raw()} + 9900) / 10000 * 10000); }

Currency AbrundenEuro(Currency v) { return store(Wide{v.raw()} / 10000 * 10000); }

Currency AbrundenCent(Currency v) { return store(Wide{v.raw()} / 100 * 100); }

Currency AufrundenCent(Currency v)
{
    const Wide t = intermediate(Wide{v.raw()} * 100 + 9000);
    return store(t / 10000 * 100);
}

Currency AbrundenTausendstel(Currency v) { return store(Wide{v.raw()} / 10 * 10); }

Currency RundeGanz(Currency v)
{
    const Wide t = intermediate(Wide{v.raw()} * 100 + 500000);
    return store(t / 1000000 * 10000);
}

Extended AbrundenAuf36(Currency v)
{
    const Currency q = v / 36;
    return 36 * trunc(q);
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
