// The "Datei" menu driven as a user would: the menu bar, the entries, the
// shortcuts, the file dialog, the preview and the progress dialog.
#include "fenster_fixture.h"

#include "support/dateifaelle.h"

#include "druck_hilfen.h"

#include "app/PainterFlaeche.h"
#include "app/PdfExport.h"
#include "app/StringGrid.h"
#include "errors/errors.h"
#include "print/ProtokollFlaeche.h"
#include "print/Seitenformat.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gmock/gmock.h>

#include <sys/resource.h>
#include <csignal>
#include <functional>

namespace {

class DateiMenue : public Fenster {
protected:
    std::unique_ptr<zm::PrinterService> drucker() override { return std::make_unique<PdfDrucker>(gedruckt()); }

    void TearDown() override
    {
        waechter_.clear();
        Fenster::TearDown();
    }

    QString gedruckt() const { return ablage_.filePath("gedruckt.pdf"); }
    QString pfad(const QString& name) const { return ablage_.filePath(name); }

    // Runs `tun` once on the first visible window of type T, while whatever
    // opened it waits for it.
    template <class T> void beimDialog(std::function<void(T*)> tun)
    {
        auto w = std::make_unique<QTimer>();
        QTimer* t = w.get();
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [t, tun] {
            for (QWidget* fenster : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<T*>(fenster); d && d->isVisible()) {
                    t->stop();
                    tun(d);
                    return;
                }
        });
        t->start();
        waechter_.push_back(std::move(w));
    }

    // The file dialog: remembers the proposed name, enters `datei` and saves;
    // a question whether to replace a file is answered yes.
    void speichernAls(const QString& datei, QString* vorschlag = nullptr)
    {
        beimDialog<QFileDialog>([datei, vorschlag](QFileDialog* d) {
            auto* feld = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(feld, nullptr);
            if (vorschlag)
                *vorschlag = feld->text();
            feld->setText(datei);
            QTest::keyClick(feld, Qt::Key_Return);
        });
        beimDialog<QMessageBox>([](QMessageBox* box) {
            if (QAbstractButton* ja = box->button(QMessageBox::Yes))
                QTest::mouseClick(ja, Qt::LeftButton);
        });
    }

    // Presses "Abbrechen" as soon as the progress dialog shows.
    void abbrechenSobaldSichtbar(bool* gesehen)
    {
        beimDialog<QProgressDialog>([gesehen](QProgressDialog* d) {
            *gesehen = true;
            auto* knopf = d->findChild<QPushButton*>();
            ASSERT_NE(knopf, nullptr);
            EXPECT_EQ(knopf->text(), "Abbrechen");
            QTest::mouseClick(knopf, Qt::LeftButton);
        });
    }

    // Opens "Datei" in the menu bar with the mouse and clicks the entry.
    void menue(const char* aktion)
    {
        QMenuBar* leiste = form->menuBar();
        auto* datei = form->findChild<QMenu*>(QStringLiteral("MenueDatei"));
        auto* eintrag = form->findChild<QAction*>(QLatin1String(aktion));
        ASSERT_NE(datei, nullptr);
        ASSERT_NE(eintrag, nullptr) << aktion;
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->actionGeometry(datei->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(datei));
        QTest::mouseClick(datei, Qt::LeftButton, {}, datei->actionGeometry(eintrag).center());
    }

    // In the print dialog: print into the file gedruckt(), as the dialog
    // otherwise offers the system's printers first.
    void inDieDatei(QPrintDialog* p)
    {
        auto* drucker = p->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* datei = p->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_TRUE(drucker && datei);
        drucker->setCurrentIndex(drucker->count() - 1);
        datei->setText(gedruckt());
    }

