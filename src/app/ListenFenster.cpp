#include "app/ListenFenster.h"

#include "anwendung/ListenDruck.h"
#include "anwendung/ListenText.h"
#include "app/Anwendung.h"
#include "app/Dateidialog.h"
#include "app/Fortschritt.h"
#include "app/Handbuch.h"
#include "app/Hauptfenster.h"
#include "app/NachweisDialog.h"
#include "app/PrinterService.h"
#include "app/Sanduhr.h"
#include "datei/Datei.h"
#include "table/Meldungen.h"

#include <QAction>
#include <QPrintDialog>
#include <QPrinter>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QPushButton* knopf(QWidget* parent, const char* name, const char* text, const char* beschreibung,
                   QStyle::StandardPixmap bild)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(b->style()->standardIcon(bild, nullptr, b));
    b->setToolTip(QString::fromUtf8(beschreibung));
    b->setAccessibleDescription(QString::fromUtf8(beschreibung));
    // Enter in the list opens a breakdown; no button takes it over.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TListenFenster::TListenFenster(std::string inhalt, zm::ListenAnsicht liste, zm::Eingaben vorgaben,
                               const QString& quelle, const zm::PrinterService& drucker, QWidget* parent)
    : QDialog(parent),
      inhalt_(std::move(inhalt)),
      vorgaben_(std::move(vorgaben)),
      quelle_(quelle),
      ordner_(quelle.isEmpty() ? QString() : QFileInfo(quelle).absolutePath()),
      drucker_(drucker),
      modell_(new zm::ListenModell(std::move(liste), this)),
      bilanz_(qs(zm::MeldungListe(modell_->liste())))
{
    setObjectName(QStringLiteral("ListenFenster"));
    zm::HandbuchAktion(this); // F1: the handbook at this dialog's section
    const QString name = quelle.isEmpty() ? QStringLiteral("eingefügt") : QFileInfo(quelle).fileName();
    setWindowTitle(QStringLiteral("Monatsliste – %1").arg(name));
    setAccessibleName(windowTitle());
    setAccessibleDescription(QStringLiteral("Die Liste mit Mindestnettobetrag und Aufstockung jeder Person"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // In the window's font, like every control of the window.
    if (parent)
        setFont(parent->font());

    TabListe = new QTableView(this);
    TabListe->setObjectName(QStringLiteral("TabListe"));
    TabListe->setAccessibleName(QStringLiteral("Liste mit Ergebnissen"));
    TabListe->setAccessibleDescription(
        QStringLiteral("Jede Zeile eine Person, betitelt mit ihrer Zeilennummer in der Datei. Fehlerhafte Zeilen "
                       "sind mit ⚠ markiert und rot hinterlegt, korrigierte mit ✎ und gelb. Die Eingabetaste "
                       "zeigt den Berechnungsnachweis."));
    TabListe->setModel(modell_);
    TabListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TabListe->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TabListe->setSelectionBehavior(QAbstractItemView::SelectItems);
    TabListe->setWordWrap(false);
    TabListe->setTabKeyNavigation(false);
    TabListe->horizontalHeader()->setResizeContentsPrecision(200);
    TabListe->resizeColumnsToContents();
    for (int c = 0; c < modell_->columnCount(); ++c)
        TabListe->setColumnWidth(c, std::min(TabListe->columnWidth(c), 260));
    TabListe->horizontalHeader()->setStretchLastSection(true);
    TabListe->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    TabListe->verticalHeader()->setDefaultSectionSize(TabListe->fontMetrics().height() + 8);
    if (modell_->rowCount() > 0)
        TabListe->setCurrentIndex(modell_->index(0, 0));

    LabHinweis = new QLabel(this);
    LabHinweis->setObjectName(QStringLiteral("LabHinweis"));
    LabHinweis->setAccessibleName(QStringLiteral("Hinweis zur Zeile"));
    LabHinweis->setWordWrap(true);
    LabHinweis->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    LabHinweis->setFocusPolicy(Qt::NoFocus);

    BtnCsv = knopf(this, "BtnCsv", "Als &CSV speichern…", "Das Ergebnis der Liste als CSV-Datei speichern",
                   QStyle::SP_DialogSaveButton);
    BtnPdf = knopf(this, "BtnPdf", "Als &PDF speichern…", "Die Liste mit ihren Ergebnissen als PDF speichern",
                   QStyle::SP_FileIcon);
    BtnDrucken = knopf(this, "BtnDrucken", "&Drucken…", "Die Liste mit ihren Ergebnissen drucken",
                       QStyle::SP_FileDialogDetailedView);
    BtnKopieren = knopf(this, "BtnKopieren", "&Kopieren", "Die markierten Zellen in die Zwischenablage kopieren",
                        QStyle::SP_FileDialogContentsView);
    BtnNachweis
        = knopf(this, "BtnNachweis", "&Berechnungsnachweis…",
                "Wie der Mindestnettobetrag der gewählten Person berechnet ist", QStyle::SP_MessageBoxInformation);
    BtnSchliessen = knopf(this, "BtnSchliessen", "&Schließen", "Die Liste schließen", QStyle::SP_DialogCloseButton);

    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {BtnCsv, BtnPdf, BtnDrucken, BtnKopieren, BtnNachweis})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BtnSchliessen);

    Status = new QStatusBar(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setSizeGripEnabled(false);
    Status->showMessage(bilanz_);
    // A message that has had its time gives the line back to the counts.
    connect(Status, &QStatusBar::messageChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            Status->showMessage(bilanz_);
    });

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(6, 6, 6, 0);
    spalte->addWidget(TabListe, 1);
    spalte->addWidget(LabHinweis);
    spalte->addLayout(knoepfe);
    spalte->addWidget(Status);

    // The shortcuts of the main window's commands.
    auto* kopieren = new QAction(this);
    kopieren->setShortcut(QKeySequence::Copy);
    addAction(kopieren);
    connect(kopieren, &QAction::triggered, this, [this] { zm::Behandle([this] { KopierenClick(); }); });
    auto* drucken = new QAction(this);
    drucken->setShortcut(QKeySequence::Print);
    addAction(drucken);
    connect(drucken, &QAction::triggered, BtnDrucken, &QPushButton::click);

    connect(BtnCsv, &QPushButton::clicked, this, [this] { zm::Behandle([this] { CsvClick(); }); });
    connect(BtnPdf, &QPushButton::clicked, this, [this] { zm::Behandle([this] { PdfClick(); }); });
    connect(BtnDrucken, &QPushButton::clicked, this, [this] { zm::Behandle([this] { DruckenClick(); }); });
    connect(BtnKopieren, &QPushButton::clicked, this, [this] { zm::Behandle([this] { KopierenClick(); }); });
    connect(BtnNachweis, &QPushButton::clicked, this, [this] { zm::Behandle([this] { NachweisClick(); }); });
    connect(BtnSchliessen, &QPushButton::clicked, this, &QDialog::accept);
    // Enter or a double-click on a line.
    connect(TabListe, &QAbstractItemView::activated, this, [this] { zm::Behandle([this] { NachweisClick(); }); });
    connect(TabListe->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { zeigeHinweis(); });
    connect(TabListe->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { BtnKopieren->setEnabled(TabListe->selectionModel()->hasSelection()); });
    BtnKopieren->setEnabled(false);

    setTabOrder(TabListe, BtnCsv);
    setTabOrder(BtnCsv, BtnPdf);
    setTabOrder(BtnPdf, BtnDrucken);
    setTabOrder(BtnDrucken, BtnKopieren);
    setTabOrder(BtnKopieren, BtnNachweis);
    setTabOrder(BtnNachweis, BtnSchliessen);
    TabListe->setFocus();
    zeigeHinweis();
    passeAnBildschirm();
}

