#include "app/PdfExport.h"

#include "app/Datei.h"
#include "pdf/PdfDokument.h"
#include "print/Seitenformat.h"

#include <QIODevice>
#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

#include <string_view>

namespace zm {

QPageLayout PdfSeite()
{
    const Seitenformat& f = kPdfSeite;
    return QPageLayout(QPageSize(QSizeF(f.breiteMm, f.hoeheMm), QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(f.randPt, f.randPt, f.randPt, f.randPt), QPageLayout::Point);
}

bool SchreibePdf(QIODevice& ziel, const PrintInput& in, const std::function<void(const std::string&)>& status,
                 const DruckWeiter& weiter)
{
    // A write that falls short is noticed by the device (SpeichereDatei).
    return pdf::SchreibePdf([&ziel](std::string_view daten) { ziel.write(daten.data(), static_cast<qint64>(daten.size())); },
                            in, status, weiter);
}

bool SpeicherePdf(const QString& datei, const PrintInput& in, const std::function<void(const std::string&)>& status,
                  const DruckWeiter& weiter)
{
    return SpeichereDatei(datei, [&](QIODevice& f) { return SchreibePdf(f, in, status, weiter); });
}

} // namespace zm
