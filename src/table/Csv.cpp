#include "table/Csv.h"

#include "numtext/numtext.h"

namespace zm {

namespace {

constexpr std::size_t kStueck = 1 << 20;

} // namespace

void SchreibeCsv(const std::vector<Zeile>& zeilen, const std::function<void(std::string_view)>& schreibe)
{
    std::string puffer;
    puffer.reserve(kStueck + 256);
    for (std::size_t c = 0; c < kSpalten; ++c) {
        if (c > 0)
            puffer += ';';
        puffer += kSpaltenTitel[c];
    }
    puffer += '\n';
    for (const Zeile& z : zeilen) {
        for (std::size_t c = 0; c < kSpalten; ++c) {
            if (c > 0)
                puffer += ';';
            numtext::appendMoney(puffer, z[c]);
        }
        puffer += '\n';
        if (puffer.size() >= kStueck) {
            schreibe(puffer);
            puffer.clear();
        }
    }
    if (!puffer.empty())
        schreibe(puffer);
}

std::string CsvText(const std::vector<Zeile>& zeilen)
{
    std::string text;
    // Rows of ordinary amounts take about 60 bytes.
    text.reserve(80 + zeilen.size() * 64);
    SchreibeCsv(zeilen, [&](std::string_view stueck) { text += stueck; });
    return text;
}

} // namespace zm
