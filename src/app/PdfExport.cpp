#include "app/PdfExport.h"

#include "app/Datei.h"
#include "app/PainterSurface.h"
#include "print/Seitenformat.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QSizeF>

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
    QPdfWriter pdf(&ziel);
    pdf.setResolution(1200);
    pdf.setPageLayout(PdfSeite());
    pdf.setTitle(QString::fromStdString(DruckTitel(in)));
    pdf.setCreator(QStringLiteral("Mindestnetto"));
    PainterSurface surface(pdf);
    return DruckeTabelle(surface, in, status, weiter);
}

bool SpeicherePdf(const QString& datei, const PrintInput& in, const std::function<void(const std::string&)>& status,
                  const DruckWeiter& weiter)
{
    return SpeichereDatei(datei, [&](QIODevice& f) { return SchreibePdf(f, in, status, weiter); });
}

} // namespace zm
