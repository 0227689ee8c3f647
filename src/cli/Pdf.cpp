#include "cli/Pdf.h"

#include "cli/Ausgabe.h"
#include "pdf/PdfDokument.h"
#include "print/TabellenDruck.h"

#include <cstdio>

namespace zm::cli {

void schreibePdf(const std::string& datei, const Ergebnis& r)
{
    const auto ohneStatus = [](const std::string&) {};
    if (datei == "-")
        pdf::SchreibePdf([](std::string_view stueck) { schreibeStueck(stdout, stueck); },
                         DruckVon(r.eingaben, r.zeilen), ohneStatus);
    else
        pdf::SpeicherePdf(datei, DruckVon(r.eingaben, r.zeilen), ohneStatus);
}

} // namespace zm::cli
