#include "money/rounding.h"

#include "numtext/numtext.h"

#include <cmath>
#include <limits>

namespace zm {

// Each helper is its formula in the money arithmetic model, written as such.

Currency RundeCent(Currency v) { return trunc(v * 100 + 0.5_cur) / 100; }

Currency AufrundenEuro(Currency v) { return trunc(v + 0.99_cur); }

Currency AbrundenEuro(Currency v) { return trunc(v); }

Currency AbrundenCent(Currency v) { return trunc(v * 100) / 100; }

Currency AufrundenCent(Currency v)
{
    const Currency t = v * 100 + 0.9_cur;
    return trunc(t) / 100;
}

Currency AbrundenTausendstel(Currency v) { return trunc(v * 1000) / 1000; }

Currency RundeGanz(Currency v)
{
    const Currency t = v * 100 + 50;
    return trunc(t / 100);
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
    if (mode >= 2 && mode <= 7) {
        Extended scale = 1;
        for (int k = 1; k < mode; ++k)
            scale *= 10;
        return std::trunc(e * scale) / scale;
    }
    if (mode == 1)
        return std::trunc(numtext::roundToSignificant(e, 15));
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