    // "Druckvorschau…": the number of pages the preview shows.
    int vorschauSeiten()
    {
        int seiten = -1;
        beimDialog<QPrintPreviewDialog>([&seiten](QPrintPreviewDialog* d) {
            auto* vorschau = d->findChild<QPrintPreviewWidget*>();
            ASSERT_NE(vorschau, nullptr);
            seiten = vorschau->pageCount();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        menue("ActDruckvorschau");
        return seiten;
    }

    void bereich(const QString& von, const QString& bis)
    {
        eingeben(form->ZmVEdiVon, von);
        eingeben(form->ZmVEdiBis, bis);
    }

    static QByteArray inhalt(const QString& datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QByteArray cli(const QStringList& argumente)
    {
        const auto l = zm::testing_support::fuehreAus(MN_CLI, argumente, true);
        return l.code == 0 ? l.aus : QByteArray();
    }

    QTemporaryDir ablage_;

protected:
    std::vector<std::unique_ptr<QTimer>> waechter_;
};

TEST_F(DateiMenue, CarriesItsEntriesInOrderWithTheStandardShortcuts)
{
    auto* datei = form->findChild<QMenu*>(QStringLiteral("MenueDatei"));
    ASSERT_NE(datei, nullptr);
    EXPECT_EQ(form->menuBar()->actions().value(0), datei->menuAction());
    EXPECT_EQ(datei->title().remove('&'), "Datei");
    QStringList texte;
    for (QAction* a : datei->actions())
        if (!a->isSeparator())
            texte << a->objectName() + "=" + a->text().remove('&');
    EXPECT_EQ(texte,
              (QStringList{"ActListe=Liste berechnen…", "ActDruckvorschau=Druckvorschau…", "ActDrucken=Drucken…",
                           "ActPdf=Als PDF speichern…", "ActCsv=Als CSV speichern…", "ActSchliessen=Schließen"}));
    EXPECT_EQ(form->findChild<QAction*>("ActDrucken")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

TEST_F(DateiMenue, PreviewShowsAsManyPagesAsDruckenPrints)
{
    berechnen();
    const int vorschau = vorschauSeiten();
    auto printer = form->Drucker().createPrinter();
    const zm::Drucklayout l = layoutAuf(*printer, form->DruckEingabe());
    EXPECT_EQ(vorschau, l.P);
    ASSERT_GT(vorschau, 1);
    EXPECT_FALSE(QFile::exists(gedruckt())) << "the preview printed";

    QTest::mouseClick(form->BtnDrucken, Qt::LeftButton);
    EXPECT_EQ(pdfSeiten(gedruckt()).size(), vorschau);
}

TEST_F(DateiMenue, CtrlPAndTheMenuEntryOpenThePrintDialogAndThenPrintLikeTheButton)
{
    berechnen();
    // The button prints at once, without a dialog.
    QTest::mouseClick(form->BtnDrucken, Qt::LeftButton);
    const QList<QStringList> perKnopf = pdfSeiten(gedruckt());
    ASSERT_GT(perKnopf.size(), 1);
    QFile::remove(gedruckt());

    const std::function<void()> wege[]
        = {[this] { QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier); }, [this] { menue("ActDrucken"); }};
    for (const auto& weg : wege) {
        QString titel;
        beimDialog<QPrintDialog>([this, &titel](QPrintDialog* p) {
            titel = p->windowTitle();
            inDieDatei(p);
            p->accept();
        });
        // The closed progress dialog gives the activation back, as a desktop's
        // window manager does; a slow machine (qemu) may not have done it yet.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); }));
        weg();
        EXPECT_EQ(titel, "Drucken");
        EXPECT_EQ(pdfSeiten(gedruckt()), perKnopf);
        QFile::remove(gedruckt());
    }

    // "Abbrechen" in the dialog prints nothing.
    beimDialog<QPrintDialog>([](QPrintDialog* p) { p->reject(); });
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(QFile::exists(gedruckt()));
    EXPECT_EQ(form->Status->currentMessage(), QString::fromUtf8(TForm1::kAttribution));
}

TEST_F(DateiMenue, ThePrintDialogsPageRangePrintsThosePagesUnderTheirNumbers)
{
    berechnen();
    const int P = vorschauSeiten();
    ASSERT_GE(P, 3);
    int hoechste = -1;
    beimDialog<QPrintDialog>([this, &hoechste](QPrintDialog* p) {
        inDieDatei(p);
        auto* bereich = p->findChild<QRadioButton*>(QStringLiteral("printRange"));
        auto* von = p->findChild<QSpinBox*>(QStringLiteral("from"));
        auto* bis = p->findChild<QSpinBox*>(QStringLiteral("to"));
        ASSERT_TRUE(bereich && von && bis);
        hoechste = bis->maximum();
        QTest::mouseClick(bereich, Qt::LeftButton);
        bis->setValue(3);
        von->setValue(2);
        p->accept();
    });
    menue("ActDrucken");
    EXPECT_EQ(hoechste, P);
    const QList<QStringList> seiten = pdfSeiten(gedruckt());
    ASSERT_EQ(seiten.size(), 2);
    EXPECT_EQ(seiten[0].back(), fusszeile(2, P));
    EXPECT_EQ(seiten[1].back(), fusszeile(3, P));
}

TEST_F(DateiMenue, PrintingFromThePreviewPrintsThePreviewedPages)
{
    berechnen();
    int seiten = -1;
    beimDialog<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
        seiten = d->findChild<QPrintPreviewWidget*>()->pageCount();
        // The print dialog that printing from the preview opens: to a PDF file.
        beimDialog<QPrintDialog>([this](QPrintDialog* p) {
            auto* drucker = p->findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_NE(drucker, nullptr);
            drucker->setCurrentIndex(drucker->count() - 1);
            auto* datei = p->findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(datei, nullptr);
            datei->setText(gedruckt());
            p->accept();
        });
        QAction* drucken = nullptr;
        for (QAction* a : d->findChildren<QAction*>())
            if (a->text().remove('&') == "Print" || a->text().remove('&') == "Drucken")
                drucken = a;
        ASSERT_NE(drucken, nullptr);
        drucken->trigger();
    });
    menue("ActDruckvorschau");
    ASSERT_GT(seiten, 1);
    const QList<QStringList> s = pdfSeiten(gedruckt());
    ASSERT_EQ(s.size(), seiten);
    EXPECT_EQ(s.back().back(), fusszeile(seiten, seiten));
}

TEST_F(DateiMenue, PdfHasThePrintedPagesOnA4UnderTheProposedName)
{
    berechnen();
    QString vorschlag;
    speichernAls(pfad("tabelle.pdf"), &vorschlag);
    menue("ActPdf");
    EXPECT_EQ(vorschlag, "Mindestnettotabelle 2008-2010 West BBG 70 % 2.000-3.000.pdf");

    const QList<QStringList> seiten = pdfSeiten(pfad("tabelle.pdf"));
    const int P = vorschauSeiten();
    ASSERT_EQ(seiten.size(), P);
    for (int p = 1; p <= P; ++p) {
        SCOPED_TRACE(p);
        ASSERT_GE(seiten[p - 1].size(), 3);
        EXPECT_EQ(seiten[p - 1].front(),
                  "Mindestnettotabelle 2008-2010 in Euro / Begrenzung auf BBG West / Aufstockung 70 %");
        EXPECT_EQ(seiten[p - 1].back(), fusszeile(p, P));
    }
    EXPECT_EQ(seiten[0][2], zeile(1).join(' '));
    EXPECT_EQ(seiten[0][2], "2.002,49 2.000,00 917,44 939,47 1.078,70 698,35 675,96");

    // The same pages as printing on an A4 PDF printer.
    QTest::mouseClick(form->BtnDrucken, Qt::LeftButton);
    EXPECT_EQ(pdfSeiten(gedruckt()), seiten);
}

TEST_F(DateiMenue, PrintPdfAndFileNameNameTheComputedInputsNotTheBoxesChangedSince)
{
    eingeben(form->ZmVEdiBis, "2.100,00");
    berechnen();
    waehle(form->ComboJahr, "2002");
    waehle(form->ComboRechtskreis, "Ost");
    waehle(form->ComboBegrenzung, QString::fromUtf8("keine (BAT / TVöD)"));
    eingeben(form->ZmVLEdiProz, "90");
    const QString titel = "Mindestnettotabelle 2008-2010 in Euro / Begrenzung auf BBG West / Aufstockung 70 %";

    QTest::mouseClick(form->BtnDrucken, Qt::LeftButton);
    const QList<QStringList> druck = pdfSeiten(gedruckt());
    ASSERT_EQ(druck.size(), 1);
    EXPECT_EQ(druck[0].front(), titel);

    QString vorschlag;
    speichernAls(pfad("tabelle.pdf"), &vorschlag);
    menue("ActPdf");
    EXPECT_EQ(vorschlag, "Mindestnettotabelle 2008-2010 West BBG 70 % 2.000-2.100.pdf");
    EXPECT_EQ(pdfSeiten(pfad("tabelle.pdf")), druck);

    // Computed again, the title follows.
    berechnen();
    QFile::remove(gedruckt());
    QTest::mouseClick(form->BtnDrucken, Qt::LeftButton);
    EXPECT_EQ(pdfSeiten(gedruckt()).value(0).value(0),
              "Mindestnettotabelle 2002 in Euro / keine Begrenzung auf BBG / Aufstockung 90 %");
}

TEST_F(DateiMenue, RecordedPageCarriesTheTitleOfTheComputedInputs)
{
    waehle(form->ComboJahr, "2005-2007");
    waehle(form->ComboRechtskreis, "Ost");
    eingeben(form->ZmVLEdiProz, "80");
    eingeben(form->ZmVEdiBis, "2.050,00");
    berechnen();
    waehle(form->ComboJahr, "2002");
    waehle(form->ComboRechtskreis, "West");
    waehle(form->ComboBegrenzung, QString::fromUtf8("keine (BAT / TVöD)"));
    eingeben(form->ZmVLEdiProz, "95");

    zm::ProtokollFlaeche seite(210, 287);
    ASSERT_TRUE(zm::DruckeTabelle(seite, form->DruckEingabe(), [](const std::string&) {}));
    const auto texte = seite.calls(zm::ProtokollFlaeche::Op::Text);
    ASSERT_FALSE(texte.empty());
    EXPECT_EQ(texte.front().text, "Mindestnettotabelle 2005-2007 in Euro  / Begrenzung auf BBG Ost / Aufstockung 80 %");
    // And the rows are the computed ones.
    const auto zellen = seite.calls(zm::ProtokollFlaeche::Op::BeschnittenerText);
    ASSERT_GT(zellen.size(), 14u);
    EXPECT_EQ(QString::fromStdString(zellen[7].text), zeile(1).at(0));
    EXPECT_EQ(QString::fromStdString(zellen[9].text), zeile(1).at(2));
}

// Words of a PDF page with their boxes in points: pdftotext -bbox.
struct Wort {
    QString text;
    double x1, y1, x2, y2;
};

QList<Wort> pdfWoerter(const QString& datei, int seite)
{
    const auto p = zm::testing_support::fuehreAus(
        "pdftotext", {"-bbox", "-f", QString::number(seite), "-l", QString::number(seite), datei, "-"});
    static const QRegularExpression wort(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<Wort> woerter;
    const QString html = QString::fromUtf8(p.aus);
    for (auto it = wort.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        woerter << Wort{m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                        m.captured(4).toDouble()};
    }
    return woerter;
}

TEST_F(DateiMenue, SevenDigitAmountsOfTheFullRangeStandWholeInsideTheirColumns)
{
    // The last rows of the full range 5,00 to 1.000.000,00.
    bereich("999.950,00", "1.000.000,00");
    berechnen();
    ASSERT_EQ(zeile(form->Grid->RowCount() - 1).mid(0, 2), (QStringList{"1.000.002,49", "1.000.000,00"}));
    speichernAls(pfad("gross.pdf"));
    menue("ActPdf");

    const QList<QStringList> seiten = pdfSeiten(pfad("gross.pdf"));
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_THAT(seiten[0].join('\n').toStdString(), ::testing::HasSubstr("1.000.002,49 1.000.000,00 "));

    // Every amount within its frame: 2 mm from the left edge, 4 mm from the right.
    QPdfWriter probe(pfad("probe.pdf"));
    probe.setPageLayout(zm::PdfSeite());
    const zm::Drucklayout l = layoutAuf(probe, form->DruckEingabe());
    const double rand = zm::PdfSeite().paintRect(QPageLayout::Point).left();
    const auto punkte = [rand](int x) { return rand + x * 72.0 / 254.0; };
    const QList<Wort> woerter = pdfWoerter(pfad("gross.pdf"), 1);
    int betraege = 0;
    for (const Wort& w : woerter) {
        static const QRegularExpression betrag(R"(^[\d.]+,\d\d$)");
        if (!betrag.match(w.text).hasMatch())
            continue;
        ++betraege;
        const int spalte = static_cast<int>((w.x2 - punkte(l.L)) / (l.W * 72.0 / 254.0));
        ASSERT_GE(spalte, 0);
        ASSERT_LT(spalte, 7);
        EXPECT_GE(w.x1, punkte(l.L + spalte * l.W + 20) - 0.5) << w.text.toStdString();
        EXPECT_LE(w.x2, punkte(l.L + (spalte + 1) * l.W - 40) + 0.5) << w.text.toStdString();
    }
    EXPECT_EQ(betraege, 11 * 7);
}

// The web page prints on the printable area kPdfSeite names; it must be the
// one the PDF's layout gets, or the page counts part.
TEST(PdfSeite, IsA4WithThePrintableAreaOfThePagePrintout)
{
    const QPageLayout seite = zm::PdfSeite();
    EXPECT_EQ(seite.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(seite.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(seite.margins(QPageLayout::Point), QMarginsF(10, 10, 10, 10));
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&puffer);
    pdf.setPageLayout(seite);
    zm::PainterFlaeche surface(pdf);
    EXPECT_EQ(surface.druckbreiteMm(), zm::kPdfSeite.druckbreiteMm());
    EXPECT_EQ(surface.druckhoeheMm(), zm::kPdfSeite.druckhoeheMm());
}

TEST_F(DateiMenue, SavingSaysTheSavedFileNameInTheStatusLine)
{
    berechnen();
    struct Fall {
        const char* aktion;
        const char* datei;
        const char* meldung; // the file's name as typed, without its folder
    };
    const Fall faelle[] = {
        {"ActCsv", "März 70 %.csv", "Gespeichert: März 70 %.csv"},
        {"ActPdf", "März 70 %.pdf", "Gespeichert: März 70 %.pdf"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.aktion);
        QSignalSpy gesagt(form->Status, &QStatusBar::messageChanged);
        speichernAls(pfad(QString::fromUtf8(f.datei)));
        menue(f.aktion);
        ASSERT_TRUE(QFile::exists(pfad(QString::fromUtf8(f.datei))));
        EXPECT_EQ(form->Status->currentMessage(), QString::fromUtf8(f.meldung));
        ASSERT_FALSE(gesagt.isEmpty());
        EXPECT_EQ(gesagt.constLast().at(0).toString(), QString::fromUtf8(f.meldung));
    }
}

TEST_F(DateiMenue, CsvIsByteForByteTheCliCsvOfTheSameInputs)
{
    waehle(form->ComboJahr, "2004");
    waehle(form->ComboBegrenzung, QString::fromUtf8("keine (BAT / TVöD)"));
    waehle(form->ComboRechtskreis, "Ost");
    eingeben(form->ZmVLEdiProz, "85");
    bereich("1.000,00", "6.000,00");
    berechnen();

    QString vorschlag;
    speichernAls(pfad("tabelle.csv"), &vorschlag);
    menue("ActCsv");
    EXPECT_EQ(vorschlag, "Mindestnettotabelle 2004 Ost ohne BBG 85 % 1.000-6.000.csv");
    const QByteArray erwartet
        = cli({"--csv", "--jahr", "2004", "--obergrenze", QString::fromUtf8("keine (BAT / TVöD)"), "--rechtskreis",
               "Ost", "--prozent", "85", "--von", "1.000,00", "--bis", "6.000,00"});
    ASSERT_FALSE(erwartet.isEmpty());
    EXPECT_EQ(inhalt(pfad("tabelle.csv")), erwartet);
}

// Keys go where a keyboard sends them: to the focused control, or to the
// menu that is open.
void taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget* ziel = QApplication::activePopupWidget();
    if (!ziel)
        ziel = QApplication::focusWidget();
    ASSERT_NE(ziel, nullptr);
    QTest::keyClick(ziel, k, m);
}

TEST_F(DateiMenue, EveryStepFromStartUpToThePreviewByKeysAlone)
{
    // "Berechnen" by its mnemonic, from the focus the window starts with.
    EXPECT_EQ(QApplication::focusWidget(), form->ComboJahr);
    taste(Qt::Key_E, Qt::AltModifier);
    // A mnemonic presses the button visibly first.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Grid->RowCount() == 202; }));

    // Tab into the grid, then to a value cell.
    for (int i = 0; i < 12 && QApplication::focusWidget() != form->Grid; ++i)
        taste(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->Grid);
    taste(Qt::Key_Down);
    taste(Qt::Key_Down);
    taste(Qt::Key_Right);
    const QModelIndex zelle = form->Grid->currentIndex();
    ASSERT_TRUE(zelle.isValid());
    ASSERT_GE(zelle.column(), zm::StringGrid::kFesteSpalten);

    // Enter opens the cell's breakdown, Escape closes it: back on that cell.
    taste(Qt::Key_Return);
    QDialog* nachweis = dialog<QDialog>("NachweisDialog");
    ASSERT_NE(nachweis, nullptr);
    taste(Qt::Key_Escape);
    ASSERT_TRUE(geschlossen(nachweis));
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == form->Grid; }));
    EXPECT_EQ(form->Grid->currentIndex(), zelle);

