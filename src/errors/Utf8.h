#pragma once
// Reading UTF-8 strictly: no overlong forms, no surrogates, nothing above
// U+10FFFF. Messages and the list reader both need it.

#include <cstddef>
#include <string_view>

namespace zm {

// The length of the valid UTF-8 sequence at `b[i]`, with its code point in
// `wert`; 0 when none starts there; -1 when `b` ends inside one.
inline int Utf8Sequenz(std::string_view b, std::size_t i, char32_t& wert)
{
    const auto c = static_cast<unsigned char>(b[i]);
    const int laenge = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (laenge == 0)
        return 0;
    wert = laenge == 1 ? c : laenge == 2 ? c & 0x1F : laenge == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < laenge; ++k) {
        if (i + std::size_t(k) >= b.size())
            return -1;
        const auto f = static_cast<unsigned char>(b[i + std::size_t(k)]);
        if ((f & 0xC0) != 0x80)
            return 0;
        wert = (wert << 6) | (f & 0x3F);
    }
    static constexpr char32_t kKleinster[] = {0, 0, 0x80, 0x800, 0x10000};
    if (wert < kKleinster[laenge] || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF))
        return 0;
    return laenge;
}

} // namespace zm
