#include "pdf/PdfSurface.h"

#include "pdf/Deflate.h"
#include "print/DruckschriftMetrik.h"
#include "print/Seitenformat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace zm::pdf {

namespace {

// Objects 1 to 5; page k (from 0) is object 6 + 2k, its content 7 + 2k.
constexpr int kKatalog = 1, kSeitenbaum = 2, kSchrift = 3, kBreiten = 4, kInfo = 5, kErsteSeite = 6;

// The fixed-point number `wert` / 10^stellen in decimals, without trailing
// zeros: the digits come from integers, the same on every platform.
std::string Dezimal(long long wert, int stellen)
{
    long long teiler = 1;
    for (int i = 0; i < stellen; ++i)
        teiler *= 10;
    std::string s = std::to_string(wert / teiler);
    std::string rest = std::to_string(wert % teiler + teiler).substr(1);
    while (!rest.empty() && rest.back() == '0')
        rest.pop_back();
    return rest.empty() ? s : s + "." + rest;
}

// A length in points with four decimals at most, from the page format.
std::string Zahl(double wert) { return Dezimal(std::llround(wert * 10000), 4); }

double Punkte(double mm) { return mm * 72 / 25.4; }

// The page's mapping: 0.1 mm units, y up, the origin at the top-left corner
// of the printable area.
std::string Abbildung(const Seitenformat& f)
{
    // 72 / 254 points per unit, to seven decimals (0.2 µm on a page).
    return "0.2834646 0 0 0.2834646 " + Zahl(f.randPt) + " " + Zahl(Punkte(f.hoeheMm) - f.randPt) + " cm\n";
}

std::string MediaBox(const Seitenformat& f)
{
    return "[0 0 " + Zahl(Punkte(f.breiteMm)) + " " + Zahl(Punkte(f.hoeheMm)) + "]";
}

// A PDF string literal: the text's bytes, with the delimiters escaped.
void Literal(std::string& out, std::string_view bytes)
{
    out += '(';
    for (char c : bytes) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    out += ')';
}

// A text string of the document's information, in UTF-16BE.
std::string TextString(std::string_view utf8)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "<FEFF";
    auto einheit = [&](unsigned u) {
        for (int s = 12; s >= 0; s -= 4)
            out += hex[(u >> s) & 0xF];
    };
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = NaechsterCodepunkt(utf8, i);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
            cp = 0xFFFD;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            einheit(0xD800 + (cp >> 10));
            einheit(0xDC00 + (cp & 0x3FF));
        } else {
            einheit(cp);
        }
    }
    return out + ">";
}

// The advance widths in thousandths of the em, exactly (1000/2048 = 0.48828125).
std::string Breiten()
{
    std::string out = "[";
    for (int code = 32; code <= 255; ++code) {
        const long long w = druckschrift::kBreiten[code];
        out += Dezimal(w * 1000 * 100000000 / druckschrift::kEinheitenProEm, 8); // exact
        out += (code % 16 == 15) ? '\n' : ' ';
    }
    out += "]";
    return out;
}

} // namespace

PdfSurface::PdfSurface(Ziel ziel, std::string titel) : ziel_(std::move(ziel)), titel_(std::move(titel)) {}

void PdfSurface::schreibe(std::string_view daten)
{
    ziel_(daten);
    position_ += daten.size();
}

void PdfSurface::objekt(int nummer, std::string_view inhalt)
{
    if (offsets_.size() < static_cast<std::size_t>(nummer))
        offsets_.resize(nummer, 0);
    offsets_[nummer - 1] = position_;
    schreibe(std::to_string(nummer) + " 0 obj\n");
    schreibe(inhalt);
    schreibe("\nendobj\n");
}

