#pragma once
// The three numeric fields of the main window and what leaving the gross
// fields does to their texts, for the fronts that have no such fields.

#include "numtext/Feldregeln.h"
#include "table/Tabelle.h"

#include <string_view>

#include <vector>

namespace zm {

inline constexpr Feldregeln kFeldProzent{1, 100, 0, true};
inline constexpr Feldregeln kFeldVon{1, 1000000, 2, true};
inline constexpr Feldregeln kFeldBis{0, 1000000, 2, true};

// The labels that name the fields in messages.
inline constexpr std::string_view kNameProzent = "Aufstockung in Prozent";

// The percentage text as the window's field can hold it: only what its key
// filter lets through (digits). Raises FieldError naming the field otherwise:
// "72,5" would become 725 % there, so it is refused rather than read.
void PruefeProzent(std::string_view prozent);

// A gross amount as the computation reads the Von and Bis texts: without its
// first two grouping dots, parsed as money. A text that is no number raises
// ConversionError.
Currency BruttoDesTextes(std::string_view text);

// Gives the Von and Bis texts what leaving the window's fields gives them
// (limits, German formatting) and appends each change to `korrekturen`. A
// text with a character those fields never take (a minus sign, letters,
// blanks) raises ConversionError with that text; so does a text that is no
// number. The changes made before the error stay.
void VerlasseVonUndBis(Eingaben& e, std::vector<Korrektur>& korrekturen);

} // namespace zm
