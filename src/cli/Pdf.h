#pragma once
// `--pdf DATEI`: the printed pages as a PDF file, without a display or a
// printer.

#include "table/Tabelle.h"

#include <string>

namespace zm::cli {

// Writes the PDF of a successful computation; returns the exit status (0, or
// 1 with the German message on stderr).
int schreibePdf(const std::string& datei, const Ergebnis& r);

} // namespace zm::cli
