#include "minnetto/YearSets.h"

#include <algorithm>
#include <array>

namespace zm {

namespace {

const std::array<YearSet, 1> kYearSets{{
    {"2005-2007",
     [](Rechner& r, bool West, bool OhneBegrenzung, Currency Brutto, std::uint8_t Steuerklasse, Currency Prozent) {
         return r.minNetto2005.Mindestnetto(West, OhneBegrenzung, Brutto, Currency(Steuerklasse), Prozent);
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
