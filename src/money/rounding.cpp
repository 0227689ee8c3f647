#include "money/rounding.h"

#include "numtext/numtext.h"

#include <cstdint>
#include <limits>

namespace zm {

[[noreturn]] void detail::ausserhalbDesGeldbereichs()
{
    throw ArithmeticError(ArithmeticError::Kind::InvalidOperation);
}

Currency RundeStufe(std::uint8_t mode, Currency v)
{
    v = RundeCent(v);
    if (mode == 4)
        return AufrundenEuro(v);
    return v;
}

Extended detail::abschneidenGanz(Extended e) { return trunc(numtext::roundToSignificant(e, 15)); }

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
