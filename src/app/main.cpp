// mindestnetto: the window of the minimum net table.
#include "app/Anwendung.h"
#include "app/Hauptfenster.h"
#include "datei/Datei.h"
#include "errors/errors.h"
#include "version/Version.h"

#include <QBuffer>
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr const char* kHilfe
    = "Aufruf: mindestnetto [OPTION]\n"
      "\n"
      "Mindestnettotabelle Altersteilzeit: berechnet nach \"Berechnen\" für jede 5-Euro-Stufe des\n"
      "Bruttoentgelts und jede Steuerklasse (1/4, 2, 3, 5, 6) den Mindestnettobetrag und druckt\n"
      "die Tabelle auf dem gewählten Drucker.\n"
      "\n"
      "Optionen:\n"
      "  -h, --help             Zeigt diese Hilfe und endet\n"
      "      --version          Zeigt die Version und endet\n"
      "      --screenshot DATEI Öffnet das Fenster, drückt \"Berechnen\", speichert ein Bild des\n"
      "                         Fensters als PNG in DATEI und endet\n"
      "\n"
      "Ohne Anzeige (DISPLAY) startet das Fenster nicht; die Tabelle als Text gibt mindestnetto-cli aus.\n"
      "Optionen des Qt-Toolkits (z. B. -platform offscreen) werden weitergereicht.\n";

} // namespace

int main(int argc, char** argv)
{
    // These need no display: answered before the toolkit starts.
    const char* screenshot = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("mindestnetto " MN_VERSION " – Mindestnettotabelle Altersteilzeit");
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kHilfe, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--screenshot") == 0) {
            if (i + 1 >= argc) {
                std::fputs("--screenshot erwartet einen Dateinamen. Aufruf siehe: mindestnetto --help\n", stderr);
                return 64;
            }
            screenshot = argv[++i];
        }
    }

    // Without any display Qt would abort; say so instead.
    bool plattform = std::getenv("QT_QPA_PLATFORM") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    for (int i = 1; i < argc; ++i)
        plattform = plattform || std::strcmp(argv[i], "-platform") == 0;
    if (!plattform) {
        std::fputs("Keine Anzeige (DISPLAY) vorhanden: das Fenster kann nicht starten. "
                   "Die Tabelle als Text gibt mindestnetto-cli aus.\n",
                   stderr);
        return 1;
    }

    zm::GebietsschemaDeutsch();
    zm::RaeumeBeiSignalAuf();
    zm::TAnwendung app(argc, argv);
    zm::TAnwendung::setApplicationName(QStringLiteral("mindestnetto"));
    zm::TAnwendung::setApplicationVersion(QStringLiteral(MN_VERSION));
    // The installed desktop entry and icon: the desktop shows the window under them.
    zm::TAnwendung::setDesktopFileName(QStringLiteral("mindestnetto"));
    zm::TAnwendung::setWindowIcon(QIcon::fromTheme(QStringLiteral("mindestnetto")));
    zm::InstalliereFehlerbox();

    TForm1 Form1;
    Form1.show();
    if (screenshot) {
        // As the user would: the button takes the focus and is pressed.
        Form1.BtnBerechnen->setFocus(Qt::MouseFocusReason);
        Form1.BtnBerechnen->click();
        zm::TAnwendung::processEvents();
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        Form1.grab().save(&puffer, "PNG");
        try {
            zm::SpeichereDatei(screenshot, [&png](const zm::Schreibe& schreibe) {
                schreibe(std::string_view(png.constData(), std::size_t(png.size())));
                return true;
            });
        } catch (const zm::Error& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        return 0;
    }
    return zm::TAnwendung::exec();
}
