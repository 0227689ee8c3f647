#pragma once
// `--pdf DATEI`: the printed pages as a PDF file, without a display or a
// printer; "-" is standard output.

#include "anwendung/Liste.h"
#include "table/Tabelle.h"

#include <string>

namespace zm::cli {

// Writes the PDF of a successful computation into `datei` or, for "-", to
// stdout. Raises FileError or OutputError when it cannot be written whole.
void schreibePdf(const std::string& datei, const Ergebnis& r);

// The same for the printed pages of a list read with `vorgaben`.
void schreibeListenPdf(const std::string& datei, const ListenAnsicht& liste, const Eingaben& vorgaben);

} // namespace zm::cli
