#include "anwendung/Zeichensatz.h"

#include "errors/Utf8.h"

#include <array>
#include <cstdint>

namespace zm {

namespace {

// Windows-1252's bytes 0x80 to 0x9F; 0 where it has no character.
constexpr std::array<char32_t, 32> k80bis9F{0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void Anhaengen(std::string& aus, char32_t c)
{
    if (c < 0x80) {
        aus += static_cast<char>(c);
    } else if (c < 0x800) {
        aus += static_cast<char>(0xC0 | (c >> 6));
        aus += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        aus += static_cast<char>(0xE0 | (c >> 12));
        aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

Zeichensatz ErkenneZeichensatz(std::string_view bytes)
{
    char32_t wert = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const int n = Utf8Sequenz(bytes, i, wert);
        if (n < 0)
            break;
        if (n == 0)
            return Zeichensatz::Windows1252;
        i += std::size_t(n);
    }
    return Zeichensatz::Utf8;
}

std::string NachUtf8(std::string_view text, Zeichensatz z)
{
    if (z == Zeichensatz::Utf8)
        return std::string(text);
    std::string aus;
    aus.reserve(text.size());
    for (const char b : text) {
        const auto c = static_cast<unsigned char>(b);
        const char32_t w = c >= 0x80 && c < 0xA0 ? k80bis9F[c - 0x80] : c;
        Anhaengen(aus, w != 0 ? w : U'\uFFFD');
    }
    return aus;
}

std::string AusUtf8(std::string_view text, Zeichensatz z)
{
    if (z == Zeichensatz::Utf8)
        return std::string(text);
    std::string aus;
    aus.reserve(text.size());
    char32_t w = 0;
    for (std::size_t i = 0; i < text.size();) {
        const int n = Utf8Sequenz(text, i, w);
        i += n > 0 ? std::size_t(n) : 1;
        if (n <= 0) {
            aus += '?';
            continue;
        }
        if (w < 0x80 || (w >= 0xA0 && w <= 0xFF)) {
            aus += static_cast<char>(w);
            continue;
        }
        char ersatz = '?';
        for (std::size_t k = 0; k < k80bis9F.size(); ++k)
            if (k80bis9F[k] == w)
                ersatz = static_cast<char>(0x80 + k);
        aus += ersatz;
    }
    return aus;
}

} // namespace zm
