#include "pdf/Schriftteilmenge.h"

#include "print/DruckschriftMetrik.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

namespace zm::pdf {

namespace {

// Big-endian fields of the font file, read within its bounds.
class Leser {
public:
    explicit Leser(std::string_view daten) : daten_(daten) {}

    std::uint32_t u16(std::size_t at) const { return (byte(at) << 8) | byte(at + 1); }
    std::uint32_t u32(std::size_t at) const { return (u16(at) << 16) | u16(at + 2); }
    std::string_view teil(std::size_t at, std::size_t laenge) const
    {
        if (at > daten_.size() || laenge > daten_.size() - at)
            throw std::runtime_error("Schriftprogramm zu kurz");
        return daten_.substr(at, laenge);
    }

private:
    std::uint32_t byte(std::size_t at) const
    {
        if (at >= daten_.size())
            throw std::runtime_error("Schriftprogramm zu kurz");
        return static_cast<unsigned char>(daten_[at]);
    }

    std::string_view daten_;
};

void Schreibe16(std::string& out, std::uint32_t v)
{
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

void Schreibe32(std::string& out, std::uint32_t v)
{
    Schreibe16(out, v >> 16);
    Schreibe16(out, v & 0xFFFF);
}

void Setze32(std::string& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// The table checksum: the sum of its big-endian words, zero-padded.
std::uint32_t Pruefsumme(std::string_view t)
{
    std::uint32_t summe = 0;
    for (std::size_t i = 0; i < t.size(); i += 4) {
        std::uint32_t w = 0;
        for (std::size_t k = 0; k < 4; ++k)
            w = (w << 8) | (i + k < t.size() ? static_cast<unsigned char>(t[i + k]) : 0u);
        summe += w;
    }
    return summe;
}

char32_t Unicode(int code)
{
    for (const auto& [u, c] : druckschrift::kWinAnsiSonder)
        if (c == code)
            return u;
    return static_cast<char32_t>(code);
}

// The glyph of a character by a format 4 subtable of the (3,1) cmap.
std::uint32_t Glyphe(const Leser& f, std::size_t cmap4, char32_t u)
{
    const std::uint32_t segmente = f.u16(cmap4 + 6) / 2;
    const std::size_t enden = cmap4 + 14, anfaenge = enden + 2 * segmente + 2, deltas = anfaenge + 2 * segmente,
                      versaetze = deltas + 2 * segmente;
    for (std::uint32_t s = 0; s < segmente; ++s) {
        if (u > f.u16(enden + 2 * s))
            continue;
        const std::uint32_t anfang = f.u16(anfaenge + 2 * s);
        if (u < anfang)
            return 0;
        const std::uint32_t delta = f.u16(deltas + 2 * s), versatz = f.u16(versaetze + 2 * s);
        if (versatz == 0)
            return (u + delta) & 0xFFFF;
        const std::uint32_t g = f.u16(versaetze + 2 * s + versatz + 2 * (u - anfang));
        return g == 0 ? 0 : (g + delta) & 0xFFFF;
    }
    return 0;
}

} // namespace

std::string Schriftteilmenge(std::string_view programm, const Zeichenvorrat& vorrat)
{
    const Leser f(programm);
    const std::uint32_t anzahl = f.u16(4);
    struct Tabelle {
        std::uint32_t marke;
        std::string daten;
    };
    std::map<std::uint32_t, std::string_view> tabellen; // by tag, as the directory is sorted
    for (std::uint32_t i = 0; i < anzahl; ++i) {
        const std::size_t e = 12 + 16 * i;
        tabellen[f.u32(e)] = f.teil(f.u32(e + 8), f.u32(e + 12));
    }
    auto tabelle = [&](const char* name) {
        const std::uint32_t marke = (std::uint32_t(name[0]) << 24) | (std::uint32_t(name[1]) << 16)
                                    | (std::uint32_t(name[2]) << 8) | std::uint32_t(name[3]);
        const auto it = tabellen.find(marke);
        if (it == tabellen.end())
            throw std::runtime_error(std::string("Schriftprogramm ohne Tabelle ") + name);
        return std::pair{marke, it->second};
    };
    const auto [headMarke, head] = tabelle("head");
    const auto [locaMarke, loca] = tabelle("loca");
    const auto [glyfMarke, glyf] = tabelle("glyf");
    const std::string_view cmap = tabelle("cmap").second, maxp = tabelle("maxp").second;
    const Leser h(head), l(loca), g(glyf), c(cmap), m(maxp);
    const bool lang = h.u16(50) == 1;
    const std::uint32_t glyphen = m.u16(4);
    auto ort = [&](std::uint32_t n) { return lang ? l.u32(4 * n) : 2 * l.u16(2 * n); };

    std::size_t cmap4 = 0;
    for (std::uint32_t i = 0, n = c.u16(2); i < n; ++i)
        if (c.u16(4 + 8 * i) == 3 && c.u16(6 + 8 * i) == 1 && c.u16(c.u32(8 + 8 * i)) == 4)
            cmap4 = c.u32(8 + 8 * i);
    if (cmap4 == 0)
        throw std::runtime_error("Schriftprogramm ohne Unicode-Zuordnung");

    // The glyphs shown, and the parts of composite ones.
    std::vector<bool> behalten(glyphen, false);
    std::vector<std::uint32_t> offen{0};
    for (int code = 0; code < 256; ++code)
        if (vorrat[code])
            offen.push_back(Glyphe(c, cmap4, Unicode(code)));
    while (!offen.empty()) {
        const std::uint32_t n = offen.back();
        offen.pop_back();
        if (n >= glyphen || behalten[n])
            continue;
        behalten[n] = true;
        const std::uint32_t a = ort(n), e = ort(n + 1);
        if (e <= a || static_cast<std::int16_t>(g.u16(a)) >= 0)
            continue; // empty or simple
        for (std::size_t p = a + 10;;) {
            const std::uint32_t flags = g.u16(p);
            offen.push_back(g.u16(p + 2));
            p += 4 + ((flags & 0x1) ? 4 : 2);
            p += (flags & 0x8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
            if (!(flags & 0x20))
                break;
        }
    }

    std::string neuGlyf, neuLoca;
    for (std::uint32_t n = 0; n <= glyphen; ++n) {
        if (lang)
            Schreibe32(neuLoca, static_cast<std::uint32_t>(neuGlyf.size()));
        else
            Schreibe16(neuLoca, static_cast<std::uint32_t>(neuGlyf.size() / 2));
        if (n < glyphen && behalten[n]) {
            neuGlyf += g.teil(ort(n), ort(n + 1) - ort(n));
            while (neuGlyf.size() % 4 != 0)
                neuGlyf += '\0';
        }
    }
    std::string neuHead(head);
    Setze32(neuHead, 8, 0); // checkSumAdjustment, set below

    std::vector<Tabelle> aus;
    for (const auto& [marke, daten] : tabellen)
        aus.push_back({marke, marke == glyfMarke   ? neuGlyf
                              : marke == locaMarke ? neuLoca
                              : marke == headMarke ? neuHead
                                                   : std::string(daten)});
    std::string out(programm.substr(0, 12));
    std::size_t ortTabelle = 12 + 16 * aus.size();
    std::size_t headOrt = 0;
    for (const Tabelle& t : aus) {
        Schreibe32(out, t.marke);
        Schreibe32(out, Pruefsumme(t.daten));
        Schreibe32(out, static_cast<std::uint32_t>(ortTabelle));
        Schreibe32(out, static_cast<std::uint32_t>(t.daten.size()));
        if (t.marke == headMarke)
            headOrt = ortTabelle;
        ortTabelle += (t.daten.size() + 3) / 4 * 4;
    }
    for (const Tabelle& t : aus) {
        out += t.daten;
        out.append((4 - t.daten.size() % 4) % 4, '\0');
    }
    Setze32(out, headOrt + 8, 0xB1B0AFBAu - Pruefsumme(out));
    return out;
}

std::string Teilmengenkennung(const Zeichenvorrat& vorrat)
{
    // FNV-1a over the characters held, six letters from it.
    std::uint64_t h = 14695981039346656037ull;
    for (int code = 0; code < 256; ++code) {
        h ^= vorrat[code] ? 1u : 0u;
        h *= 1099511628211ull;
    }
    std::string kennung;
    for (int i = 0; i < 6; ++i) {
        kennung += static_cast<char>('A' + h % 26);
        h /= 26;
    }
    return kennung;
}

} // namespace zm::pdf
