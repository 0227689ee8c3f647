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

Currency StufeDesBetrags(Currency brutto, Currency vonR, Currency bisR)
{
    // A bracket runs from the "Entgelt bis" of the one before (exclusive) to
    // its own; whole money units, so no rounding enters.
    constexpr std::int64_t kStufe = 50000, kBis = 24900;
    const Currency von = Currency::fromRaw(vonR.raw() + kBis - kStufe + 100);
    const Currency bis = Currency::fromRaw(bisR.raw() + kBis);
    if (brutto < von || brutto > bis)
        throw Error("Der Betrag " + numtext::formatMoney(brutto) + " liegt außerhalb der Tabelle ("
                    + numtext::formatMoney(von) + " bis " + numtext::formatMoney(bis) + ").");
    const std::int64_t ueber = brutto.raw() - (vonR.raw() + kBis);
    return Currency::fromRaw(vonR.raw() + (ueber <= 0 ? 0 : (ueber + kStufe - 1) / kStufe) * kStufe);
}

std::size_t ZeileDesBetrags(const std::vector<Zeile>& zeilen, Currency brutto)
{
    if (zeilen.empty())
        throw Error("Es ist noch keine Tabelle berechnet.");
    const Currency x = StufeDesBetrags(brutto, zeilen.front()[1], zeilen.back()[1]);
    return static_cast<std::size_t>((x.raw() - zeilen.front()[1].raw()) / 50000);
}

} // namespace zm
