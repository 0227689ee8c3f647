#include "cli/Pdf.h"

#include <cstdio>

#if MN_HAT_PDF
#include "app/PdfExport.h"
#include "print/TabellenDruck.h"

#include <QGuiApplication>
#include <QString>

#include <cstdlib>
#include <exception>
#endif

namespace zm::cli {

#if MN_HAT_PDF

bool pdfVerfuegbar() { return true; }

int schreibePdf(const std::string& datei, const Ergebnis& r)
{
    // Fonts and the PDF writer need a Qt application, but no display. Qt's
    // own notes about its environment are not the user's business here.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext&, const QString& text) {
        if (typ == QtCriticalMsg || typ == QtFatalMsg)
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
    int argc = 1;
    char name[] = "mindestnetto-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    try {
        SpeicherePdf(QString::fromLocal8Bit(datei.c_str()), DruckVon(r.eingaben, r.zeilen),
                     [](const std::string&) {});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

#else

bool pdfVerfuegbar() { return false; }

// main() says so before it computes.
int schreibePdf(const std::string&, const Ergebnis&) { return 1; }

#endif

} // namespace zm::cli