    // "Datei", "Als CSV speichern…": the file dialog typed into and confirmed by keys.
    bool gespeichert = false;
    beimDialog<QFileDialog>([this, &gespeichert](QFileDialog* d) {
        QWidget* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(QTest::qWaitFor([name] { return QApplication::focusWidget() == name; }));
        taste(Qt::Key_A, Qt::ControlModifier);
        tippen(QApplication::focusWidget(), pfad("tasten.csv"));
        taste(Qt::Key_Return);
        gespeichert = true;
    });
    taste(Qt::Key_D, Qt::AltModifier);
    auto* datei = form->findChild<QMenu*>(QStringLiteral("MenueDatei"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(datei));
    taste(Qt::Key_C);
    ASSERT_TRUE(gespeichert);
    const QByteArray erwartet = cli({"--csv", "--jahr", "2008-2010", "--rechtskreis", "West", "--prozent", "70",
                                     "--von", "2.000,00", "--bis", "3.000,00"});
    ASSERT_FALSE(erwartet.isEmpty());
    EXPECT_EQ(inhalt(pfad("tasten.csv")), erwartet);

    // "Datei", "Druckvorschau…", closed by Escape.
    bool vorschau = false;
    beimDialog<QPrintPreviewDialog>([&vorschau](QPrintPreviewDialog* d) {
        vorschau = d->findChild<QPrintPreviewWidget*>()->pageCount() > 1;
        const bool aktiv = QTest::qWaitFor([d] {
            return QApplication::activeWindow() == d && QApplication::focusWidget()
                   && QApplication::focusWidget()->window() == d;
        });
        EXPECT_TRUE(aktiv) << "the preview has no focus";
        if (!aktiv)
            return d->reject();
        taste(Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    // The closed file dialog gives the activation back, as a desktop's window
    // manager does.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); }));
    taste(Qt::Key_D, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(datei));
    taste(Qt::Key_U);
    EXPECT_TRUE(vorschau);
}

TEST_F(DateiMenue, TablesThatDifferOnlyInTheCeilingAreProposedUnderDifferentNames)
{
    QStringList vorschlaege;
    for (const char* grenze : {"keine (BAT / TVöD)", "Beitragsbemessungsgrenze"}) {
        waehle(form->ComboBegrenzung, QString::fromUtf8(grenze));
        berechnen();
        QString vorschlag;
        speichernAls(pfad("tabelle.csv"), &vorschlag);
        menue("ActCsv");
        vorschlaege << vorschlag;
    }
    EXPECT_EQ(vorschlaege,
              (QStringList{QString::fromUtf8("Mindestnettotabelle 2008-2010 West ohne BBG 70 % 2.000-3.000.csv"),
                           "Mindestnettotabelle 2008-2010 West BBG 70 % 2.000-3.000.csv"}));
}

TEST_F(DateiMenue, FileThatCannotBeCreatedShowsTheErrorBoxNamingIt)
{
    berechnen();
    QFile datei(pfad("datei.txt"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    struct Fall {
        const char* aktion;
        QString ziel;
        const char* grund;
    };
    for (const Fall& f : {Fall{"ActCsv", pfad("datei.txt/tabelle.csv"), "ist kein Ordner"},
                          Fall{"ActPdf", pfad("fehlt/tabelle.pdf"), "gibt es nicht"},
                          Fall{"ActCsv", "/proc/tabelle.csv", "schreibgeschützt"}}) {
        SCOPED_TRACE(f.aktion);
        speichernAls(f.ziel);
        menue(f.aktion);
        const auto boxen = fehlerboxen();
        ASSERT_EQ(boxen.size(), 1u);
        EXPECT_THAT(boxen[0],
                    ::testing::StartsWith(("Die Datei „" + f.ziel + "“ kann nicht geschrieben werden").toStdString()));
        EXPECT_THAT(boxen[0], ::testing::HasSubstr(f.grund));
        EXPECT_FALSE(QFile::exists(f.ziel));
    }
    EXPECT_EQ(QDir(ablage_.path()).entryList(QDir::Files), QStringList{"datei.txt"});
}

// Files may grow to `bytes` only, as on a full disk (root is held to it too).
struct Dateigrenze {
    rlimit vorher{};
    explicit Dateigrenze(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &vorher);
        rlimit neu = vorher;
        neu.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~Dateigrenze() { setrlimit(RLIMIT_FSIZE, &vorher); }
};

TEST_F(DateiMenue, ExportThatFillsTheDiskLeavesTheEarlierFileIntact)
{
    bereich("5,00", "10.000,00");
    berechnen();
    for (const char* aktion : {"ActCsv", "ActPdf"}) {
        SCOPED_TRACE(aktion);
        const QString ziel = pfad(QString("alt.") + (aktion == std::string("ActCsv") ? "csv" : "pdf"));
        QFile alt(ziel);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("die frühere Tabelle\n");
        alt.close();
        {
            const Dateigrenze voll(32 * 1024);
            speichernAls(ziel);
            menue(aktion);
        }
        const auto boxen = fehlerboxen();
        ASSERT_EQ(boxen.size(), 1u);
        EXPECT_EQ(boxen[0], "Die Datei „" + ziel.toStdString()
                                + "“ konnte nicht vollständig geschrieben werden: die Datei wird zu groß. "
                                  "Eine frühere Datei dieses Namens ist unverändert.");
        EXPECT_EQ(inhalt(ziel), QByteArray("die frühere Tabelle\n"));
    }
    // No half-written file is left beside them.
    EXPECT_EQ(QDir(ablage_.path()).entryList(QDir::Files), (QStringList{"alt.csv", "alt.pdf"}));
}

TEST_F(DateiMenue, CancelledPdfExportOfTheFullRangeLeavesNoFile)
{
    bereich("5,00", "1.000.000,00");
    berechnen();
    ASSERT_EQ(form->Grid->RowCount(), 200001);
    bool gesehen = false;
    abbrechenSobaldSichtbar(&gesehen);
    speichernAls(pfad("voll.pdf"));
    menue("ActPdf");
    EXPECT_TRUE(gesehen);
    EXPECT_FALSE(QFile::exists(pfad("voll.pdf")));
    EXPECT_TRUE(QDir(ablage_.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(DateiMenue, CancelledPreviewOfTheFullRangeClosesThePreview)
{
    bereich("5,00", "1.000.000,00");
    berechnen();
    bool gesehen = false;
    abbrechenSobaldSichtbar(&gesehen);
    // Should the preview stay open, it is closed after a minute and the test fails.
    bool offenGeblieben = false;
    QTimer::singleShot(60000, [&offenGeblieben] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) {
                offenGeblieben = true;
                d->reject();
            }
    });
    menue("ActDruckvorschau");
    EXPECT_TRUE(gesehen);
    EXPECT_FALSE(offenGeblieben);
    EXPECT_FALSE(QFile::exists(gedruckt()));
}

TEST_F(DateiMenue, PageTooNarrowForTheTableRaisesBeforeAnythingIsSent)
{
    // Printing and the preview on a printer whose page is 100 mm wide.
    form.reset();
    form = std::make_unique<TForm1>(
        std::make_unique<PdfDrucker>(gedruckt(), QPageSize(QSizeF(100, 297), QPageSize::Millimeter)));
    form->show();
    berechnen();
    QTest::mouseClick(form->BtnDrucken, Qt::LeftButton);
    EXPECT_THAT(fehlerboxen(),
                ::testing::ElementsAre(
                    "Die Seite ist zu schmal für die sieben Tabellenspalten, auch in der kleinsten Schrift"));
    EXPECT_FALSE(QFile::exists(gedruckt()));

    bool vorschau = false;
    beimDialog<QPrintPreviewDialog>([&vorschau](QPrintPreviewDialog* d) {
        vorschau = true;
        d->reject();
    });
    menue("ActDruckvorschau");
    EXPECT_FALSE(vorschau);
    EXPECT_EQ(fehlerboxen().size(), 1u);
    EXPECT_FALSE(QFile::exists(gedruckt()));
}

TEST_F(DateiMenue, CliPdfOfTheStartUpInputsHasThePagesOfThePreview)
{
    berechnen();
    const int N = vorschauSeiten();
    ASSERT_GT(N, 1);

    const QString datei = pfad("t.pdf");
    const auto p = zm::testing_support::fuehreAus(MN_CLI, {"--pdf", datei}, true);
    EXPECT_EQ(p.code, 0) << p.fehler.toStdString();

    const auto info = zm::testing_support::fuehreAus("pdfinfo", {datei});
    EXPECT_THAT(info.aus.toStdString(),
                ::testing::ContainsRegex("Page size: +595(\\.[0-9]+)? x 84[12](\\.[0-9]+)? pts \\(A4\\)"));

    const QList<QStringList> seiten = pdfSeiten(datei);
    ASSERT_EQ(seiten.size(), N);
    for (int s = 1; s <= N; ++s)
        EXPECT_EQ(seiten[s - 1].back(), fusszeile(s, N));
    EXPECT_EQ(seiten[0][2], zeile(1).join(' '));

    // The window's "Als PDF speichern" writes the very same bytes.
    speichernAls(pfad("fenster.pdf"));
    menue("ActPdf");
    QFile cli(datei), fenster(pfad("fenster.pdf"));
    ASSERT_TRUE(cli.open(QIODevice::ReadOnly) && fenster.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cli.readAll() == fenster.readAll());
}

// Each file case through "Als PDF speichern…", the name typed into the save
// dialog as a user would. Qt's dialog refuses two of them itself and stays
// open: a folder's name opens the folder, and a name longer than the folder's
// file system takes is not accepted.
TEST_F(DateiMenue, PdfFileCases)
{
    berechnen();
    const auto ordner = std::filesystem::path(ablage_.path().toStdString()) / "faelle";
    for (auto f : zm::testing_support::DateiFaelle()) {
        const bool imDialog = f.name == "Ordner" || f.name == "Name5000Bytes";
        if (imDialog)
            f.meldung = "der Speichern-Dialog bleibt offen";
        zm::testing_support::PruefeDateiFall(
            f, ordner / f.name,
            [this](const std::string& datei) {
                bool offen = false;
                beimDialog<QFileDialog>([datei, &offen](QFileDialog* d) {
                    auto* feld = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    ASSERT_NE(feld, nullptr);
                    feld->setText(QString::fromStdString(datei));
                    QTest::keyClick(feld, Qt::Key_Return);
                    if (d->isVisible()) {
                        offen = true;
                        QTest::keyClick(d, Qt::Key_Escape);
                    }
                });
                beimDialog<QMessageBox>([](QMessageBox* box) {
                    if (QAbstractButton* ja = box->button(QMessageBox::Yes))
                        QTest::mouseClick(ja, Qt::LeftButton);
                });
                menue("ActPdf");
                waechter_.clear();
                const auto boxen = fehlerboxen();
                if (offen)
                    return std::string("Die Datei „") + datei.substr(0, 40) + "“: der Speichern-Dialog bleibt offen";
                return boxen.empty() ? std::string() : boxen.front();
            },
            [](const std::string& b) { return b.rfind("%PDF-", 0) == 0 && b.find("%%EOF") != std::string::npos; });
    }
}

// Closing the window while the full range is saved stops the save: no file,
// and no temporary file beside it.
TEST_F(DateiMenue, ClosingTheWindowDuringAPdfSaveLeavesNoFile)
{
    bereich("5,00", "1.000.000,00");
    berechnen();
    bool gesehen = false;
    beimDialog<QProgressDialog>([this, &gesehen](QProgressDialog*) {
        gesehen = true;
        form->close();
    });
    speichernAls(pfad("voll.pdf"));
    menue("ActPdf");
    EXPECT_TRUE(gesehen);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(QDir(ablage_.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(DateiMenue, SchliessenClosesTheWindow)
{
    menue("ActSchliessen");
    EXPECT_FALSE(form->isVisible());
}

} // namespace
