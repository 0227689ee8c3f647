#include "pdf/Einbettung.h"

#include "pdf/SchriftMasse.h"

#include <cstddef>

// The files' bytes, generated at build time by cmake/Einbettung.cmake.
namespace zm::pdf::daten {
extern const unsigned char schrift[];
extern const std::size_t schriftGroesse;
extern const unsigned char farbprofil[];
extern const std::size_t farbprofilGroesse;
} // namespace zm::pdf::daten

namespace zm::pdf {

std::string_view Schriftprogramm() { return {reinterpret_cast<const char*>(daten::schrift), daten::schriftGroesse}; }

std::string_view SchriftName() { return schrift::kName; }

const Schriftmasse& Masse()
{
    static constexpr Schriftmasse masse{schrift::kXMin,        schrift::kYMin,        schrift::kXMax,
                                        schrift::kYMax,        schrift::kOberlaenge,  schrift::kUnterlaenge,
                                        schrift::kVersalhoehe, schrift::kStammbreite, schrift::kItalicAngle};
    return masse;
}

std::string_view Farbprofil() { return {reinterpret_cast<const char*>(daten::farbprofil), daten::farbprofilGroesse}; }

std::string_view FarbprofilName()
{
    // The profile's own description (desc), written by scripts/pdf-farbprofil.py.
    return "sRGB IEC61966-2.1";
}

} // namespace zm::pdf
