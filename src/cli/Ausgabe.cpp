#include "cli/Ausgabe.h"

#include "errors/errors.h"
#include "numtext/numtext.h"

#include <algorithm>
#include <cerrno>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zm::cli {

namespace {

constexpr std::size_t kPuffer = 1 << 20;

// A write that fails ends the output at once: a full disk or a closed pipe
// must not end in a truncated table that looks complete.
void leere(std::FILE* out, std::string& puffer)
{
    schreibeStueck(out, puffer);
    puffer.clear();
}

// Text width in characters; titles and numbers are ASCII.
void rechts(std::string& puffer, std::string_view text, std::size_t breite)
{
    puffer.append(breite > text.size() ? breite - text.size() : 0, ' ');
    puffer += text;
}

} // namespace

void schreibeStueck(std::FILE* out, std::string_view stueck)
{
    errno = 0;
    if (std::fwrite(stueck.data(), 1, stueck.size(), out) != stueck.size() || std::ferror(out))
        throw OutputError(errno != 0 ? errno : EIO);
}

bool IstTerminal(std::FILE* out)
{
#ifdef _WIN32
    return _isatty(_fileno(out)) != 0;
#else
    return ::isatty(::fileno(out)) != 0;
#endif
}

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
