// Printing through the system's spooler: the CUPS queue "MindestnettoPDF"
// (scripts/cups-test-queue.sh) hands each job to cups-pdf, which writes it as
// a PDF file into $HOME/PDF.
#include "fenster_fixture.h"

#include "druck_hilfen.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>

#include <cups/cups.h>

#include <gmock/gmock.h>

namespace {

const QString kQueue = QStringLiteral("MindestnettoPDF");

class Spooler : public Fenster {
protected:
    // The printers the system has.
    std::unique_ptr<zm::PrinterService> drucker() override { return std::make_unique<zm::PrinterService>(); }

    // Types into a spin box or field as a user does: select all, type over.
    static void ueberschreiben(QWidget* feld, const QString& text)
    {
        feld->setFocus(Qt::TabFocusReason);
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        tippen(feld, text);
    }
};

// A PDF in `ordner` written since `seit` whose size has stopped changing.
QString neuesPdf(const QDir& ordner, const QDateTime& seit, QHash<QString, qint64>& groessen)
{
    for (const QFileInfo& f : ordner.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time)) {
        if (f.lastModified() < seit || f.size() == 0)
            continue;
        const qint64 vorher = groessen.value(f.filePath(), -1);
        groessen[f.filePath()] = f.size();
        if (vorher == f.size())
            return f.filePath();
    }
    return {};
}

// The PDF of the first job cups-pdf writes after `seit`; empty after 30 s.
QString spooltesPdf(const QDateTime& seit)
{
    const QDir ablage(QDir::home().filePath(QStringLiteral("PDF")));
    QString datei;
    QHash<QString, qint64> groessen;
    for (QDeadlineTimer frist(30000); datei.isEmpty() && !frist.hasExpired();) {
        QTest::qWait(250);
        datei = neuesPdf(ablage, seit, groessen);
    }
    return datei;
}

// The copies CUPS was asked for in the job that cups-pdf wrote as `datei`
// ("…-job_<id>.pdf"), as the scheduler keeps them with the job; −1 when the
// job is not found. cups-pdf itself writes one file per job, whatever the
// copies.
int kopienDesAuftrags(const QString& datei)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("job_(\\d+)\\.pdf$")).match(datei);
    if (!m.hasMatch())
        return -1;
    const QByteArray uri = "ipp://localhost/jobs/" + m.captured(1).toLatin1();
    ipp_t* anfrage = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* antwort = cupsDoRequest(CUPS_HTTP_DEFAULT, anfrage, "/");
    if (!antwort || ippGetStatusCode(antwort) > IPP_STATUS_OK_CONFLICTING) {
        ippDelete(antwort);
        return -1;
    }
    // A job without the attribute prints once.
    ipp_attribute_t* a = ippFindAttribute(antwort, "copies", IPP_TAG_INTEGER);
    const int kopien = a ? ippGetInteger(a, 0) : 1;
    ippDelete(antwort);
    return kopien;
}

// The jobs waiting in the queue, as lpstat lists them.
QString auftraege()
{
    return QString::fromUtf8(zm::testing_support::fuehreAus("lpstat", {"-o", kQueue}).aus).trimmed();
}

// True once no job is left in the queue, within 30 s. The scheduler lists a
// job until cups-pdf has ended, a moment after its file is written; a test
// that printed waits for that, so that the next one starts with none.
bool warteschlangeLeer()
{
    for (QDeadlineTimer frist(30000); !frist.hasExpired(); QTest::qWait(100))
        if (auftraege().isEmpty())
            return true;
    return auftraege().isEmpty();
}

