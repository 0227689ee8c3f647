// The table computation over six arbitrary texts, one per line: year set,
// ceiling, legal area, percentage, Von, Bis. Once as the window passes them,
// once after what leaving the gross fields does (the CLI's way). A range of
// more than 64 rows is cut to one row, so every run stays fast.
#include "money/rounding.h"
#include "numtext/numtext.h"
#include "table/Felder.h"
#include "table/Tabelle.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using zm::operator""_cur;

namespace {

void pruefe(bool ok)
{
    if (!ok)
        std::abort();
}

std::optional<zm::Currency> aufDemRaster(const std::string& text)
{
    try {
        return zm::RundeFuenfEuro(
            zm::numtext::parseCurrency(zm::numtext::PunkteEntfernen(text == "0" ? "5,00" : text)));
    } catch (const zm::Error&) {
        return std::nullopt;
    }
}

void klein(zm::Eingaben& e)
{
    const auto von = aufDemRaster(e.von);
    const auto bis = aufDemRaster(e.bis);
    if (von && bis && bis->raw() - von->raw() > 64 * 5 * 10000)
        e.bis = e.von;
}

void rechne(const zm::Eingaben& e)
{
    const zm::Ergebnis r = zm::Berechne(e);
    if (!r.ok()) {
        pruefe(r.zeilen.empty());
        try {
            std::rethrow_exception(r.fehler);
        } catch (const zm::Error&) {
        } catch (...) {
            std::abort(); // every failure is one of the program's German errors
        }
        return;
    }
    pruefe(!r.zeilen.empty() && r.zeilen.size() <= 65);
    for (std::size_t i = 0; i < r.zeilen.size(); ++i) {
        const zm::Zeile& z = r.zeilen[i];
        pruefe(zm::Currency(z[1] + 2.49_cur) == z[0]);
        if (i > 0)
            pruefe(zm::Currency(r.zeilen[i - 1][1] + 5) == z[1]);
    }
    for (const zm::Korrektur& k : r.korrekturen)
        pruefe(k.vorher != k.nachher || k.feld == zm::Korrektur::Feld::Bis);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    zm::Eingaben e;
    std::string* felder[] = {&e.jahr, &e.begrenzung, &e.rechtskreis, &e.prozent, &e.von, &e.bis};
    for (std::string* f : felder) {
        if (rest.empty())
            break;
        const std::size_t ende = rest.find('\n');
        *f = std::string(rest.substr(0, ende));
        rest.remove_prefix(ende == std::string_view::npos ? rest.size() : ende + 1);
    }
    zm::Eingaben fenster = e;
    klein(fenster);
    rechne(fenster);

    std::vector<zm::Korrektur> k;
    try {
        zm::VerlasseVonUndBis(e, k);
    } catch (const zm::ConversionError&) {
        return 0;
    }
    for (const zm::Korrektur& x : k)
        pruefe(x.vorher != x.nachher);
    klein(e);
    rechne(e);
    return 0;
}
