#include "app/PrinterService.h"

#include "app/PainterSurface.h"
#include "errors/errors.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

namespace zm {

PrinterService::PrinterService()
    : PrinterService(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName())
{
}

PrinterService::PrinterService(QStringList names, QString defaultName)
    : names_(std::move(names)), default_(std::move(defaultName))
{
}

int PrinterService::currentIndex() const
{
    if (chosen_ >= 0)
        return chosen_;
    return static_cast<int>(names_.indexOf(default_));
}

void PrinterService::setCurrent(int index)
{
    if (index < -1 || index >= names_.size())
        throw PrinterError(PrinterError::Kind::DruckerNichtVerfuegbar);
    chosen_ = index;
}

QString PrinterService::currentPrinterName() const
{
    return chosen_ >= 0 ? names_.at(chosen_) : default_;
}

std::unique_ptr<QPrinter> PrinterService::createPrinter() const
{
    const QString name = currentPrinterName();
    if (name.isEmpty())
        throw PrinterError(PrinterError::Kind::KeinStandardDrucker);
    // A queue removed since start-up would make Qt fall back to PDF output
    // without a file: refuse instead of printing nowhere.
    if (QPrinterInfo::printerInfo(name).isNull())
        throw PrinterError(PrinterError::Kind::DruckerNichtVerfuegbar);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(name);
    if (printer->outputFormat() != QPrinter::NativeFormat || !printer->isValid())
        throw PrinterError(PrinterError::Kind::DruckerNichtVerfuegbar);
    printer->setDocName(QStringLiteral("Mindestnettotabelle"));
    return printer;
}

bool PrinterService::print(const PrintInput& in, const StatusFn& status, const DruckWeiter& weiter) const
{
    auto printer = createPrinter();
    return DruckeAuf(*printer, in, status, weiter);
}

bool DruckeAuf(QPrinter& printer, const PrintInput& in, const StatusFn& status, const DruckWeiter& weiter)
{
    PainterSurface surface(printer);
    return DruckeTabelle(surface, in, status, weiter);
}

} // namespace zm
