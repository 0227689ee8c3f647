#include "pdf/Deflate.h"
#include "pdf/PdfDokument.h"

#include "errors/errors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

#if MN_MIT_ZLIB
#include <zlib.h>
#endif

namespace zm {
namespace {

namespace fs = std::filesystem;

Druckvorlage tabelle(int zeilen)
{
    Druckvorlage in;
    in.rowCount = zeilen + 1;
    in.cell = [](int row, int col) {
        static const char* const titel[]
            = {"Entgelt bis", "gerundet bis", "StKl. 1/4", "StKl. 2", "StKl. 3", "StKl. 5", "StKl. 6"};
        return row == 0 ? std::string(titel[col]) : std::to_string(row) + "," + std::to_string(col) + "0";
    };
    in.jahr = "2004";
    in.rechtskreis = "Ost";
    in.prozent = "70";
    in.begrenzungIndex = 1;
    in.attribution = "Lohnbüro Müller";
    return in;
}

std::string pdfVon(const Druckvorlage& in)
{
    std::string bytes;
    pdf::SchreibePdf([&bytes](std::string_view d) { bytes.append(d); }, in, [](const std::string&) {});
    return bytes;
}

std::string liesDatei(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(PdfDokument, HasNoTimeStampAndIsTheSameEveryTime)
{
    const std::string pdf = pdfVon(tabelle(100));
    ASSERT_EQ(pdf.substr(0, 9), "%PDF-1.7\n");
    ASSERT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
    EXPECT_NE(pdf.find("/Subtype/TrueType/BaseFont/"), std::string::npos);
    EXPECT_NE(pdf.find("/Encoding/WinAnsiEncoding"), std::string::npos);
    EXPECT_EQ(pdf.find("Date"), std::string::npos);
    EXPECT_EQ(pdfVon(tabelle(100)), pdf);
}

TEST(PdfDokument, TheTitleIsTheDocumentsTitleInUtf16)
{
    const std::string pdf = pdfVon(tabelle(1));
    // "Mindestnettotabelle 2004 ..." from its start; "ö" of "TVöD" cannot
    // occur, the ceiling part here is " / keine Begrenzung auf BBG".
    EXPECT_NE(pdf.find("/Title<FEFF004D0069006E0064"), std::string::npos);
}

// A target that fails while the next pages are still being compressed: its
// error comes out, and the writer waits for those pages before it goes
// (under ASan a page compressed into freed memory would show here).
TEST(PdfDokument, AFailingTargetRaisesItsErrorWhilePagesAreCompressed)
{
    std::size_t geschrieben = 0;
    auto ziel = [&geschrieben](std::string_view d) {
        geschrieben += d.size();
        if (geschrieben > 20000)
            throw std::runtime_error("voll");
    };
    EXPECT_THROW(pdf::SchreibePdf(ziel, tabelle(3000), [](const std::string&) {}), std::runtime_error);
}

TEST(PdfDokument, AStopWritesNoMoreAndSaysSo)
{
    std::string bytes;
    int gefragt = 0;
    const bool fertig
        = pdf::SchreibePdf([&bytes](std::string_view d) { bytes.append(d); }, tabelle(100), [](const std::string&) {},
                           [&](int seite, int) {
                               ++gefragt;
                               return seite < 2;
                           });
    EXPECT_FALSE(fertig);
    EXPECT_EQ(gefragt, 2);
    EXPECT_EQ(bytes.find("%%EOF"), std::string::npos);
}

class PdfDatei : public ::testing::Test {
protected:
    void SetUp() override
    {
        ordner_ = fs::temp_directory_path() / ("mn-pdf-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(ordner_);
    }
    void TearDown() override { fs::remove_all(ordner_); }
    std::string pfad(const std::string& name) const { return (ordner_ / name).string(); }
    fs::path ordner_;
};

TEST_F(PdfDatei, ReplacesAnEarlierFileOnlyWhenComplete)
{
    const std::string datei = pfad("t.pdf");
    {
        std::ofstream(datei) << "alt";
    }
    EXPECT_FALSE(pdf::SpeicherePdf(
        datei, tabelle(100), [](const std::string&) {}, [](int seite, int) { return seite < 2; }));
    EXPECT_EQ(liesDatei(datei), "alt");
    EXPECT_EQ(std::distance(fs::directory_iterator(ordner_), fs::directory_iterator()), 1);

    EXPECT_TRUE(pdf::SpeicherePdf(datei, tabelle(100), [](const std::string&) {}));
    EXPECT_EQ(liesDatei(datei), pdfVon(tabelle(100)));
    EXPECT_EQ(std::distance(fs::directory_iterator(ordner_), fs::directory_iterator()), 1);
}

TEST_F(PdfDatei, NamesTheReasonWhenItCannotWrite)
{
    const std::string fehlt = pfad("fehlt") + "/t.pdf";
    try {
        pdf::SpeicherePdf(fehlt, tabelle(1), [](const std::string&) {});
        FAIL() << "kein Fehler";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Die Datei „" + fehlt + "“ kann nicht geschrieben werden: den Ordner „"
                                             + pfad("fehlt") + "“ gibt es nicht.");
    }
    fs::create_directories(ordner_ / "ordner.pdf");
    try {
        pdf::SpeicherePdf(pfad("ordner.pdf"), tabelle(1), [](const std::string&) {});
        FAIL() << "kein Fehler";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Die Datei „" + pfad("ordner.pdf")
                                             + "“ kann nicht geschrieben werden: unter diesem Namen steht ein Ordner.");
    }
}

#if MN_MIT_ZLIB

std::string Inflate(const std::string& gepackt, std::size_t laenge)
{
    std::string out(laenge, '\0');
    uLongf n = laenge;
    const int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(gepackt.data()),
                              gepackt.size());
    if (rc != Z_OK)
        return "zlib-Fehler " + std::to_string(rc);
    out.resize(n);
    return out;
}

TEST(Deflate, ZlibUnpacksWhatItPacked)
{
    std::mt19937 zufall(17);
    std::string zufaellig(100000, '\0');
    for (char& c : zufaellig)
        c = static_cast<char>(zufall());
    std::string seitenartig;
    for (int i = 0; seitenartig.size() < 200000; ++i)
        seitenartig += "BT " + std::to_string(100 + i % 7 * 284) + " -" + std::to_string(246 + i / 7 * 76) + " Td("
                       + std::to_string(i * 37 % 100000) + ",49)Tj ET\n";
    for (const std::string& daten : {std::string(), std::string("a"), std::string(100000, 'x'), zufaellig, seitenartig,
                                     std::string("abcabcabcabcabcabc")}) {
        const std::string gepackt = pdf::Deflate(daten);
        EXPECT_EQ(Inflate(gepackt, daten.size()), daten) << daten.size();
    }
    EXPECT_LT(pdf::Deflate(seitenartig).size(), seitenartig.size() / 4);
}

// A stream given in parts, as the cross-reference stream is: zlib reads back
// the parts joined, however they were cut (none, empty, a byte, blocks).
TEST(Deflate, ZlibUnpacksAStreamGivenInParts)
{
    std::string daten;
    for (int i = 0; daten.size() < 300000; ++i)
        daten += std::to_string(i * 7919 % 100003) + (i % 3 ? " 0 R " : "\n");
    for (const std::size_t teil : {std::size_t{1}, std::size_t{4096}, std::size_t{70000}, daten.size()}) {
        pdf::Deflater deflater;
        deflater.weiter({});
        for (std::size_t i = 0; i < daten.size() && (teil > 1 || i < 5000); i += teil)
            deflater.weiter(std::string_view(daten).substr(i, teil));
        const std::string teile = teil > 1 ? daten : daten.substr(0, 5000);
        EXPECT_EQ(Inflate(deflater.ende(), teile.size()), teile) << teil;
    }
    EXPECT_EQ(Inflate(pdf::Deflater().ende(), 0), "");
}

// The cross-reference stream read as a reader does (its rows after the PNG
// "Up" predictor): every object in the file stands where it says, every
// compressed one in an object stream that is there.
TEST(PdfDokument, EveryObjectStandsWhereTheCrossReferenceStreamSays)
{
    // 34 rows per page on A4: 100 rows are three pages.
    const std::string pdf = pdfVon(tabelle(100));
    const std::size_t sx = pdf.rfind("startxref\n");
    ASSERT_NE(sx, std::string::npos);
    const std::size_t xref = std::stoul(pdf.substr(sx + 10));
    const std::size_t dict = pdf.find("<<", xref);
    ASSERT_NE(pdf.substr(dict, 12).find("/Type/XRef"), std::string::npos);
    auto zahl = [&](const std::string& name) {
        const std::size_t at = pdf.find(name, dict);
        return std::stoul(pdf.substr(at + name.size()));
    };
    const std::size_t groesse = zahl("/Size "), feld2 = zahl("/W[1 "), laenge = zahl("/Length ");
    const std::size_t daten = pdf.find("stream\n", dict) + 7;
    const std::size_t breite = 1 + feld2 + 2;
    ASSERT_EQ(zahl("/Columns "), breite);
    const std::string zeilen = Inflate(pdf.substr(daten, laenge), groesse * (breite + 1));
    ASSERT_EQ(zeilen.size(), groesse * (breite + 1));
    std::vector<unsigned char> vorige(breite, 0);
    int direkt = 0, komprimiert = 0;
    for (std::size_t n = 0; n < groesse; ++n) {
        ASSERT_EQ(zeilen[n * (breite + 1)], '\x02') << n;
        std::vector<unsigned char> z(breite);
        for (std::size_t k = 0; k < breite; ++k)
            z[k] = static_cast<unsigned char>(zeilen[n * (breite + 1) + 1 + k] + vorige[k]);
        vorige = z;
        std::uint64_t wert = 0;
        for (std::size_t k = 0; k < feld2; ++k)
            wert = (wert << 8) | z[1 + k];
        if (z[0] == 1) {
            const std::string kopf = std::to_string(n) + " 0 obj\n";
            EXPECT_EQ(pdf.compare(wert, kopf.size(), kopf), 0) << n;
            ++direkt;
        } else if (z[0] == 2) {
            EXPECT_NE(pdf.find(std::to_string(wert) + " 0 obj\n<</Type/ObjStm"), std::string::npos) << n;
            ++komprimiert;
        } else {
            EXPECT_EQ(n, 0u) << "free object";
        }
    }
    // Catalog, information, metadata, profile, the four of the font, per page
    // its content and its object stream, the frames of the two full pages and
    // of the last one as two forms, the trees' stream and this one.
    EXPECT_EQ(direkt, 8 + 2 * 3 + 2 + 2);
    EXPECT_GT(komprimiert, 300);
}

#endif

} // namespace
} // namespace zm
