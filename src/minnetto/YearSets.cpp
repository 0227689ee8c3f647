#include "minnetto/YearSets.h"

#include <algorithm>
#include <array>

namespace zm {

namespace {

// Each row calls its Mindestnetto with that unit's own argument order; the
// units up to 2005-2007 take the tax class as money.
const std::array<YearSet, 5> kYearSets{{
    {"2008-2010",
     [](Rechner& r, bool West, bool OhneBegrenzung, Currency Brutto, std::uint8_t Steuerklasse, Currency Prozent) {
         return r.minNetto2008.Mindestnetto(Steuerklasse, West, OhneBegrenzung, Brutto, Prozent);
     }},
    {"2005-2007",
     [](Rechner& r, bool West, bool OhneBegrenzung, Currency Brutto, std::uint8_t Steuerklasse, Currency Prozent) {
         return r.minNetto2005.Mindestnetto(West, OhneBegrenzung, Brutto, Currency(Steuerklasse), Prozent);
     }},
    {"2004",
     [](Rechner& r, bool West, bool OhneBegrenzung, Currency Brutto, std::uint8_t Steuerklasse, Currency Prozent) {
         return r.minNetto2004.Mindestnetto(West, OhneBegrenzung, Brutto, Currency(Steuerklasse), Prozent);
     }},
    {"2003",
     [](Rechner& r, bool West, bool OhneBegrenzung, Currency Brutto, std::uint8_t Steuerklasse, Currency Prozent) {
         return r.minNetto2003.Mindestnetto(West, OhneBegrenzung, Brutto, Currency(Steuerklasse), Prozent);
     }},
    {"2002",
     [](Rechner& r, bool West, bool OhneBegrenzung, Currency Brutto, std::uint8_t Steuerklasse, Currency Prozent) {
         return r.minNetto2002.Mindestnetto(West, OhneBegrenzung, Brutto, Currency(Steuerklasse), Prozent);
     }},
}};

} // namespace

std::span<const YearSet> yearSets() { return kYearSets; }

const YearSet* findYearSet(std::string_view text)
{
    const auto it = std::find_if(kYearSets.begin(), kYearSets.end(),
                                 [&](const YearSet& y) { return y.text == text; });
    return it == kYearSets.end() ? nullptr : &*it;
}

} // namespace zm