TEST_F(Spooler, DruckenOnTheCupsPdfQueueWritesEveryPageWithItsFooter)
{
    if (QPrinterInfo::printerInfo(kQueue).isNull())
        GTEST_SKIP() << "Die Druckwarteschlange " << kQueue.toStdString()
                     << " fehlt: scripts/cups-test-queue.sh richtet sie ein (cups und printer-driver-cups-pdf).";

    waehle(form->ComboDrucker, kQueue);
    ASSERT_EQ(form->Drucker().currentPrinterName(), kQueue);
    berechnen();
    ASSERT_EQ(form->Grid->RowCount(), 202);

    auto printer = form->Drucker().createPrinter();
    const zm::Drucklayout l = layoutAuf(*printer, form->DruckEingabe());
    ASSERT_GE(l.P, 2);

    // File times have whole seconds on some file systems.
    const QDateTime seit = QDateTime::currentDateTime().addSecs(-1);
    const QDir ablage(QDir::home().filePath(QStringLiteral("PDF")));
    QTest::mouseClick(form->BtnDrucken, Qt::LeftButton);
    EXPECT_EQ(form->Status->currentMessage(), QString::fromUtf8(TForm1::kAttribution));

    QString datei;
    QHash<QString, qint64> groessen;
    for (QDeadlineTimer frist(30000); datei.isEmpty() && !frist.hasExpired();) {
        QTest::qWait(250);
        datei = neuesPdf(ablage, seit, groessen);
    }
    ASSERT_FALSE(datei.isEmpty()) << "no PDF from cups-pdf in " << ablage.path().toStdString() << " within 30 s";

    const QList<QStringList> seiten = pdfSeiten(datei);
    ASSERT_EQ(seiten.size(), l.P) << datei.toStdString();
    for (int p = 1; p <= l.P; ++p) {
        SCOPED_TRACE(p);
        ASSERT_FALSE(seiten[p - 1].isEmpty());
        EXPECT_EQ(seiten[p - 1].front(),
                  "Mindestnettotabelle 2008-2010 in Euro / Begrenzung auf BBG West / Aufstockung 70 %");
        EXPECT_EQ(seiten[p - 1].back(), fusszeile(p, l.P));
    }
    EXPECT_TRUE(seiten[0].contains("2.002,49 2.000,00 917,44 939,47 1.078,70 698,35 675,96"));
    EXPECT_EQ(kopienDesAuftrags(datei), 1);
    QFile::remove(datei);
    EXPECT_TRUE(warteschlangeLeer()) << auftraege().toStdString();
}

// The copies asked for in the print dialog.
struct Druckwahl {
    const char* name;
    int kopien;
};

class DruckDialog : public Spooler, public ::testing::WithParamInterface<Druckwahl> {};

