#pragma once
// The window's PDF page: the core's PDF document (pdf/PdfDokument.h) writes
// the same bytes as the CLI's; the preview compares with its page.

#include "print/Drucklayout.h"

#include <QPageLayout>
#include <QString>

namespace zm {

// kPdfSeite (A4 portrait, 10 pt margins all round) as Qt's page layout, for
// the print preview's comparisons.
QPageLayout PdfSeite();

} // namespace zm
