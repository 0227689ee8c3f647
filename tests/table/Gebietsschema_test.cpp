// The results do not depend on the process locale: a German locale, which
// writes "," before decimals in printf and iostreams, gives the same bytes.
#include "numtext/numtext.h"
#include "table/Tabelle.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

namespace zm {
namespace {

std::string alles()
{
    Eingaben e;
    e.von = "1,00";
    e.bis = "2.000,00";
    e.begrenzung = "keine (BAT / TVöD)";
    std::string s;
    for (const std::string_view jahr : Jahre()) {
        e.jahr = jahr;
        const Ergebnis r = Berechne(e);
        if (!r.ok())
            return "Fehler";
        for (const Zeile& z : r.zeilen)
            for (const Currency c : z) {
                numtext::appendMoney(s, c);
                s += ';';
            }
    }
    s += numtext::generalForm(2000.5) + numtext::formatMask(1234567.8, "#,#0.0")
         + numtext::generalForm(numtext::parseCurrency("1234,5678"))
         + numtext::generalForm(numtext::parseDouble("12,5E3"));
    return s;
}

TEST(Gebietsschema, GermanLocaleGivesTheSameBytes)
{
    const std::string vorher = alles();
#ifdef _WIN32
    // Windows names its locales otherwise, and MinGW's C++ library has only
    // "C": the C library's German locale is the one that could leak in there.
    ASSERT_NE(setlocale(LC_ALL, "German_Germany.1252"), nullptr);
    const std::string deutsch = alles();
#else
    ASSERT_NE(setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "de_DE.UTF-8 fehlt: der Build erzeugt es mit localedef (Paket locales)";
    const std::locale alt = std::locale::global(std::locale("de_DE.UTF-8"));
    const std::string deutsch = alles();
    std::locale::global(alt);
#endif
    setlocale(LC_ALL, "C");
    EXPECT_EQ(deutsch, vorher);
    EXPECT_NE(vorher, "Fehler");
}

} // namespace
} // namespace zm
