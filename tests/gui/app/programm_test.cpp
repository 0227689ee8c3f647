// The program file: options answered without a display, the desktop entry.
#include "support/programme.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Runs the program without any display or platform setting.
struct Lauf {
    int code = -1;
    QString aus, fehler;
};

Lauf starte(const QStringList& argumente)
{
    std::vector<char*> umgebung;
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        if (!v.starts_with("DISPLAY=") && !v.starts_with("WAYLAND_DISPLAY=") && !v.starts_with("QT_QPA_PLATFORM="))
            umgebung.push_back(*e);
    }
    umgebung.push_back(nullptr);
    const auto p = zm::testing_support::fuehreAus(MN_APP, argumente, true, umgebung.data());
    return {p.code, QString::fromUtf8(p.aus), QString::fromUtf8(p.fehler)};
}

TEST(Programm, VersionNeedsNoDisplay)
{
    const Lauf l = starte({"--version"});
    EXPECT_EQ(l.code, 0);
    EXPECT_EQ(l.aus, "mindestnetto 1.0.1.1 – Mindestnettotabelle Altersteilzeit\n");
    EXPECT_EQ(l.fehler, "");
}

TEST(Programm, HelpIsGermanAndNeedsNoDisplay)
{
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const Lauf l = starte({option});
        EXPECT_EQ(l.code, 0);
        EXPECT_TRUE(l.aus.startsWith("Aufruf: mindestnetto [OPTION]\n"));
        EXPECT_TRUE(l.aus.contains("Zeigt die Version und endet"));
        EXPECT_TRUE(l.aus.contains("--screenshot DATEI"));
    }
}

TEST(Programm, WithoutADisplaySaysSoInsteadOfAborting)
{
    const Lauf l = starte({});
    EXPECT_EQ(l.code, 1);
    EXPECT_TRUE(l.fehler.startsWith("Keine Anzeige (DISPLAY) vorhanden")) << l.fehler.toStdString();
}

TEST(Programm, ScreenshotWithoutFileNameIsRefused)
{
    const Lauf l = starte({"--screenshot"});
    EXPECT_EQ(l.code, 64);
    EXPECT_TRUE(l.fehler.startsWith("--screenshot erwartet einen Dateinamen"));
}

TEST(Programm, DesktopEntryCarriesVersionAndDescription)
{
    ASSERT_TRUE(QFile::exists(MN_DESKTOP_FILE));
    QSettings eintrag(QStringLiteral(MN_DESKTOP_FILE), QSettings::IniFormat);
    eintrag.beginGroup(QStringLiteral("Desktop Entry"));
    EXPECT_EQ(eintrag.value("Type").toString(), "Application");
    EXPECT_EQ(eintrag.value("X-AppVersion").toString(), "1.0.1.1");
    EXPECT_EQ(eintrag.value("GenericName").toString(), "Mindestnettotabelle Altersteilzeit");
    EXPECT_EQ(eintrag.value("Comment").toString(), "Mindestnettotabelle für die Altersteilzeit berechnen und drucken");
    EXPECT_EQ(eintrag.value("Icon").toString(), "mindestnetto");
    EXPECT_EQ(eintrag.value("Exec").toString(), "mindestnetto");
    EXPECT_FALSE(eintrag.value("Name").toString().isEmpty());

    // Categories as written: QSettings would take the ";" list apart.
    QFile datei(QStringLiteral(MN_DESKTOP_FILE));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(datei.readAll()).split('\n').contains("Categories=Office;Finance;"));
}

} // namespace
