#include "table/Meldungen.h"

namespace zm {

namespace {

std::string anzahl(std::size_t n, std::string_view eins, std::string_view mehrere)
{
    return std::to_string(n) + " " + std::string(n == 1 ? eins : mehrere);
}

} // namespace

std::string MeldungBerechnet(std::size_t zeilen)
{
    return "Tabelle berechnet: " + anzahl(zeilen, "Zeile", "Zeilen");
}

std::string MeldungKopiert(std::size_t zellen)
{
    return anzahl(zellen, "Zelle", "Zellen") + " kopiert";
}

std::string MeldungGespeichert(std::string_view name)
{
    return "Gespeichert: " + std::string(name);
}

} // namespace zm
