#include "pdf/PdfDokument.h"

#include "datei/Datei.h"

namespace zm::pdf {

bool SchreibePdf(const Ziel& ziel, const PrintInput& in, const std::function<void(const std::string&)>& status,
                 const DruckWeiter& weiter)
{
    PdfSurface surface(ziel, DruckTitel(in));
    return DruckeTabelle(surface, in, status, weiter);
}

bool SpeicherePdf(const std::string& datei, const PrintInput& in,
                  const std::function<void(const std::string&)>& status, const DruckWeiter& weiter)
{
    return SpeichereDatei(datei, [&](const Schreibe& schreibe) { return SchreibePdf(schreibe, in, status, weiter); });
}

} // namespace zm::pdf
