#pragma once
// An input as a message quotes it: a pasted file or a binary argument must not
// flood the message or garble the terminal it is shown on.

#include <cstddef>
#include <string>
#include <string_view>

namespace zm {

inline constexpr std::size_t kZitatZeichen = 60;

// `text` with at most `zeichen` characters, a longer one cut and ended with
// "…"; a byte that is no part of valid UTF-8, and a control character, as
// "\xNN" (each counts as one character).
inline std::string Zitat(std::string_view text, std::size_t zeichen = kZitatZeichen)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string aus;
    std::size_t gezaehlt = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (gezaehlt == zeichen)
            return aus + "…";
        const auto b = static_cast<unsigned char>(text[i]);
        // Length of the UTF-8 sequence `b` starts, and the least value it may
        // encode (no overlong forms, no surrogates, nothing above U+10FFFF).
        std::size_t laenge = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        char32_t wert = laenge == 1 ? b : laenge == 2 ? b & 0x1F : laenge == 3 ? b & 0x0F : b & 0x07;
        bool gueltig = laenge != 0 && i + laenge <= text.size();
        for (std::size_t k = 1; gueltig && k < laenge; ++k) {
            const auto f = static_cast<unsigned char>(text[i + k]);
            gueltig = (f & 0xC0) == 0x80;
            wert = (wert << 6) | (f & 0x3F);
        }
        static constexpr char32_t kKleinster[] = {0, 0, 0x80, 0x800, 0x10000};
        gueltig = gueltig && wert >= kKleinster[laenge] && wert <= 0x10FFFF && (wert < 0xD800 || wert > 0xDFFF);
        if (gueltig && !(wert < 0x20 || wert == 0x7F)) {
            aus.append(text.substr(i, laenge));
            i += laenge;
        } else {
            aus += "\\x";
            aus += kHex[b >> 4];
            aus += kHex[b & 0xF];
            ++i;
        }
        ++gezaehlt;
    }
    return aus;
}

} // namespace zm
