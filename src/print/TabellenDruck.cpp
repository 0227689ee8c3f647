#include "print/TabellenDruck.h"

#include "numtext/numtext.h"

namespace zm {

void SetzeEingaben(Druckvorlage& in, const Eingaben& eingaben)
{
    in.jahr = eingaben.jahr;
    in.rechtskreis = eingaben.rechtskreis;
    in.prozent = eingaben.prozent;
    if (eingaben.begrenzung == kOhneBegrenzung)
        in.begrenzungIndex = 1;
    else if (eingaben.begrenzung == kBegrenzungen[0])
        in.begrenzungIndex = 0;
    else
        in.begrenzungIndex = -1;
}

Druckvorlage DruckVon(const Eingaben& eingaben, const std::vector<Zeile>& zeilen)
{
    Druckvorlage in;
    in.cell = [&zeilen](int row, int col) -> std::string {
        if (col < 0 || col >= static_cast<int>(kSpalten))
            return {};
        if (row == 0)
            return std::string(kSpaltenTitel[col]);
        if (row < 1 || row > static_cast<int>(zeilen.size()))
            return {};
        return numtext::formatMoney(zeilen[row - 1][col]);
    };
    in.rowCount = static_cast<int>(zeilen.size()) + 1;
    SetzeEingaben(in, eingaben);
    in.attribution = kAttribution;
    return in;
}

std::string Dateiname(const Eingaben& eingaben, std::string_view endung)
{
    // Whole euros without their cents: "2.000,00" is "2.000".
    const auto euro = [](std::string betrag) {
        if (betrag.size() > 3 && betrag.compare(betrag.size() - 3, 3, ",00") == 0)
            betrag.resize(betrag.size() - 3);
        return betrag;
    };
    // The ceiling as the computation decides it: only the one text computes without.
    const char* grenze = eingaben.begrenzung == kOhneBegrenzung ? "ohne BBG" : "BBG";
    std::string name = "Mindestnettotabelle " + eingaben.jahr + " " + eingaben.rechtskreis + " " + grenze + " "
                       + eingaben.prozent + " % " + euro(eingaben.von) + "-" + euro(eingaben.bis) + "."
                       + std::string(endung);
    // No character that a file system (Windows' included: the page's
    // download) refuses, and none that leads into another folder.
    for (char& c : name)
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    return name;
}

} // namespace zm
