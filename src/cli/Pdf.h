#pragma once
// `--pdf DATEI`: the printed pages as a PDF file, without a display or a
// printer; "-" is standard output.

#include "table/Tabelle.h"

#include <string>

namespace zm::cli {

// Writes the PDF of a successful computation into `datei` or, for "-", to
// stdout. Raises FileError or OutputError when it cannot be written whole.
void schreibePdf(const std::string& datei, const Ergebnis& r);

} // namespace zm::cli
