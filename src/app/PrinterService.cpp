#include "app/PrinterService.h"

#include "app/PainterFlaeche.h"
#include "errors/errors.h"

#include <QDir>
#include <QPaintEngine>
#include <QPrinter>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <utility>
#include <vector>

namespace zm {

PrinterService::PrinterService()
    : PrinterService(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName())
{}

PrinterService::PrinterService(QStringList names, QString defaultName)
    : names_(std::move(names)), default_(std::move(defaultName))
{}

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

QString PrinterService::currentPrinterName() const { return chosen_ >= 0 ? names_.at(chosen_) : default_; }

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

bool PrinterService::print(const Druckvorlage& in, const StatusFn& status, const DruckWeiter& weiter) const
{
    auto printer = createPrinter();
    return DruckeAuf(*printer, in, status, weiter);
}

namespace {

// The print preview draws on a recording engine of its own.
bool istVorschau(QPrinter& printer)
{
    const QPaintEngine* engine = printer.paintEngine();
    return engine && engine->type() == QPaintEngine::Picture;
}

// Hands a finished job to CUPS with the options Qt gives its own jobs.
void AnSpooler(const QPrinter& printer, const QString& datei)
{
    std::vector<std::pair<QByteArray, QByteArray>> optionen;
    optionen.emplace_back("media", printer.pageLayout().pageSize().key().toLocal8Bit());
    if (printer.copyCount() > 1) {
        optionen.emplace_back("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            optionen.emplace_back("Collate", "True");
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexAuto:
    case QPrinter::DuplexLongSide: optionen.emplace_back("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: optionen.emplace_back("sides", "two-sided-short-edge"); break;
    case QPrinter::DuplexNone: optionen.emplace_back("sides", "one-sided"); break;
    }
    // The job options of Qt's print dialog (its "Seiten" field, page set,
    // pages per sheet…), kept as name/value pairs under this key of its CUPS
    // engine.
    constexpr auto kCupsOptionen = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    const QStringList dialog
        = printer.printEngine() ? printer.printEngine()->property(kCupsOptionen).toStringList() : QStringList();
    for (qsizetype i = 0; i + 1 < dialog.size(); i += 2)
        optionen.emplace_back(dialog[i].toUtf8(), dialog[i + 1].toUtf8());
    std::vector<cups_option_t> cups;
    for (auto& [name, wert] : optionen)
        cups.push_back({name.data(), wert.data()});
    // CUPS knows the queue without the instance part of "Queue/Instance".
    const QByteArray queue = printer.printerName().section(QChar('/'), 0, 0).toLocal8Bit();
    const QByteArray titel = printer.docName().toLocal8Bit();
    if (cupsPrintFile(queue.constData(), QFile::encodeName(datei).constData(), titel.constData(),
                      static_cast<int>(cups.size()), cups.data())
        == 0)
        throw PrinterError(PrinterError::Kind::AuftragFehlgeschlagen);
}

// Qt hands a CUPS job to the spooler when the painter ends, after a cancel as
// well (its abort does nothing there). So the pages go into a spool file of
// ours, and only a complete job reaches the queue.
bool DruckeUeberSpoolDatei(QPrinter& printer, const Druckauftrag& druck)
{
    // Any ending but ".pdf" keeps the printer's own engine and page layout.
    QTemporaryFile spool(QDir::temp().filePath(QStringLiteral("mindestnetto-XXXXXX.druck")));
    if (!spool.open())
        throw PrinterError(PrinterError::Kind::AuftragFehlgeschlagen);
    spool.close();
    printer.setOutputFileName(spool.fileName());
    struct Zurueck {
        QPrinter& p;
        ~Zurueck() { p.setOutputFileName({}); }
    } zurueck{printer};

    bool fertig = false;
    {
        PainterFlaeche surface(printer);
        fertig = druck(surface);
    }
    if (fertig)
        AnSpooler(printer, spool.fileName());
    return fertig;
}

} // namespace

bool DruckeAuf(QPrinter& printer, const Druckvorlage& eingabe, const StatusFn& status, const DruckWeiter& weiter)
{
    // The pages a print dialog chose; Qt leaves skipping the others to us.
    Druckvorlage in = eingabe;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        in.ersteSeite = printer.fromPage();
        in.letzteSeite = printer.toPage();
    }
    return DruckeAuf(printer, [&](Zeichenflaeche& surface) { return DruckeTabelle(surface, in, status, weiter); });
}

bool DruckeAuf(QPrinter& printer, const Druckauftrag& druck)
{
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty() && !istVorschau(printer))
        return DruckeUeberSpoolDatei(printer, druck);
    PainterFlaeche surface(printer);
    return druck(surface);
}

} // namespace zm
