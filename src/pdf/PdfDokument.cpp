#include "pdf/PdfDokument.h"

#include "datei/Datei.h"

namespace zm::pdf {

bool SchreibePdf(const Ziel& ziel, const std::string& titel, const Druckauftrag& auftrag)
{
    PdfFlaeche surface(ziel, titel);
    return auftrag(surface);
}

bool SpeicherePdf(const std::string& datei, const std::string& titel, const Druckauftrag& auftrag)
{
    return SpeichereDatei(datei, [&](const Schreibe& schreibe) { return SchreibePdf(schreibe, titel, auftrag); });
}

namespace {

Druckauftrag Tabelle(const Druckvorlage& in, const std::function<void(const std::string&)>& status,
                     const DruckWeiter& weiter)
{
    return [&](Zeichenflaeche& surface) { return DruckeTabelle(surface, in, status, weiter); };
}

} // namespace

bool SchreibePdf(const Ziel& ziel, const Druckvorlage& in, const std::function<void(const std::string&)>& status,
                 const DruckWeiter& weiter)
{
    return SchreibePdf(ziel, DruckTitel(in), Tabelle(in, status, weiter));
}

bool SpeicherePdf(const std::string& datei, const Druckvorlage& in,
                  const std::function<void(const std::string&)>& status, const DruckWeiter& weiter)
{
    return SpeicherePdf(datei, DruckTitel(in), Tabelle(in, status, weiter));
}

} // namespace zm::pdf
