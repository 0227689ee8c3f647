#include "app/PainterFlaeche.h"
#include "app/PrinterService.h"

#include "errors/errors.h"
#include "support/programme.h"

#include <QFile>
#include <QFontInfo>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace zm {
namespace {

const char* const kTitel[kDruckSpalten]
    = {"Entgelt bis", "gerundet bis", "StKl. 1/4", "StKl. 2", "StKl. 3", "StKl. 5", "StKl. 6"};

// "#,##0.00" for a whole number of cents.
std::string betrag(std::int64_t cent)
{
    std::string euro = std::to_string(cent / 100);
    for (int i = static_cast<int>(euro.size()) - 3; i > 0; i -= 3)
        euro.insert(static_cast<std::size_t>(i), ".");
    const int rest = static_cast<int>(cent % 100);
    return euro + "," + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// The start-up range 2.000,00 to 3.000,00 with made-up amounts in the
// tax-class columns.
std::string startUpCell(int row, int col)
{
    if (row == 0)
        return kTitel[col];
    const std::int64_t x = 200000 + 500 * (row - 1);
    switch (col) {
    case 0: return betrag(x + 249);
    case 1: return betrag(x);
    default: return betrag(x * (50 - col) / 100 + 3 * row + col);
    }
}

Druckvorlage startUpInput()
{
    Druckvorlage in;
    in.rowCount = 202;
    in.cell = startUpCell;
    in.jahr = "2008-2010";
    in.rechtskreis = "West";
    in.prozent = "70";
    in.begrenzungIndex = -1;
    in.attribution = "Lohnbüro Müller";
    return in;
}

void setUpA4Pdf(QPrinter& printer, const QString& file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

// The text of each page; pdftotext ends every page with a form feed.
QStringList pdfPages(const QString& file)
{
    const auto pdftotext = zm::testing_support::fuehreAus("pdftotext", {"-raw", file, "-"});
    if (pdftotext.code != 0)
        return {};
    QStringList pages = QString::fromUtf8(pdftotext.aus).split(QChar('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// pdftotext writes one blank for any gap between words.
QString simplified(const std::string& text) { return QString::fromStdString(text).simplified(); }

TEST(PainterFlaeche, ArialResolvesToAMetricCompatibleFontWithACellOf36Units)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    setUpA4Pdf(printer, dir.filePath("leer.pdf"));
    PainterFlaeche surface(printer);
    surface.setzeSchriftgroesse(36);

    EXPECT_THAT(QFontInfo(surface.font()).family().toStdString(),
                ::testing::AnyOf("Arial", "Liberation Sans", "Arimo"));
    // The row height of the print rests on the cell height: 36 + 40 = 76.
    EXPECT_EQ(surface.textHoehe("Hq"), 36);
    EXPECT_GT(surface.textBreite("gerundet bis"), surface.textBreite("StKl. 1/4"));
}

// Run by the test Druck.OhneLiberation (tests/gui/ohne_liberation.sh), with
// and without the print font installed: what the window's printing lays out
// and prints, and the font Qt draws with.
TEST(DruckeAuf, DISABLED_SchreibtLayoutFuerDenSchriftvergleich)
{
    const char* ziel = std::getenv("MN_LAYOUT_DATEI");
    ASSERT_NE(ziel, nullptr);
    QTemporaryDir dir;
    const QString file = dir.filePath("tabelle.pdf");
    QPrinter printer(QPrinter::HighResolution);
    setUpA4Pdf(printer, file);
    Drucklayout l;
    std::string familie;
    {
        PainterFlaeche surface(printer);
        surface.setzeAusrichtung(zm::Ausrichtung::Hoch);
        l = BerechneLayout(surface, startUpInput());
        familie = QFontInfo(surface.font()).family().toStdString();
    }
    DruckeAuf(printer, startUpInput(), [](const std::string&) {});
    std::ofstream(ziel) << "W " << l.W << " H " << l.H << " L " << l.L << " R " << l.R << " P " << l.P << " Seiten "
                        << pdfPages(file).size() << "\nSchrift " << familie << "\n";
}

TEST(DruckeAuf, StartUpTableOnA4PdfHasThePredictedPagesFootersAndRows)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("tabelle.pdf");

    // What the layout rules predict from the measured sizes and A4's printable area.
    int H = 0, pageH = 0;
    {
        QPrinter probe(QPrinter::HighResolution);
        setUpA4Pdf(probe, dir.filePath("probe.pdf"));
        PainterFlaeche surface(probe);
        surface.setzeAusrichtung(zm::Ausrichtung::Hoch);
        surface.setzeSchriftgroesse(36);
        H = surface.textHoehe("Hq") + 40;
        pageH = surface.druckhoeheMm() * 10;
    }
    const int N = 201;
    const int R = (pageH - 300) / H;
    ASSERT_GT(R, 0);
    const int P = N / R + (N % R != 0 ? 1 : 0);

    QPrinter printer(QPrinter::HighResolution);
    setUpA4Pdf(printer, file);
    std::vector<std::string> status;
    DruckeAuf(printer, startUpInput(), [&](const std::string& s) { status.push_back(s); });

    std::vector<std::string> expectedStatus;
    for (int p = 1; p <= P; ++p)
        expectedStatus.push_back("Drucke Seite " + std::to_string(p) + " von " + std::to_string(P));
    expectedStatus.push_back("Lohnbüro Müller");
    EXPECT_EQ(status, expectedStatus);

    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), P);
    const QString titel
        = simplified("Mindestnettotabelle 2008-2010 in Euro  / Begrenzung auf BBG West / Aufstockung 70 %");
    const QString titelzeile = simplified("Entgelt bis gerundet bis StKl. 1/4 StKl. 2 StKl. 3 StKl. 5 StKl. 6");
    for (int p = 1; p <= P; ++p) {
        const QStringList lines = pages[p - 1].split(QChar('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 3) << "page " << p;
        EXPECT_EQ(lines.front().simplified(), titel) << "page " << p;
        EXPECT_EQ(lines[1].simplified(), titelzeile) << "page " << p;
        EXPECT_EQ(lines.back().simplified(), simplified("ReZiduridorizodaravev 1.0 Lohnbüro Müller -  Seite "
                                                        + std::to_string(p) + " von " + std::to_string(P)))
            << "page " << p;

        // The page's rows, each in full, continuing where the last page stopped.
        QStringList expectedRows;
        for (int row = (p - 1) * R + 1; row <= std::min(p * R, N); ++row) {
            std::string line;
            for (int c = 0; c < kDruckSpalten; ++c)
                line += (c ? " " : "") + startUpCell(row, c);
            expectedRows << QString::fromStdString(line);
        }
        QStringList rows = lines.mid(2, lines.size() - 3);
        for (QString& r : rows)
            r = r.simplified();
        EXPECT_EQ(rows, expectedRows) << "page " << p;
    }
}

TEST(DruckeAuf, PageTooShortForOneRowRaisesAndWritesNoDocument)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("etikett.pdf");
    QPrinter printer(QPrinter::HighResolution);
    setUpA4Pdf(printer, file);
    printer.setPageSize(QPageSize(QSizeF(100, 30), QPageSize::Millimeter));

    std::vector<std::string> status;
    EXPECT_THROW(DruckeAuf(printer, startUpInput(), [&](const std::string& s) { status.push_back(s); }), PrinterError);
    EXPECT_TRUE(status.empty());
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
} // namespace zm
