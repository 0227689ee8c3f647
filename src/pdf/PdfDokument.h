#pragma once
// The printed table as a PDF document: the pages of printing, through the
// same layout, on the page of print/Seitenformat.h. Window, CLI and web page
// all write it here, so it is the same file everywhere.

#include "pdf/PdfSurface.h"
#include "print/PrintLayout.h"

#include <functional>
#include <string>

namespace zm::pdf {

// Writes the PDF of `in` through `ziel`. Returns false when `weiter` stopped
// it; what was written then is to be dropped. Raises PrinterError like
// printing, and whatever `ziel` raises.
bool SchreibePdf(const Ziel& ziel, const PrintInput& in, const std::function<void(const std::string&)>& status,
                 const DruckWeiter& weiter = {});

// Writes the PDF into the file `datei` (a UTF-8 name): through a file beside
// it that replaces an earlier one only when complete (datei/Datei.h). Returns false when
// cancelled (no file written); raises FileError when it cannot be written.
bool SpeicherePdf(const std::string& datei, const PrintInput& in,
                  const std::function<void(const std::string&)>& status, const DruckWeiter& weiter = {});

} // namespace zm::pdf
