#include "table/Meldungen.h"

#include "numtext/numtext.h"

namespace zm {

std::string Anzahl(std::size_t n, std::string_view eins, std::string_view mehrere)
{
    // Grouped as German texts write counts: "100.000 Personen".
    return numtext::formatMask(static_cast<double>(n), "#,##0") + " " + std::string(n == 1 ? eins : mehrere);
}

std::string MeldungBerechnet(std::size_t zeilen) { return "Tabelle berechnet: " + Anzahl(zeilen, "Zeile", "Zeilen"); }

std::string MeldungKopiert(std::size_t zellen) { return Anzahl(zellen, "Zelle", "Zellen") + " kopiert"; }

std::string MeldungGespeichert(std::string_view name) { return "Gespeichert: " + std::string(name); }

} // namespace zm
