#include "app/Zwischenablage.h"

#include "app/TabellenModell.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <bit>

namespace zm {

std::vector<Spaltenmaske> Spaltenmasken(const QItemSelection& auswahl, int zeilen)
{
    std::vector<Spaltenmaske> masken(static_cast<std::size_t>(std::max(zeilen, 0)), 0);
    for (const QItemSelectionRange& r : auswahl) {
        const int links = std::max(r.left(), 0);
        const int rechts = std::min(r.right(), static_cast<int>(kSpalten) - 1);
        if (links > rechts)
            continue;
        const auto bits = static_cast<Spaltenmaske>(((1u << (rechts + 1)) - 1) & ~((1u << links) - 1));
        const int bis = std::min(r.bottom(), zeilen - 1);
        for (int row = std::max(r.top(), 0); row <= bis; ++row)
            masken[static_cast<std::size_t>(row)] |= bits;
    }
    return masken;
}

QString KopierText(const TabellenModell& modell, const QItemSelection& auswahl)
{
    const std::vector<Spaltenmaske> masken = Spaltenmasken(auswahl, modell.rowCount());
    const std::string text = AuswahlText(modell.zeilen(), masken, GanzeSpalten(masken));
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::size_t Kopiere(const TabellenModell& modell, const QItemSelection& auswahl)
{
    const QString text = KopierText(modell, auswahl);
    if (text.isEmpty())
        return 0;
    QGuiApplication::clipboard()->setText(text);
    // The selected cells of the computed rows, the titles not counted.
    const std::vector<Spaltenmaske> masken = Spaltenmasken(auswahl, modell.rowCount());
    std::size_t zellen = 0;
    for (std::size_t z = 0; z < masken.size() && z < modell.zeilen().size(); ++z)
        zellen += static_cast<std::size_t>(std::popcount(masken[z]));
    return zellen;
}

} // namespace zm
