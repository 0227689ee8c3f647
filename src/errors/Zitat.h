#pragma once
// An input as a message quotes it: a pasted file or a binary argument must not
// flood the message or garble the terminal it is shown on.

#include "errors/Utf8.h"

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
        char32_t wert = 0;
        const int laenge = Utf8Sequenz(text, i, wert);
        const bool gueltig = laenge > 0;
        if (gueltig && !(wert < 0x20 || wert == 0x7F)) {
            aus.append(text.substr(i, std::size_t(laenge)));
            i += std::size_t(laenge);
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
