// German number texts: parsing, the formats, and what leaving an edit field
// makes of a text. Checks the round trips, not only the absence of crashes.
#include "numtext/Feldregeln.h"
#include "numtext/numtext.h"
#include "table/Felder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace {

void pruefe(bool ok)
{
    if (!ok)
        std::abort();
}

void geld(std::string_view text)
{
    zm::Currency c;
    try {
        c = zm::numtext::parseCurrency(text);
    } catch (const zm::ConversionError&) {
        return;
    }
    // The general form reads back exactly.
    pruefe(zm::numtext::parseCurrency(zm::numtext::generalForm(c)) == c);
    // "#,##0.00" is the value to the cent, half away from zero.
    const std::string m = zm::numtext::formatMoney(c);
    constexpr std::int64_t rand = std::numeric_limits<std::int64_t>::max() - 10000;
    if (c.raw() > -rand && c.raw() < rand) {
        const zm::Currency zurueck = zm::numtext::parseCurrency(zm::numtext::removeDots(m, 1000));
        pruefe(zurueck.raw() % 100 == 0);
        pruefe(std::llabs(zurueck.raw() - c.raw()) <= 50);
    }
}

void zahl(std::string_view text)
{
    double d = 0;
    try {
        d = zm::numtext::parseDouble(text);
    } catch (const zm::ConversionError&) {
        return;
    }
    pruefe(std::isfinite(d));
    (void)zm::numtext::generalForm(d);
    if (std::fabs(d) < 1e18) {
        for (const std::string_view maske : {"#,##0.00", "#0.000", "#,#0.0", "#,##", "#0"})
            (void)zm::numtext::formatMask(d, maske);
    }
}

void feld(const zm::Feldregeln& r, std::string_view text)
{
    (void)zm::Eintippbar(r, text);
    (void)zm::ZuVieleNachkommastellen(r, text);
    try {
        const auto v = zm::BeimVerlassen(r, text);
        if (!v)
            return;
        pruefe(v->wert >= r.MinValue && v->wert <= r.MaxValue);
        // Leaving a second time changes nothing.
        const auto w = zm::BeimVerlassen(r, v->text);
        pruefe(w && w->text == v->text);
        pruefe(!zm::ZuVieleNachkommastellen(r, v->text));
    } catch (const zm::ConversionError&) {}
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    geld(text);
    zahl(text);
    for (const zm::Feldregeln& r : {zm::kFeldVon, zm::kFeldBis, zm::kFeldProzent, zm::Feldregeln{-100, 100, 3, false},
                                    zm::Feldregeln{0, 1000000, 1, true}})
        feld(r, text);
    (void)zm::numtext::PunkteEntfernen(text);
    return 0;
}
