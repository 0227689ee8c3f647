// The main window's "Datei" menu: print preview, printing, the table as PDF
// and as CSV, closing.
#include "app/Hauptfenster.h"

#include "anwendung/Eingabefelder.h"
#include "app/Anwendung.h"
#include "app/Dateidialog.h"
#include "app/Fortschritt.h"
#include "app/PainterFlaeche.h"
#include "app/PdfExport.h"
#include "datei/Datei.h"
#include "pdf/PdfDokument.h"
#include "print/TabellenDruck.h"
#include "table/Csv.h"
#include "table/Meldungen.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QIODevice>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The preview's pages are freed when it closes, but they are hundreds of MB in
// small blocks, which glibc keeps mapped for the process: give them back once
// the dialog and its printer are gone.
struct SpeicherZurueck {
    SpeicherZurueck() = default;
    SpeicherZurueck(const SpeicherZurueck&) = delete;
    SpeicherZurueck& operator=(const SpeicherZurueck&) = delete;
    ~SpeicherZurueck()
    {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    }
};

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string str(const QString& s) { return s.toStdString(); }

// The pages the table has on this printer. A page on which it does not fit
// raises the print's error here, before any dialog opens.
int seitenAuf(QPrinter& printer, const zm::Druckvorlage& in)
{
    zm::PainterFlaeche probe(printer);
    probe.setzeAusrichtung(zm::Ausrichtung::Hoch);
    return zm::BerechneLayout(probe, in).P;
}

// The preview draws on a recording engine, printing from it on the printer's own.
bool istVorschau(QPrinter& p)
{
    const QPaintEngine* engine = p.paintEngine();
    return engine && engine->type() == QPaintEngine::Picture;
}

// Qt writes the preview's zoom in the C format ("51.2%") and reads back only
// that format. The box shows and takes it German ("51,2 %"): its items and
// every text Qt writes are rewritten, and a typed or chosen zoom is read here.
void zoomDeutsch(QPrintPreviewDialog& vorschau)
{
    auto* box = vorschau.findChild<QComboBox*>();
    auto* bild = vorschau.findChild<QPrintPreviewWidget*>();
    if (!box || !box->lineEdit() || !bild)
        return;
    QLineEdit* feld = box->lineEdit();
    QObject::disconnect(box, nullptr, &vorschau, nullptr);
    QObject::disconnect(feld, nullptr, &vorschau, nullptr);

    const QLocale de(QLocale::German, QLocale::Germany);
    static const QRegularExpression cFormat(QStringLiteral("^(\\d+(?:\\.\\d+)?)%$"));
    auto deutsch = [de](const QString& text) {
        const QRegularExpressionMatch m = cFormat.match(text);
        return m.hasMatch() ? de.toString(m.captured(1).toDouble(), 'g', 6) + QStringLiteral(" %") : text;
    };
    for (int i = 0; i < box->count(); ++i)
        box->setItemText(i, deutsch(box->itemText(i)));
    feld->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\s*\\d{0,4}(,\\d?)?\\s*%?\\s*")), feld));
    QObject::connect(feld, &QLineEdit::textChanged, feld, [feld, deutsch](const QString& text) {
        const QString neu = deutsch(text);
        if (neu != text)
            feld->setText(neu);
    });
    feld->setText(deutsch(feld->text()));

    // A zoom typed or chosen; what is no zoom puts the current one back.
    auto uebernehmen = [&vorschau, feld, bild, de] {
        QString text = feld->text();
        text.remove(QLatin1Char('%'));
        bool ok = false;
        const double prozent = de.toDouble(text.trimmed(), &ok);
        if (ok && prozent > 0) {
            bild->setZoomFactor(std::clamp(prozent, 1.0, 1000.0) / 100.0);
            // A zoom of one's own: neither fit is chosen any longer.
            for (QAction* a : vorschau.findChildren<QAction*>()) {
                if (a->objectName() == QLatin1String("fitWidthAction")
                    || a->objectName() == QLatin1String("fitPageAction")) {
                    if (QActionGroup* g = a->actionGroup())
                        g->setExclusive(false);
                    a->setChecked(false);
                }
            }
        }
        feld->setText(de.toString(bild->zoomFactor() * 100, 'f', 1) + QStringLiteral(" %"));
    };
    QObject::connect(feld, &QLineEdit::editingFinished, feld, [feld, uebernehmen] {
        if (feld->isModified())
            uebernehmen();
    });
    QObject::connect(box, &QComboBox::activated, box, uebernehmen);
}

} // namespace