void PdfSurface::beginDocument()
{
    // The comment of bytes above 127 marks the file as binary for transfers.
    schreibe("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    objekt(kKatalog, "<< /Type /Catalog /Pages 2 0 R >>");
    objekt(kSchrift, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding"
                     " /FirstChar 32 /LastChar 255 /Widths 4 0 R >>");
    objekt(kBreiten, Breiten());
    objekt(kInfo, "<< /Title " + TextString(titel_) + " /Producer (Mindestnetto) /Creator (Mindestnetto) >>");
    offen_ = true;
    seiteBeginnen();
}

void PdfSurface::setFont(const std::string& name, int height) { DrawingSurface::setFont(name, height); }

void PdfSurface::setPenSolidBlack(int width)
{
    stift_ = width;
    if (offen_) {
        textEnde();
        inhalt_ += std::to_string(width) + " w\n";
    }
}

void PdfSurface::setPortrait() { format_ = &kPdfSeite; }
void PdfSurface::setLandscape() { format_ = &kPdfSeiteQuer; }
int PdfSurface::printableWidthMm() { return format_->druckbreiteMm(); }
int PdfSurface::printableHeightMm() { return format_->druckhoeheMm(); }

void PdfSurface::seiteBeginnen()
{
    inhalt_.clear();
    rahmen_.clear();
    imText_ = false;
    inhalt_ += Abbildung(*format_);
    inhalt_ += std::to_string(stift_) + " w\n";
    schrift_ = 0;
}

void PdfSurface::rectangle(const Rect& r)
{
    // The frames are stroked as one path after the texts: outlines and text
    // are both black, so the order does not show.
    rahmen_ += std::to_string(r.x1) + ' ' + std::to_string(r.y1) + ' ' + std::to_string(r.x2 - r.x1) + ' '
               + std::to_string(r.y2 - r.y1) + " re\n";
}

void PdfSurface::textAusgeben(int x, int y, const std::string& winAnsi)
{
    // (x, y) is the top-left corner; the baseline lies the ascent below it,
    // rounded to whole units. Texts in a row share one text object, each
    // placed relative to the one before: short, repeating operations.
    const int oberlaenge = (DruckschriftOberlaenge2048(fontHeight()) + 1024) / 2048;
    const int gx = x, gy = y - oberlaenge;
    if (!imText_) {
        inhalt_ += "BT ";
        textX_ = 0;
        textY_ = 0;
        imText_ = true;
    }
    inhalt_ += std::to_string(gx - textX_);
    inhalt_ += ' ';
    inhalt_ += std::to_string(gy - textY_);
    inhalt_ += " Td";
    textX_ = gx;
    textY_ = gy;
    Literal(inhalt_, winAnsi);
    inhalt_ += "Tj\n";
}

void PdfSurface::textEnde()
{
    if (imText_) {
        inhalt_ += "ET\n";
        imText_ = false;
    }
}

void PdfSurface::schriftSetzen()
{
    // The font is part of the graphics state: set once per page and size,
    // outside any clipping's q ... Q.
    const int em = DruckschriftEm(fontHeight());
    if (em != schrift_) {
        textEnde();
        inhalt_ += "/F1 " + std::to_string(em) + " Tf\n";
        schrift_ = em;
    }
}

void PdfSurface::text(int x, int y, const std::string& text)
{
    schriftSetzen();
    textAusgeben(x, y, WinAnsi(text));
}

void PdfSurface::clippedText(const Rect& clip, int x, int y, const std::string& text)
{
    schriftSetzen();
    const std::string w = WinAnsi(text);
    // A text inside its rectangle needs no clipping path: the same picture in
    // a third of the bytes.
    const long long links = std::min(clip.x1, clip.x2), rechts = std::max(clip.x1, clip.x2);
    const long long oben = std::max(clip.y1, clip.y2), unten = std::min(clip.y1, clip.y2);
    const long long breite2048 = static_cast<long long>(DruckschriftBreiteRoh(w)) * DruckschriftEm(fontHeight());
    const bool innen = x >= links && x * 2048LL + breite2048 <= rechts * 2048LL && y <= oben
                       && y - DruckschriftHoehe(fontHeight()) >= unten;
    if (innen) {
        textAusgeben(x, y, w);
        return;
    }
    textEnde();
    inhalt_ += "q " + std::to_string(links) + ' ' + std::to_string(unten) + ' ' + std::to_string(rechts - links) + ' '
               + std::to_string(oben - unten) + " re W n\n";
    textAusgeben(x, y, w);
    textEnde();
    inhalt_ += "Q\n";
}

void PdfSurface::seiteAbschliessen()
{
    const int seite = kErsteSeite + 2 * seiten_;
    textEnde();
    if (!rahmen_.empty()) {
        inhalt_ += rahmen_;
        inhalt_ += "S\n";
    }
    const std::string gepackt = Deflate(inhalt_);
    objekt(seite, "<< /Type /Page /Parent 2 0 R /MediaBox " + MediaBox(*format_)
                      + " /Resources << /Font << /F1 3 0 R >> >> /Contents " + std::to_string(seite + 1) + " 0 R >>");
    std::string strom = "<< /Length " + std::to_string(gepackt.size()) + " /Filter /FlateDecode >>\nstream\n";
    strom += gepackt;
    strom += "\nendstream";
    objekt(seite + 1, strom);
    ++seiten_;
    inhalt_.clear();
}

void PdfSurface::newPage()
{
    seiteAbschliessen();
    seiteBeginnen();
}

void PdfSurface::endDocument()
{
    seiteAbschliessen();
    offen_ = false;
    // The page tree last: its kids are known by number, so none is kept.
    std::string kinder;
    kinder.reserve(static_cast<std::size_t>(seiten_) * 12);
    for (int k = 0; k < seiten_; ++k) {
        kinder += std::to_string(kErsteSeite + 2 * k) + " 0 R";
        kinder += (k % 8 == 7) ? '\n' : ' ';
    }
    objekt(kSeitenbaum, "<< /Type /Pages /Count " + std::to_string(seiten_) + " /Kids [" + kinder + "] >>");

    const std::uint64_t xref = position_;
    std::string tabelle = "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    schreibe(tabelle);
    for (std::uint64_t o : offsets_) {
        char zeile[24];
        std::snprintf(zeile, sizeof zeile, "%010llu 00000 n \n", static_cast<unsigned long long>(o));
        schreibe(zeile);
    }
    schreibe("trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root 1 0 R /Info 5 0 R >>\nstartxref\n"
             + std::to_string(xref) + "\n%%EOF\n");
}

void PdfSurface::abortDocument()
{
    offen_ = false;
    imText_ = false;
    inhalt_.clear();
    rahmen_.clear();
}

} // namespace zm::pdf
