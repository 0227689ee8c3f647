// The main window's "Datei" menu: print preview, printing, the table as PDF
// and as CSV, closing.
#include "app/Hauptfenster.h"

#include "app/Anwendung.h"
#include "app/Datei.h"
#include "app/Fortschritt.h"
#include "app/PainterSurface.h"
#include "app/PdfExport.h"
#include "print/TabellenDruck.h"
#include "table/Csv.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QIODevice>
#include <QStandardPaths>
#include <QTimer>

#include <exception>
#include <string>
#include <string_view>

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string str(const QString& s) { return s.toStdString(); }

// Asks where to save, proposing `name` in the folder used last. Empty when
// the user cancels.
QString speichernUnter(QWidget* fenster, QString& ordner, const QString& titel, const QString& name,
                       const QString& filter, const QString& endung)
{
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir()) {
        ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
            ordner = QDir::homePath();
    }
    QFileDialog dialog(fenster, titel, ordner, filter);
    dialog.setObjectName(QStringLiteral("Speichern"));
    // A desktop's own dialog speaks the system's language; Qt's speaks German.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(endung);
    dialog.selectFile(QDir(ordner).filePath(name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString datei = dialog.selectedFiles().constFirst();
    ordner = QFileInfo(datei).absolutePath();
    return datei;
}

// The pages the table has on this printer. A page on which it does not fit
// raises the print's error here, before any dialog opens.
int seitenAuf(QPrinter& printer, const zm::PrintInput& in)
{
    zm::PainterSurface probe(printer);
    probe.setPortrait();
    return zm::BerechneLayout(probe, in).P;
}

// The preview draws on a recording engine, printing from it on the printer's own.
bool istVorschau(QPrinter& p)
{
    const QPaintEngine* engine = p.paintEngine();
    return engine && engine->type() == QPaintEngine::Picture;
}

} // namespace

void TForm1::baueMenueDatei()
{
    QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("MenueDatei"));
    auto eintrag = [&](const char* name, const char* text, auto handler) {
        auto* a = datei->addAction(QString::fromUtf8(text));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, handler] { zm::Behandle([this, handler] { (this->*handler)(); }); });
        return a;
    };
    eintrag("ActDruckvorschau", "Dr&uckvorschau…", &TForm1::DruckvorschauClick);
    eintrag("ActDrucken", "&Drucken…", &TForm1::DruckenClick)->setShortcut(QKeySequence::Print);
    datei->addSeparator();
    ActPdf = eintrag("ActPdf", "Als &PDF speichern…", &TForm1::PdfClick);
    ActCsv = eintrag("ActCsv", "Als &CSV speichern…", &TForm1::CsvClick);
    datei->addSeparator();
    eintrag("ActSchliessen", "&Schließen", &TForm1::BtnCloseClick)->setShortcut(QKeySequence::Quit);
}

zm::PrintInput TForm1::DruckEingabe() const
{
    if (const auto& eingaben = modell_->berechnetMit()) {
        return zm::DruckVon(*eingaben, modell_->zeilen());
    }
    // Before the first computation the grid holds empty rows, titled with
    // what the boxes show.
    zm::PrintInput in;
    const zm::TabellenModell* modell = modell_;
    in.cell = [modell](int row, int col) { return modell->zellText(row, col); };
    in.rowCount = modell->rowCountMitTitel();
    in.jahr = str(ComboJahr->currentText());
    in.rechtskreis = str(ComboRechtskreis->currentText());
    in.prozent = str(ZmVLEdiProz->text());
    in.begrenzungIndex = ComboBegrenzung->ItemIndex();
    in.attribution = kAttribution;
    return in;
}

void TForm1::DruckvorschauClick()
{
    const zm::PrintInput in = DruckEingabe();
    std::unique_ptr<QPrinter> printer = drucker_->createPrinter();
    seitenAuf(*printer, in);

    QPrintPreviewDialog vorschau(printer.get(), this);
    vorschau.setObjectName(QStringLiteral("Druckvorschau"));
    vorschau.setWindowTitle(QStringLiteral("Druckvorschau"));
    // The table prints in portrait only: no orientation the print would not honour.
    for (QAction* a : vorschau.findChildren<QAction*>()) {
        const QString text = a->text();
        if (text == QCoreApplication::translate("QPrintPreviewDialog", "Portrait")
            || text == QCoreApplication::translate("QPrintPreviewDialog", "Landscape"))
            a->setVisible(false);
    }
    std::exception_ptr fehler;
    connect(&vorschau, &QPrintPreviewDialog::paintRequested, &vorschau, [&](QPrinter* p) {
        const bool nurVorschau = istVorschau(*p);
        try {
            zm::Fortschritt fortschritt(&vorschau, nurVorschau ? QStringLiteral("Druckvorschau") : QStringLiteral("Drucken"));
            const auto status = [this, nurVorschau](const std::string& s) {
                if (!nurVorschau)
                    zeigeStatus(qs(s));
            };
            if (!zm::DruckeAuf(*p, in, status, fortschritt.weiter()) && nurVorschau)
                QTimer::singleShot(0, &vorschau, &QDialog::reject);
        } catch (...) {
            // Errors must not cross Qt's signal; the preview closes and shows it.
            if (!nurVorschau)
                zeigeStatus(QString::fromUtf8(kAttribution));
            fehler = std::current_exception();
            QTimer::singleShot(0, &vorschau, &QDialog::reject);
        }
    });
    vorschau.exec();
    if (fehler)
        std::rethrow_exception(fehler);
}

void TForm1::DruckenClick()
{
    const zm::PrintInput in = DruckEingabe();
    std::unique_ptr<QPrinter> printer = drucker_->createPrinter();
    const int seiten = seitenAuf(*printer, in);

    QPrintDialog dialog(printer.get(), this);
    dialog.setObjectName(QStringLiteral("Druckdialog"));
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    // A range of pages, copies and a file; no selection or current page, which
    // a table of rows does not have.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                      | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, seiten);
    if (dialog.exec() != QDialog::Accepted)
        return;
    drucke(*printer, in);
}

void TForm1::PdfClick()
{
    // An export holds a computed table, never the empty start-up rows.
    if (!modell_->berechnetMit())
        return;
    const zm::PrintInput in = DruckEingabe();
    const zm::Eingaben& eingaben = *modell_->berechnetMit();
    const QString datei = speichernUnter(this, exportOrdner_, QStringLiteral("Als PDF speichern"),
                                         qs(zm::Dateiname(eingaben, "pdf")), QStringLiteral("PDF-Dokumente (*.pdf)"),
                                         QStringLiteral("pdf"));
    if (datei.isEmpty())
        return;
    zm::Fortschritt fortschritt(this, QStringLiteral("Als PDF speichern"));
    zm::SpeicherePdf(datei, in, [](const std::string&) {}, fortschritt.weiter());
}

void TForm1::CsvClick()
{
    if (!modell_->berechnetMit())
        return;
    const zm::Eingaben& eingaben = *modell_->berechnetMit();
    const QString datei = speichernUnter(this, exportOrdner_, QStringLiteral("Als CSV speichern"),
                                         qs(zm::Dateiname(eingaben, "csv")),
                                         QStringLiteral("CSV-Dateien (*.csv)"), QStringLiteral("csv"));
    if (datei.isEmpty())
        return;
    const std::vector<zm::Zeile>& zeilen = modell_->zeilen();
    zm::SpeichereDatei(datei, [&](QIODevice& f) {
        zm::SchreibeCsv(zeilen, [&](std::string_view stueck) { f.write(stueck.data(), qint64(stueck.size())); });
        return true;
    });
}
