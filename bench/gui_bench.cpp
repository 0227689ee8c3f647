// "Berechnen" in the window over the full range of the fields, 1,00 to
// 1.000.000,00 (200,000 rows): time until the grid shows the rows, and the
// process's peak memory. Runs on the offscreen platform.
#include "app/Hauptfenster.h"
#include "app/ErrorReport.h"
#include "table/Tabelle.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Uhr = std::chrono::steady_clock;

double ms(Uhr::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double spitzeMb()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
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

    TForm1 form(std::make_unique<zm::PrinterService>(QStringList{}, QString{}));
    form.show();
    QApplication::processEvents();
    form.ZmVEdiVon->setText(QStringLiteral("1,00"));
    form.ZmVEdiBis->setText(QStringLiteral("1.000.000,00"));

    // The computation alone, for comparison.
    zm::Eingaben e;
    e.von = "1,00";
    e.bis = "1.000.000,00";
    const auto k0 = Uhr::now();
    const std::size_t kernZeilen = zm::Berechne(e).zeilen.size();
    const double kern = ms(Uhr::now() - k0);

    double bester = 1e300, schlechtester = 0;
    constexpr int kLaeufe = 5;
    for (int i = 0; i < kLaeufe; ++i) {
        const auto t0 = Uhr::now();
        form.BtnBerechnen->click();
        QApplication::processEvents();
        // The rows on screen are drawn: the first ones, and after scrolling the last ones.
        form.Grid->viewport()->grab();
        form.Grid->verticalScrollBar()->setValue(form.Grid->verticalScrollBar()->maximum());
        form.Grid->viewport()->grab();
        const double t = ms(Uhr::now() - t0);
        bester = std::min(bester, t);
        schlechtester = std::max(schlechtester, t);
        form.Grid->verticalScrollBar()->setValue(0);
    }
    const double mb = spitzeMb();
    const int zeilen = form.Grid->RowCount() - 1;

    // "Alles markieren" and "Kopieren" over the whole table, as from the menu.
    double kopieren = 1e300;
    qsizetype zeichen = 0;
    for (int i = 0; i < kLaeufe; ++i) {
        QApplication::clipboard()->clear();
        const auto t0 = Uhr::now();
        form.ActAllesMarkieren->trigger();
        form.ActKopieren->trigger();
        QApplication::processEvents();
        kopieren = std::min(kopieren, ms(Uhr::now() - t0));
        zeichen = QApplication::clipboard()->text().size();
        zm::AuswahlAufheben(form.Grid);
    }

    std::printf("Berechnen im Fenster, 1,00 bis 1.000.000,00: %d Zeilen (Kern: %zu)\n", zeilen, kernZeilen);
    std::printf("  zm::Berechne allein:        %8.1f ms\n", kern);
    std::printf("  Klick bis Tabelle gezeigt:  %8.1f ms (bester von %d), schlechtester %.1f ms\n", bester, kLaeufe,
                schlechtester);
    std::printf("  Spitze des Speichers (RSS): %8.1f MB\n", mb);
    std::printf("  Alles markieren, Kopieren:  %8.1f ms (bester von %d), %lld Zeichen\n", kopieren, kLaeufe,
                static_cast<long long>(zeichen));
    const bool erreicht = !fehler && zeilen == 200000 && schlechtester <= 1000 && mb < 200 && kopieren <= 1000;
    std::printf("  Ziel <= 1 s und < 200 MB:   %s\n", erreicht ? "erreicht" : "VERFEHLT");
    return erreicht ? 0 : 1;
}
