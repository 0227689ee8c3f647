#include "minnetto/YearSets.h"

#include <algorithm>
#include <array>

namespace zm {

namespace {

using enum MinNettoSpur::Schritt;
constexpr std::array kAbzuege2002bis2004{
    Lohnsteuer,         Steuerzuschlag,     Solidaritaetszuschlag,   Krankenversicherung,
    Pflegeversicherung, Rentenversicherung, Arbeitslosenversicherung};
constexpr std::array kAbzuegePauschal{Lohnsteuer, Solidaritaetszuschlag, Sozialversicherung};

// The year sets, newest first: the one place that lists them. The boxes, the
// CLI's help and messages, the man pages, the bash completion, the metainfo
// and the golden scripts all take them from here (the generated files through
// mn-beschreibung at build time).
//
// Neues Jahresset:
//  1. its calculator (src/minnetto, with its wage tax in src/tax if new),
//     and a member for it in Rechner (YearSets.h);
//  2. its row here, in its place by age;
//  3. the golden tables: scripts/golden.sh erzeugen, and the PDFs'
//     (scripts/golden-pdf.sh) if a case of it is wanted there.
// Nothing else names the year sets.
//
// Each row calls its Mindestnetto with that unit's own argument order; the
// units before 2008 take the tax class as money.
const std::array<YearSet, 5> kYearSets{{
    {"2008-2010",
     [](Rechner& r, bool West, bool OhneBegrenzung, Currency Brutto, std::uint8_t Steuerklasse, Currency Prozent) {
         return r.minNetto2008.Mindestnetto(Steuerklasse, West, OhneBegrenzung, Brutto, Prozent);
     },
     kAbzuegePauschal},
    {"2005-2007",
     [](Rechner& r, bool West, bool OhneBegrenzung, Currency Brutto, std::uint8_t Steuerklasse, Currency Prozent) {
         return r.minNetto2005.Mindestnetto(West, OhneBegrenzung, Brutto, Currency(Steuerklasse), Prozent);
     },
     kAbzuegePauschal},
    {"2004",
     [](Rechner& r, bool West, bool OhneBegrenzung, Currency Brutto, std::uint8_t Steuerklasse, Currency Prozent) {
         return r.minNetto2004.Mindestnetto(West, OhneBegrenzung, Brutto, Currency(Steuerklasse), Prozent);
     },
     kAbzuege2002bis2004},
    {"2003",
     [](Rechner& r, bool West, bool OhneBegrenzung, Currency Brutto, std::uint8_t Steuerklasse, Currency Prozent) {
         return r.minNetto2003.Mindestnetto(West, OhneBegrenzung, Brutto, Currency(Steuerklasse), Prozent);
     },
     kAbzuege2002bis2004},
    {"2002",
     [](Rechner& r, bool West, bool OhneBegrenzung, Currency Brutto, std::uint8_t Steuerklasse, Currency Prozent) {
         return r.minNetto2002.Mindestnetto(West, OhneBegrenzung, Brutto, Currency(Steuerklasse), Prozent);
     },
     kAbzuege2002bis2004},
}};

} // namespace

void Rechner::Verfolge(MinNettoSpur* minNetto, LohnsteuerSpur* lohnsteuer) noexcept
{
    steuern2002.Verfolge(lohnsteuer);
    steuern2004.Verfolge(lohnsteuer);
    steuern2005.Verfolge(lohnsteuer);
    steuern2008.Verfolge(lohnsteuer);
    minNetto2002.Verfolge(minNetto);
    minNetto2003.Verfolge(minNetto);
    minNetto2004.Verfolge(minNetto);
    minNetto2005.Verfolge(minNetto);
    minNetto2008.Verfolge(minNetto);
}

std::span<const YearSet> yearSets() { return kYearSets; }

const YearSet* findYearSet(std::string_view text)
{
    const auto it = std::find_if(kYearSets.begin(), kYearSets.end(), [&](const YearSet& y) { return y.text == text; });
    return it == kYearSets.end() ? nullptr : &*it;
}

} // namespace zm
