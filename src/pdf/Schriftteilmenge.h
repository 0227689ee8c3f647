#pragma once
// The font program a document carries: only the glyphs of the characters it
// shows, so a page of figures does not carry the whole alphabet.

#include <array>
#include <string>
#include <string_view>

namespace zm::pdf {

// Which WinAnsi codes a document shows.
using Zeichenvorrat = std::array<bool, 256>;

// The TrueType font `programm` with the outlines of every glyph but .notdef,
// those of the characters in `vorrat` and their parts emptied; tables,
// glyph numbers and widths stay, checksums are made anew. A font it cannot
// read raises std::runtime_error: the embedded font is the project's own.
std::string Schriftteilmenge(std::string_view programm, const Zeichenvorrat& vorrat);

// A subset's six-letter tag, from the characters it holds.
std::string Teilmengenkennung(const Zeichenvorrat& vorrat);

} // namespace zm::pdf
