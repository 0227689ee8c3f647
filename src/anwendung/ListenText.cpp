#include "anwendung/ListenText.h"

#include <algorithm>

namespace zm {

namespace {

// Copied cells are tab-separated, quoted as the result CSV quotes.
void feld(std::string& text, std::string_view f) { HaengeFeldAn(text, f, '\t'); }

} // namespace

std::string ListenHinweis(const ListenZeile& zeile)
{
    const std::string nummer = "Zeile " + std::to_string(zeile.zeile);
    if (!zeile.fehler.empty())
        return nummer + " fehlerhaft: " + zeile.fehler;
    if (!zeile.korrektur.empty())
        return nummer + " korrigiert: " + zeile.korrektur;
    return {};
}

const std::string& ListenZelle(const ListenAnsicht& liste, std::size_t zeile, std::size_t spalte)
{
    const ListenZeile& z = liste.zeilen.at(zeile);
    const std::size_t eigene = liste.titel.size() - kErgebnisSpalten.size();
    if (spalte < eigene)
        return z.felder.at(spalte);
    if (spalte < eigene + z.werte.size())
        return z.werte[spalte - eigene];
    if (spalte == eigene + z.werte.size())
        return z.fehler;
    throw std::out_of_range("Spalte der Liste");
}

ListenKopie ListenAuswahlText(const ListenAnsicht& liste, const std::vector<ListenBereich>& bereiche)
{
    const std::size_t zeilen = liste.zeilen.size();
    const std::size_t spalten = liste.titel.size();
    ListenKopie kopie;
    if (zeilen == 0 || spalten == 0)
        return kopie;
    // One mark per cell; ranges may overlap, a cell counts once.
    std::vector<char> gewaehlt(zeilen * spalten, 0);
    std::vector<char> spalteGewaehlt(spalten, 0);
    std::vector<std::size_t> proZeile(zeilen, 0);
    for (const ListenBereich& b : bereiche) {
        if (b.oben > b.unten || b.links > b.rechts || b.oben >= zeilen || b.links >= spalten)
            continue;
        const std::size_t unten = std::min(b.unten, zeilen - 1);
        const std::size_t rechts = std::min(b.rechts, spalten - 1);
        for (std::size_t z = b.oben; z <= unten; ++z)
            for (std::size_t s = b.links; s <= rechts; ++s) {
                char& g = gewaehlt[z * spalten + s];
                if (!g) {
                    g = 1;
                    ++proZeile[z];
                    ++kopie.zellen;
                    spalteGewaehlt[s] = 1;
                }
            }
    }
    if (kopie.zellen == 0)
        return kopie;

    const std::size_t alleSpalten
        = static_cast<std::size_t>(std::count(spalteGewaehlt.begin(), spalteGewaehlt.end(), 1));
    // Whole columns: every row has every column chosen anywhere.
    const bool titel = std::all_of(proZeile.begin(), proZeile.end(), [&](std::size_t n) { return n == alleSpalten; });
    auto zeile = [&](auto&& zelle) {
        bool erstes = true;
        for (std::size_t s = 0; s < spalten; ++s) {
            if (!spalteGewaehlt[s])
                continue;
            if (!erstes)
                kopie.text += '\t';
            erstes = false;
            zelle(s);
        }
        kopie.text += '\n';
    };
    if (titel)
        zeile([&](std::size_t s) { feld(kopie.text, liste.titel[s]); });
    for (std::size_t z = 0; z < zeilen; ++z) {
        if (proZeile[z] == 0)
            continue;
        zeile([&](std::size_t s) {
            if (gewaehlt[z * spalten + s])
                feld(kopie.text, ListenZelle(liste, z, s));
        });
    }
    return kopie;
}

} // namespace zm
