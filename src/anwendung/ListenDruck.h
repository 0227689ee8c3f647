#pragma once
// The monthly list on paper and as PDF: every line with its number in the
// file, its own fields, its results and its message, under a title naming the
// choices the list was computed with where a line gives none. Printed through
// the table's surfaces and page frame (print/Drucklayout.h), so the window,
// the CLI and the page get the same pages.

#include "anwendung/Liste.h"
#include "pdf/PdfFlaeche.h"
#include "print/Drucklayout.h"

#include <functional>
#include <string>

namespace zm {

// "Mindestnettoliste in Euro, Vorgaben: 2008-2010 / Begrenzung auf BBG West /
// Aufstockung 70 %", in the table title's words; the legal area named apart
// when the ceiling part does not name it.
std::string ListenTitel(const Eingaben& vorgaben);

// Prints the list on the surface; false when `weiter` stopped it (the document
// is then aborted). Portrait in the table's font as long as the columns fit in
// some size down to kKleinsteSchriftgroesse, else landscape where the surface
// turns; raises PrinterError like DruckeTabelle (ListeZuBreit for a list whose
// columns fit in no way).
bool DruckeListe(Zeichenflaeche& surface, const ListenAnsicht& liste, const Eingaben& vorgaben,
                 const std::function<void(const std::string&)>& status, const DruckWeiter& weiter = {});

namespace pdf {

// The printed list as a PDF through `ziel`, as pdf::SchreibePdf writes a table.
bool SchreibeListenPdf(const Ziel& ziel, const ListenAnsicht& liste, const Eingaben& vorgaben,
                       const std::function<void(const std::string&)>& status, const DruckWeiter& weiter = {});
// The same into the file `datei`, as pdf::SpeicherePdf.
bool SpeichereListenPdf(const std::string& datei, const ListenAnsicht& liste, const Eingaben& vorgaben,
                        const std::function<void(const std::string&)>& status, const DruckWeiter& weiter = {});

} // namespace pdf

} // namespace zm
