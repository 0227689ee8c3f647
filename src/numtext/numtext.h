#pragma once
// German number texts: "," before the decimals, "." between groups of
// thousands. Parsing takes no grouping dots; callers remove them first.

#include "money/money.h"

#include <string>
#include <string_view>

namespace zm::numtext {

// A decimal number: optional blanks, sign, digits with one optional ",",
// optional exponent ("E" or "e"). Anything else raises ConversionError(text).
Currency parseCurrency(std::string_view text); // exact, four decimals, ties to even
double parseDouble(std::string_view text);

// "#,##0.00": two decimals, grouped ("2.002,49", "0,00").
std::string formatMoney(Currency v);
void appendMoney(std::string& out, Currency v);

// A formatting mask: "0" an always shown digit, "#" a digit shown when
// significant, "." the decimal separator (written ","), a "," in the integer
// part turns on grouping ("#,##0.00", "#0.000", "#,##").
std::string formatMask(double v, std::string_view mask);

// The general form: up to 15 significant digits, no grouping, no trailing
// zeros ("70", "2000,5", "1E20").
std::string generalForm(double v);
std::string generalForm(Currency v); // exact, up to four decimals

// Rounded to the given number of significant decimal digits.
Extended roundToSignificant(Extended e, int digits);

// The text without its first `count` dots.
std::string removeDots(std::string_view text, int count);

// Von/Bis texts before parsing: the first two grouping dots go.
inline std::string PunkteEntfernen(std::string_view text) { return removeDots(text, 2); }

} // namespace zm::numtext
