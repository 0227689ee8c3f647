#pragma once
// A print as a PDF document: the pages of printing, through the same layout,
// on the page of print/Seitenformat.h. Window, CLI and web page all write it
// here, so it is the same file everywhere.

#include "pdf/PdfFlaeche.h"
#include "print/Drucklayout.h"

#include <functional>
#include <string>

namespace zm::pdf {

// A print job: draws its pages on the surface, false when it was stopped.
using Druckauftrag = std::function<bool(Zeichenflaeche&)>;

// Writes the pages of `auftrag` through `ziel`, `titel` as the document's
// title. Returns false when the job stopped; what was written then is to be
// dropped. Raises what the job raises (PrinterError) and what `ziel` raises.
bool SchreibePdf(const Ziel& ziel, const std::string& titel, const Druckauftrag& auftrag);

// As SchreibePdf into the file `datei` (a UTF-8 name): through a file beside
// it that replaces an earlier one only when complete (datei/Datei.h). Returns
// false when stopped (no file written); raises FileError when it cannot be
// written.
bool SpeicherePdf(const std::string& datei, const std::string& titel, const Druckauftrag& auftrag);

// The printed table of `in`, as the two above.
bool SchreibePdf(const Ziel& ziel, const Druckvorlage& in, const std::function<void(const std::string&)>& status,
                 const DruckWeiter& weiter = {});
bool SpeicherePdf(const std::string& datei, const Druckvorlage& in,
                  const std::function<void(const std::string&)>& status, const DruckWeiter& weiter = {});

} // namespace zm::pdf
