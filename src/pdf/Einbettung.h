#pragma once
// What a PDF carries inside it: the font program and the colour profile
// from data/pdf/.

#include <string_view>

namespace zm::pdf {

// A subset of Liberation Sans with the WinAnsi characters (TrueType), renamed as its licence asks.
std::string_view Schriftprogramm();
// The font program's name with a six-letter tag of its bytes: "TAG+MindestnettoSans". A
// document names the subset it embeds by its own tag (pdf/Schriftteilmenge.h).
std::string_view SchriftName();
// The font descriptor's measures in 1/1000 em, rounded to integers; unterlaenge is negative, as
// the descriptor's Descent.
struct Schriftmasse {
    int xMin, yMin, xMax, yMax, oberlaenge, unterlaenge, versalhoehe, stammbreite, italicAngle;
};
const Schriftmasse& Masse();
// The sRGB profile of the output intent (ICC bytes), its number of components (3) and its
// identifier, e.g. "sRGB IEC61966-2.1".
std::string_view Farbprofil();
std::string_view FarbprofilName();

} // namespace zm::pdf