void TForm1::baueMenueDatei()
{
    QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("MenueDatei"));
    auto eintrag = [&](const char* name, const char* text, auto handler) {
        auto* a = datei->addAction(QString::fromUtf8(text));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this,
                [this, handler] { zm::Behandle([this, handler] { (this->*handler)(); }); });
        return a;
    };
    ActListe = eintrag("ActListe", "&Liste berechnen…", &TForm1::ListeClick);
    datei->addSeparator();
    eintrag("ActDruckvorschau", "Dr&uckvorschau…", &TForm1::DruckvorschauClick);
    eintrag("ActDrucken", "&Drucken…", &TForm1::DruckenClick)->setShortcut(QKeySequence::Print);
    datei->addSeparator();
    ActPdf = eintrag("ActPdf", "Als &PDF speichern…", &TForm1::PdfClick);
    ActCsv = eintrag("ActCsv", "Als &CSV speichern…", &TForm1::CsvClick);
    datei->addSeparator();
    eintrag("ActSchliessen", "&Schließen", &TForm1::BtnCloseClick)->setShortcut(QKeySequence::Quit);
}

zm::Druckvorlage TForm1::DruckEingabe() const
{
    if (const auto& eingaben = modell_->berechnetMit()) {
        return zm::DruckVon(*eingaben, modell_->zeilen());
    }
    // Before the first computation the grid's empty rows, titled with what
    // the boxes show.
    zm::Eingaben boxen;
    boxen.jahr = str(ComboJahr->currentText());
    boxen.rechtskreis = str(ComboRechtskreis->currentText());
    boxen.prozent = str(ZmVLEdiProz->text());
    return zm::LeereTabelle(boxen, ComboBegrenzung->ItemIndex());
}

void TForm1::DruckvorschauClick()
{
    // First in, last out: after the dialog and the printer.
    const SpeicherZurueck zurueck;
    const zm::Druckvorlage in = DruckEingabe();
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
    zoomDeutsch(vorschau);
    std::exception_ptr fehler;
    connect(&vorschau, &QPrintPreviewDialog::paintRequested, &vorschau, [&](QPrinter* p) {
        const bool nurVorschau = istVorschau(*p);
        try {
            zm::Fortschritt fortschritt(&vorschau,
                                        nurVorschau ? QStringLiteral("Druckvorschau") : QStringLiteral("Drucken"));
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
    const zm::Druckvorlage in = DruckEingabe();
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
    const zm::Druckvorlage in = DruckEingabe();
    const zm::Eingaben& eingaben = *modell_->berechnetMit();
    const QString datei = zm::SpeichernUnter(this, exportOrdner_, QStringLiteral("Als PDF speichern"),
                                             qs(zm::Dateiname(eingaben, "pdf")),
                                             QStringLiteral("PDF-Dokumente (*.pdf)"), QStringLiteral("pdf"));
    if (datei.isEmpty())
        return;
    zm::Fortschritt fortschritt(this, QStringLiteral("Als PDF speichern"));
    if (zm::pdf::SpeicherePdf(
            datei.toStdString(), in, [](const std::string&) {}, fortschritt.weiter()))
        meldeGespeichert(datei);
}

void TForm1::CsvClick()
{
    if (!modell_->berechnetMit())
        return;
    const zm::Eingaben& eingaben = *modell_->berechnetMit();
    const QString datei = zm::SpeichernUnter(this, exportOrdner_, QStringLiteral("Als CSV speichern"),
                                             qs(zm::Dateiname(eingaben, "csv")), QStringLiteral("CSV-Dateien (*.csv)"),
                                             QStringLiteral("csv"));
    if (datei.isEmpty())
        return;
    const std::vector<zm::Zeile>& zeilen = modell_->zeilen();
    if (zm::SpeichereDatei(datei.toStdString(), [&](const zm::Schreibe& schreibe) {
            zm::SchreibeCsv(zeilen, schreibe);
            return true;
        }))
        meldeGespeichert(datei);
}

void TForm1::meldeGespeichert(const QString& datei)
{
    Melde(qs(zm::MeldungGespeichert(str(QFileInfo(datei).fileName()))));
}
