#pragma once
// The installed printers (CUPS queues through Qt's print support), the current
// one, and printing the grid on it.

#include "print/Drucklayout.h"

#include <QPrinter>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

namespace zm {

using StatusFn = std::function<void(const std::string&)>;

class PrinterService {
public:
    // The printers and the default printer the system has now.
    PrinterService();
    // A fixed set, for tests; an empty default means the system has none.
    PrinterService(QStringList names, QString defaultName);
    virtual ~PrinterService() = default;

    const QStringList& printerNames() const { return names_; }
    const QString& defaultPrinterName() const { return default_; }

    // Index of the current printer in printerNames(): the chosen one, else the
    // default printer's; −1 when neither exists.
    int currentIndex() const;
    // −1 makes the default printer current again. Other indices outside the
    // list raise PrinterError.
    void setCurrent(int index);
    // Name of the current printer; empty without one.
    QString currentPrinterName() const;

    // A printer object on the current printer. Raises PrinterError when there
    // is no printer, or the chosen one is no longer installed. Tests put a
    // PDF file in its place.
    virtual std::unique_ptr<QPrinter> createPrinter() const;

    // Prints the grid on the current printer. False when `weiter` stopped it:
    // the job is then aborted and nothing prints.
    bool print(const Druckvorlage& in, const StatusFn& status, const DruckWeiter& weiter = {}) const;

private:
    QStringList names_;
    QString default_;
    int chosen_ = -1;
};

// Prints the grid on a printer object already set up (a queue, a PDF file or
// a print preview), only the page range set on it. False when `weiter`
// stopped it and the job was aborted.
bool DruckeAuf(QPrinter& printer, const Druckvorlage& in, const StatusFn& status, const DruckWeiter& weiter = {});

// Any print (the monthly list's) on a printer set up so, the same way: a
// queue gets only a complete job. `druck` draws it and says whether it ran
// to its end.
using Druckauftrag = std::function<bool(Zeichenflaeche&)>;
bool DruckeAuf(QPrinter& printer, const Druckauftrag& druck);

} // namespace zm
