// Printing through the system's spooler: the CUPS queue "MindestnettoPDF"
// (scripts/cups-test-queue.sh) hands each job to cups-pdf, which writes it as
// a PDF file into $HOME/PDF.
#include "fenster_fixture.h"

#include "druck_hilfen.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kQueue = QStringLiteral("MindestnettoPDF");

class Spooler : public Fenster {
protected:
    // The printers the system has.
    std::unique_ptr<zm::PrinterService> drucker() override { return std::make_unique<zm::PrinterService>(); }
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
    const zm::PrintLayout l = layoutAuf(*printer, form->DruckEingabe());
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
    QFile::remove(datei);
}

// The jobs waiting in the queue, as lpstat lists them.
QString auftraege()
{
    return QString::fromUtf8(zm::testing_support::fuehreAus("lpstat", {"-o", kQueue}).aus).trimmed();
}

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
