// "Druckvorschau…" in the window over the full range, 5,00 to 1.000.000,00:
// time until the preview shows its pages, and the process's memory before,
// while the preview is open and after it is closed. The memory the heap
// still has in use tells pages that are kept from pages that the allocator
// merely keeps mapped. Runs on the offscreen platform; a measurement, not a
// test: it prints figures and fails only when the preview does not open.
#include "app/ErrorReport.h"
#include "app/Hauptfenster.h"
#include "app/PrinterService.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include <chrono>
#include <cstdio>

namespace {

using Uhr = std::chrono::steady_clock;

double sekunden(Uhr::duration d) { return std::chrono::duration<double>(d).count(); }

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double statusMb(const char* feld)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(feld) + ':';
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith(name))
            return zeile.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// What the heap has handed out and not got back, in MB.
double heapMb()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
#else
    return -1;
#endif
}

// The preview on a PDF printer: no printer queue needed.
class PdfDrucker : public zm::PrinterService {
public:
    explicit PdfDrucker(QString datei) : PrinterService({"PDF-Ablage"}, "PDF-Ablage"), datei_(std::move(datei)) {}
    std::unique_ptr<QPrinter> createPrinter() const override
    {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(datei_);
        p->setPageSize(QPageSize(QPageSize::A4));
        return p;
    }

private:
    QString datei_;
};

// A label padded by characters, not bytes: "ß" takes two.
QByteArray links(const char* text) { return QString::fromUtf8(text).leftJustified(34).toUtf8(); }

void zeile(const char* wann, double rss, double heap)
{
    std::printf("  %s VmRSS %7.1f MB, Heap belegt %7.1f MB\n", links(wann).constData(), rss, heap);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool fehler = false;
    zm::setErrorReporter([&](const std::exception& e) {
        std::fprintf(stderr, "Fehlerbox: %s\n", e.what());
        fehler = true;
    });
    QTemporaryDir ablage;
    TForm1 form(std::make_unique<PdfDrucker>(ablage.filePath(QStringLiteral("vorschau.pdf"))));
    form.show();
    QApplication::processEvents();
    form.ZmVEdiVon->setText(QStringLiteral("5,00"));
    form.ZmVEdiBis->setText(QStringLiteral("1.000.000,00"));
    form.BtnBerechnen->click();
    QApplication::processEvents();
    auto* aktion = form.findChild<QAction*>(QStringLiteral("ActDruckvorschau"));
    if (!aktion || fehler)
        return 1;

    std::printf("Druckvorschau, 5,00 bis 1.000.000,00: %d Zeilen\n", form.Grid->RowCount() - 1);
    constexpr int kLaeufe = 2;
    bool offen = true;
    for (int lauf = 1; lauf <= kLaeufe; ++lauf) {
        std::printf("Lauf %d\n", lauf);
        zeile("vor der Vorschau:", statusMb("VmRSS"), heapMb());
        int seiten = -1;
        double dauer = 0, offenRss = 0, offenHeap = 0;
        const auto t0 = Uhr::now();
        // Closes the preview as soon as it shows its pages, after reading
        // the memory it holds.
        QTimer waechter;
        waechter.setInterval(10);
        QObject::connect(&waechter, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) {
                    auto* vorschau = d->findChild<QPrintPreviewWidget*>();
                    if (!vorschau || vorschau->pageCount() == 0)
                        return;
                    waechter.stop();
                    dauer = sekunden(Uhr::now() - t0);
                    seiten = vorschau->pageCount();
                    offenRss = statusMb("VmRSS");
                    offenHeap = heapMb();
                    d->reject();
                    return;
                }
        });
        waechter.start();
        aktion->trigger();
        waechter.stop();
        // What the dialog left to deleteLater goes now.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        if (seiten < 0) {
            offen = false;
            std::printf("  die Vorschau erscheint nicht\n");
            break;
        }
        zeile("Vorschau offen:", offenRss, offenHeap);
        std::printf("  %s VmHWM %7.1f MB\n", links("Spitze bisher:").constData(), statusMb("VmHWM"));
        zeile("nach dem Schließen:", statusMb("VmRSS"), heapMb());
        std::printf("  %s %7.1f s, %d Seiten\n", links("Klick bis Seiten gezeigt:").constData(), dauer, seiten);
    }
    return offen && !fehler ? 0 : 1;
}
