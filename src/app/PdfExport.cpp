#include "app/PdfExport.h"

#include "print/Seitenformat.h"

#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

namespace zm {

QPageLayout PdfSeite()
{
    const Seitenformat& f = kPdfSeite;
    return QPageLayout(QPageSize(QSizeF(f.breiteMm, f.hoeheMm), QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(f.randPt, f.randPt, f.randPt, f.randPt), QPageLayout::Point);
}

} // namespace zm
