#include "table/Auswahl.h"

#include "errors/errors.h"
#include "numtext/numtext.h"

#include <algorithm>

namespace zm {

std::string AuswahlText(const std::vector<Zeile>& zeilen, const std::vector<Spaltenmaske>& masken, bool titel)
{
    Spaltenmaske alle = 0;
    std::size_t zeilenMitAuswahl = 0;
    for (const Spaltenmaske m : masken) {
        alle |= m;
        zeilenMitAuswahl += m != 0;
    }
    std::size_t spalten = 0;
    for (std::size_t c = 0; c < kSpalten; ++c)
        spalten += (alle >> c) & 1u;

    std::string text;
    if (alle == 0)
        return text;
    // "1.000.002,49" is the widest cell: reserve once for large selections.
    text.reserve((zeilenMitAuswahl + 1) * spalten * 13);
    auto zeile = [&](auto&& feld) {
        bool erstes = true;
        for (std::size_t c = 0; c < kSpalten; ++c) {
            if (!((alle >> c) & 1u))
                continue;
            if (!erstes)
                text += '\t';
            erstes = false;
            feld(c);
        }
        text += '\n';
    };
    if (titel)
        zeile([&](std::size_t c) { text += kSpaltenTitel[c]; });
    for (std::size_t i = 0; i < masken.size(); ++i) {
        const Spaltenmaske m = masken[i];
        if (m == 0)
            continue;
        zeile([&](std::size_t c) {
            if (((m >> c) & 1u) && i < zeilen.size())
                numtext::appendMoney(text, zeilen[i][c]);
        });
    }
    return text;
}

bool GanzeSpalten(const std::vector<Spaltenmaske>& masken)
{
    Spaltenmaske alle = 0;
    for (const Spaltenmaske m : masken)
        alle |= m;
    return alle != 0 && std::all_of(masken.begin(), masken.end(), [alle](Spaltenmaske m) { return m == alle; });
}

std::size_t ZeileDesBetrags(const std::vector<Zeile>& zeilen, Currency brutto)
{
    if (zeilen.empty())
        throw Error("Es ist noch keine Tabelle berechnet.");
    // A bracket runs from the "Entgelt bis" of the row before (exclusive) to its own.
    const Currency von = zeilen.front()[0] - 4.99_cur;
    const Currency bis = zeilen.back()[0];
    if (brutto < von || brutto > bis)
        throw Error("Der Betrag " + numtext::formatMoney(brutto) + " liegt außerhalb der Tabelle ("
                    + numtext::formatMoney(von) + " bis " + numtext::formatMoney(bis) + ").");
    const auto it = std::lower_bound(zeilen.begin(), zeilen.end(), brutto,
                                     [](const Zeile& z, Currency b) { return z[0] < b; });
    return static_cast<std::size_t>(it - zeilen.begin());
}

} // namespace zm
