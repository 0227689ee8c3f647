#include "cli/Ausgabe.h"

#include "numtext/numtext.h"

#include <algorithm>
#include <string>

namespace zm::cli {

namespace {

constexpr std::size_t kPuffer = 1 << 20;

void leere(std::FILE* out, std::string& puffer)
{
    std::fwrite(puffer.data(), 1, puffer.size(), out);
    puffer.clear();
}

// Text width in characters; titles and numbers are ASCII.
void rechts(std::string& puffer, std::string_view text, std::size_t breite)
{
    puffer.append(breite > text.size() ? breite - text.size() : 0, ' ');
    puffer += text;
}

} // namespace

void schreibeText(std::FILE* out, const std::vector<Zeile>& zeilen)
{
    std::array<std::size_t, kSpalten> breite{};
    std::string zelle;
    for (std::size_t c = 0; c < kSpalten; ++c)
        breite[c] = kSpaltenTitel[c].size();
    for (const Zeile& z : zeilen)
        for (std::size_t c = 0; c < kSpalten; ++c) {
            zelle.clear();
            numtext::appendMoney(zelle, z[c]);
            breite[c] = std::max(breite[c], zelle.size());
        }

    std::string puffer;
    puffer.reserve(kPuffer + 256);
    for (std::size_t c = 0; c < kSpalten; ++c) {
        if (c > 0)
            puffer += "  ";
        rechts(puffer, kSpaltenTitel[c], breite[c]);
    }
    puffer += '\n';
    for (const Zeile& z : zeilen) {
        for (std::size_t c = 0; c < kSpalten; ++c) {
            if (c > 0)
                puffer += "  ";
            zelle.clear();
            numtext::appendMoney(zelle, z[c]);
            rechts(puffer, zelle, breite[c]);
        }
        puffer += '\n';
        if (puffer.size() >= kPuffer)
            leere(out, puffer);
    }
    leere(out, puffer);
}

} // namespace zm::cli