TEST_P(DruckDialog, PagesTwoToThreeOfASixPageTableReachTheQueueAsTwoPagesInTheCopiesChosen)
{
    if (QPrinterInfo::printerInfo(kQueue).isNull())
        GTEST_SKIP() << "Die Druckwarteschlange " << kQueue.toStdString()
                     << " fehlt: scripts/cups-test-queue.sh richtet sie ein (cups und printer-driver-cups-pdf).";
    const Druckwahl& wahl = GetParam();

    // A range of 6 R - 3 rows in steps of 5 euros: six pages of R rows.
    waehle(form->ComboDrucker, kQueue);
    berechnen();
    auto printer = form->Drucker().createPrinter();
    const int R = layoutAuf(*printer, form->DruckEingabe()).R;
    ASSERT_GT(R, 3);
    eingeben(form->ZmVEdiBis, QLocale(QLocale::German).toString(2000.0 + 5 * (6 * R - 4), 'f', 2));
    berechnen();
    ASSERT_EQ(form->Grid->RowCount(), 6 * R - 2);
    ASSERT_EQ(layoutAuf(*printer, form->DruckEingabe()).P, 6);

    bool gesehen = false;
    QTimer waechter;
    waechter.setInterval(20);
    QObject::connect(&waechter, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QPrintDialog*>(w);
            if (!d || !d->isVisible())
                continue;
            waechter.stop();
            gesehen = true;
            // Closes the dialog whatever fails on the way.
            struct Zu {
                QPrintDialog* d;
                ~Zu() { d->isVisible() ? d->reject() : void(); }
            } zu{d};
            auto* drucker = d->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* bereich = d->findChild<QRadioButton*>(QStringLiteral("printRange"));
            auto* von = d->findChild<QSpinBox*>(QStringLiteral("from"));
            auto* bis = d->findChild<QSpinBox*>(QStringLiteral("to"));
            auto* kopien = d->findChild<QSpinBox*>(QStringLiteral("copies"));
            auto* knoepfe = d->findChild<QDialogButtonBox*>();
            ASSERT_TRUE(drucker && bereich && von && bis && kopien && knoepfe);
            EXPECT_EQ(drucker->currentText(), kQueue);
            QTest::mouseClick(bereich, Qt::LeftButton);
            EXPECT_EQ(bis->maximum(), 6);
            ueberschreiben(bis, QStringLiteral("3"));
            ueberschreiben(von, QStringLiteral("2"));
            ueberschreiben(kopien, QString::number(wahl.kopien));
            QTest::mouseClick(knoepfe->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return;
        }
    });
    waechter.start();

    const QDateTime seit = QDateTime::currentDateTime().addSecs(-1);
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(gesehen) << "Ctrl+P opened no print dialog";
    EXPECT_EQ(form->Status->currentMessage(), QString::fromUtf8(TForm1::kAttribution));

    const QString datei = spooltesPdf(seit);
    ASSERT_FALSE(datei.isEmpty()) << "no PDF from cups-pdf within 30 s";
    // The queue cannot collate: CUPS writes collated copies one after the
    // other into the job's file. The job carries its copies as well.
    EXPECT_EQ(kopienDesAuftrags(datei), wahl.kopien);
    const auto info = zm::testing_support::fuehreAus("pdfinfo", {datei});
    EXPECT_THAT(info.aus.toStdString(), ::testing::ContainsRegex("Pages: +" + std::to_string(2 * wahl.kopien) + "\n"));
    // The pages keep their numbers in the whole table.
    const QList<QStringList> text = pdfSeiten(datei);
    ASSERT_EQ(text.size(), 2 * wahl.kopien);
    for (int k = 0; k < wahl.kopien; ++k) {
        EXPECT_EQ(text[2 * k].back(), fusszeile(2, 6)) << k;
        EXPECT_EQ(text[2 * k + 1].back(), fusszeile(3, 6)) << k;
    }
    QFile::remove(datei);
    EXPECT_TRUE(warteschlangeLeer()) << auftraege().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Wahl, DruckDialog, ::testing::Values(Druckwahl{"ZweiKopien", 2}, Druckwahl{"EineKopie", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Spooler, CancelledPrintOfTheFullRangeLeavesNoJobAndNoPage)
{
    if (QPrinterInfo::printerInfo(kQueue).isNull())
        GTEST_SKIP() << "Die Druckwarteschlange " << kQueue.toStdString()
                     << " fehlt: scripts/cups-test-queue.sh richtet sie ein (cups und printer-driver-cups-pdf).";

    waehle(form->ComboDrucker, kQueue);
    eingeben(form->ZmVEdiVon, "5,00");
    eingeben(form->ZmVEdiBis, "1.000.000,00");
    berechnen();
    ASSERT_EQ(form->Grid->RowCount(), 200001);
    ASSERT_EQ(auftraege(), "");

    // "Abbrechen" as soon as the progress dialog shows.
    bool gesehen = false;
    QTimer waechter;
    waechter.setInterval(20);
    QObject::connect(&waechter, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible()) {
                waechter.stop();
                gesehen = true;
                QTest::mouseClick(d->findChild<QPushButton*>(), Qt::LeftButton);
                return;
            }
    });
    waechter.start();

    const QDateTime seit = QDateTime::currentDateTime().addSecs(-1);
    const QDir ablage(QDir::home().filePath(QStringLiteral("PDF")));
    QTest::mouseClick(form->BtnDrucken, Qt::LeftButton);
    ASSERT_TRUE(gesehen);
    EXPECT_EQ(form->Status->currentMessage(), QString::fromUtf8(TForm1::kAttribution));
    EXPECT_EQ(auftraege(), "");

    // Nothing reaches cups-pdf either.
    QTest::qWait(2000);
    QHash<QString, qint64> groessen;
    EXPECT_EQ(neuesPdf(ablage, seit, groessen), "");
    EXPECT_EQ(neuesPdf(ablage, seit, groessen), "");
    EXPECT_EQ(auftraege(), "");
}

} // namespace
