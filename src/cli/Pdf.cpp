#include "cli/Pdf.h"

#include "anwendung/ListenDruck.h"
#include "cli/Ausgabe.h"
#include "pdf/PdfDokument.h"
#include "print/TabellenDruck.h"

#include <cstdio>

namespace zm::cli {

namespace {

void ohneStatus(const std::string&) {}

void aufStdout(std::string_view stueck) { schreibeStueck(stdout, stueck); }

} // namespace

void schreibePdf(const std::string& datei, const Ergebnis& r)
{
    if (datei == "-")
        pdf::SchreibePdf(aufStdout, DruckVon(r.eingaben, r.zeilen), ohneStatus);
    else
        pdf::SpeicherePdf(datei, DruckVon(r.eingaben, r.zeilen), ohneStatus);
}

void schreibeListenPdf(const std::string& datei, const ListenAnsicht& liste, const Eingaben& vorgaben)
{
    if (datei == "-")
        pdf::SchreibeListenPdf(aufStdout, liste, vorgaben, ohneStatus);
    else
        pdf::SpeichereListenPdf(datei, liste, vorgaben, ohneStatus);
}

} // namespace zm::cli