void TListenFenster::passeAnBildschirm()
{
    // Wide enough for the columns where the screen allows, the rest scrolls.
    int breite = TabListe->verticalHeader()->sizeHint().width() + 2 * TabListe->frameWidth() + 40;
    for (int c = 0; c < modell_->columnCount(); ++c)
        breite += TabListe->columnWidth(c);
    QSize groesse(std::max(breite, sizeHint().width()), 460);
    if (const QScreen* s = screen()) {
        const QSize frei = s->availableGeometry().size() - (frameGeometry().size() - geometry().size());
        groesse = groesse.boundedTo(frei);
    }
    resize(groesse.expandedTo(minimumSizeHint()));
}

void TListenFenster::keyPressEvent(QKeyEvent* e)
{
    // Enter in the list has opened a breakdown already. QDialog would press
    // the default button of any dialog below it, the breakdown's
    // "Schließen" included, and close it at once.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TListenFenster::zeigeHinweis()
{
    const QModelIndex i = TabListe->currentIndex();
    LabHinweis->setText(i.isValid() ? qs(zm::ListenHinweis(modell_->liste().zeilen[static_cast<std::size_t>(i.row())]))
                                    : QString());
}

void TListenFenster::Melde(const QString& text)
{
    // The same message once more is news as well: shown and announced anew.
    if (Status->currentMessage() == text)
        Status->clearMessage();
    Status->showMessage(text, TForm1::kMeldungMs);
}

void TListenFenster::CsvClick()
{
    const QString datei = zm::SpeichernUnter(this, ordner_, QStringLiteral("Als CSV speichern"),
                                             qs(zm::ListenDateiname(quelle_.toStdString(), "csv")),
                                             QStringLiteral("CSV-Dateien (*.csv)"), QStringLiteral("csv"));
    if (datei.isEmpty())
        return;
    if (zm::SpeichereDatei(datei.toStdString(), [this](const zm::Schreibe& schreibe) {
            schreibe(zm::ListenErgebnis(inhalt_, vorgaben_));
            return true;
        }))
        Melde(qs(zm::MeldungGespeichert(QFileInfo(datei).fileName().toStdString())));
}

void TListenFenster::PdfClick()
{
    const QString datei = zm::SpeichernUnter(this, ordner_, QStringLiteral("Als PDF speichern"),
                                             qs(zm::ListenDateiname(quelle_.toStdString(), "pdf")),
                                             QStringLiteral("PDF-Dokumente (*.pdf)"), QStringLiteral("pdf"));
    if (datei.isEmpty())
        return;
    zm::Fortschritt fortschritt(this, QStringLiteral("Als PDF speichern"));
    if (zm::pdf::SpeichereListenPdf(
            datei.toStdString(), modell_->liste(), vorgaben_, [](const std::string&) {}, fortschritt.weiter()))
        Melde(qs(zm::MeldungGespeichert(QFileInfo(datei).fileName().toStdString())));
}

void TListenFenster::DruckenClick()
{
    std::unique_ptr<QPrinter> printer = drucker_.createPrinter();
    printer->setDocName(windowTitle());
    QPrintDialog dialog(printer.get(), this);
    dialog.setObjectName(QStringLiteral("Druckdialog"));
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies
                      | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const zm::Sanduhr warten;
    zm::Fortschritt fortschritt(this, QStringLiteral("Drucken"));
    zm::DruckeAuf(*printer, [&](zm::Zeichenflaeche& surface) {
        return zm::DruckeListe(
            surface, modell_->liste(), vorgaben_, [this](const std::string& s) { Melde(qs(s)); }, fortschritt.weiter());
    });
}

void TListenFenster::KopierenClick()
{
    std::vector<zm::ListenBereich> bereiche;
    for (const QItemSelectionRange& r : TabListe->selectionModel()->selection())
        bereiche.push_back({static_cast<std::size_t>(r.top()), static_cast<std::size_t>(r.bottom()),
                            static_cast<std::size_t>(r.left()), static_cast<std::size_t>(r.right())});
    const zm::ListenKopie kopie = zm::ListenAuswahlText(modell_->liste(), bereiche);
    if (kopie.zellen == 0)
        return;
    QGuiApplication::clipboard()->setText(qs(kopie.text));
    Melde(qs(zm::MeldungKopiert(kopie.zellen)));
}

void TListenFenster::NachweisClick()
{
    const QModelIndex i = TabListe->currentIndex();
    if (!i.isValid())
        return;
    const zm::ListenZeile& zeile = modell_->liste().zeilen[static_cast<std::size_t>(i.row())];
    if (!zeile.fehler.empty()) {
        Melde(qs(zm::ListenHinweis(zeile)));
        return;
    }
    auto* dialog = new TNachweisDialog(zm::ErklaereZeile(zeile), drucker_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
