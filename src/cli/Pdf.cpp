#include "cli/Pdf.h"

#include "pdf/PdfDokument.h"
#include "print/TabellenDruck.h"

#include <cstdio>
#include <exception>

namespace zm::cli {

int schreibePdf(const std::string& datei, const Ergebnis& r)
{
    try {
        pdf::SpeicherePdf(datei, DruckVon(r.eingaben, r.zeilen), [](const std::string&) {});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace zm::cli
