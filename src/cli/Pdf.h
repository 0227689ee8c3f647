#pragma once
// `--pdf DATEI`: the printed pages as a PDF file, without a display or a
// printer. Only in builds with Qt.

#include "table/Tabelle.h"

#include <string>

namespace zm::cli {

bool pdfVerfuegbar();

// Writes the PDF of a successful computation; returns the exit status (0, or
// 1 with the German message on stderr).
int schreibePdf(const std::string& datei, const Ergebnis& r);

} // namespace zm::cli
