#pragma once
// The print font's measures, built in: Liberation Sans, whose advance widths
// equal Arial's (and Helvetica's). Every surface lays out with these, so the
// printer, the PDF and the page get the same column widths and page breaks
// whatever fonts a machine has.

#include <cstddef>
#include <string>
#include <string_view>

namespace zm {

// The font's name on the window's printer (the package depends on
// fonts-liberation).
inline constexpr char kDruckschriftName[] = "Liberation Sans";

// The code point of the UTF-8 sequence at `i`, moving `i` past it; U+FFFD for
// a broken sequence.
char32_t NaechsterCodepunkt(std::string_view utf8, std::size_t& i);

// The text in WinAnsi (Windows-1252), the print font's character set: a
// character outside it, or a broken UTF-8 sequence, becomes "?".
std::string WinAnsi(std::string_view utf8);

// Sizes in units (0.1 mm) for a font chosen by its character cell height
// (ascent + descent, as printer fonts are): the em, rounded to whole units
// as a printer font's size is, and what follows from it.
int DruckschriftEm(int zellhoehe);
int DruckschriftHoehe(int zellhoehe);
// The ascent of the em, in 1/2048 units (exact).
int DruckschriftOberlaenge2048(int zellhoehe);

// Advance width of a text, without kerning, rounded to whole units.
int DruckschriftBreite(std::string_view utf8, int zellhoehe);
// The same in font units (1/2048 em), of a text already in WinAnsi.
int DruckschriftBreiteRoh(std::string_view winAnsi);

} // namespace zm
