#include "print/Druckschrift.h"

#include "print/DruckschriftMetrik.h"

namespace zm {

namespace {

using namespace druckschrift;

constexpr int kZelle = kOberlaenge + kUnterlaenge;

// Integer rounding, half up, of a non-negative a / b.
constexpr int gerundet(long long a, long long b) { return static_cast<int>((2 * a + b) / (2 * b)); }

char WinAnsiZeichen(char32_t cp)
{
    if ((cp >= 0x20 && cp < 0x7F) || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (const auto& [u, code] : kWinAnsiSonder)
        if (u == cp)
            return static_cast<char>(code);
    return '?';
}

} // namespace

char32_t NaechsterCodepunkt(std::string_view utf8, std::size_t& i)
{
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int folge = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    ++i;
    if (folge < 0)
        return 0xFFFD;
    char32_t cp = folge == 0 ? b : b & (0x3F >> folge);
    for (int k = 0; k < folge; ++k, ++i) {
        if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    }
    return cp;
}

std::string WinAnsi(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        out += WinAnsiZeichen(NaechsterCodepunkt(utf8, i));
    return out;
}

int DruckschriftEm(int zellhoehe)
{
    if (zellhoehe <= 0)
        return 1;
    const int em = gerundet(static_cast<long long>(zellhoehe) * kEinheitenProEm, kZelle);
    return em < 1 ? 1 : em;
}

int DruckschriftHoehe(int zellhoehe)
{
    return gerundet(static_cast<long long>(DruckschriftEm(zellhoehe)) * kZelle, kEinheitenProEm);
}

int DruckschriftOberlaenge2048(int zellhoehe) { return DruckschriftEm(zellhoehe) * kOberlaenge; }

int DruckschriftBreiteRoh(std::string_view winAnsi)
{
    int summe = 0;
    for (char c : winAnsi)
        summe += kBreiten[static_cast<unsigned char>(c)];
    return summe;
}

int DruckschriftBreite(std::string_view utf8, int zellhoehe)
{
    const long long roh = DruckschriftBreiteRoh(WinAnsi(utf8));
    return gerundet(roh * DruckschriftEm(zellhoehe), kEinheitenProEm);
}

} // namespace zm
