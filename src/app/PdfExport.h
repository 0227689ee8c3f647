#pragma once
// The window's PDF: the core's PDF document (pdf/PdfDokument.h), the same
// bytes as the CLI's, written through QSaveFile.

#include "print/PrintLayout.h"

#include <QPageLayout>
#include <QString>

#include <functional>
#include <string>

class QIODevice;

namespace zm {

// kPdfSeite (A4 portrait, 10 pt margins all round) as Qt's page layout, for
// the print preview's comparisons.
QPageLayout PdfSeite();

// Writes the PDF of `in` to `ziel`, open for writing. Returns false when
// `weiter` stopped it; what was written then is to be dropped. Raises
// PrinterError like printing.
bool SchreibePdf(QIODevice& ziel, const PrintInput& in, const std::function<void(const std::string&)>& status,
                 const DruckWeiter& weiter = {});

// Writes the PDF into `datei` through QSaveFile: a cancelled or failed export
// leaves no file and an earlier one unchanged. Returns false when cancelled;
// raises zm::Error naming the file when it cannot be written.
bool SpeicherePdf(const QString& datei, const PrintInput& in, const std::function<void(const std::string&)>& status,
                  const DruckWeiter& weiter = {});

} // namespace zm
