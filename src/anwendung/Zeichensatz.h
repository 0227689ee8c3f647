#pragma once
// The two encodings a list comes in: UTF-8, and Windows-1252, which a German
// spreadsheet writes as "CSV (Trennzeichen-getrennt)".

#include <string>
#include <string_view>

namespace zm {

enum class Zeichensatz { Utf8, Windows1252 };

// Valid UTF-8 (a sequence cut off at the end of `bytes` counts as valid, since
// they may be the start of a longer text) is UTF-8, anything else Windows-1252.
Zeichensatz ErkenneZeichensatz(std::string_view bytes);

// A text of the list as UTF-8.
std::string NachUtf8(std::string_view text, Zeichensatz z);

// A UTF-8 text in the list's encoding; a character Windows-1252 lacks as "?".
std::string AusUtf8(std::string_view text, Zeichensatz z);

} // namespace zm
