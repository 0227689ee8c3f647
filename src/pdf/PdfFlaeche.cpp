#include "pdf/PdfFlaeche.h"

#include "pdf/Deflate.h"
#include "pdf/Einbettung.h"
#include "pdf/Schriftteilmenge.h"
#include "print/DruckschriftMetrik.h"
#include "print/Seitenformat.h"

#include <boost/uuid/detail/md5.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <system_error>
#include <thread>
#include <utility>

namespace zm::pdf {

// Boost's MD5 reads whole words where the machine allows it, also from a
// misaligned address: it gets whole blocks from an aligned buffer.
struct PdfFlaeche::Pruefsumme {
    boost::uuids::detail::md5 md5;
    alignas(8) unsigned char puffer[4096];
    std::size_t voll = 0;

    void weiter(std::string_view daten)
    {
        while (!daten.empty()) {
            const std::size_t n = std::min(sizeof puffer - voll, daten.size());
            std::memcpy(puffer + voll, daten.data(), n);
            voll += n;
            daten.remove_prefix(n);
            if (voll == sizeof puffer) {
                md5.process_bytes(puffer, voll);
                voll = 0;
            }
        }
    }

    void ende(boost::uuids::detail::md5::digest_type& digest)
    {
        md5.process_bytes(puffer, voll);
        md5.get_digest(digest);
    }
};

struct PdfFlaeche::FertigeSeite {
    SeitenObjekte objekte;
    Verdichter* verdichter = nullptr;
    std::string form;       // the page's own form of its frames, then compressed
    std::string formRahmen; // its bounding box
    std::string inhalt;     // the content, then compressed
    std::string elemente;   // the object stream's data, then compressed
    std::string stromKopf;  // its dictionary's own entries
    std::future<void> gepackt;
};

namespace {

// The objects every document has; pages and their structure follow.
constexpr int kKatalog = 1, kSeitenbaum = 2, kSchrift = 3, kSchriftBeschreibung = 4, kInfo = 5, kSchriftProgramm = 6,
              kUnicode = 7, kMetadaten = 8, kFarbprofil = 9, kStrukturWurzel = 10, kDokument = 11, kUeberschrift = 12,
              kTabelle = 13, kElternbaum = 14, kErstesFreies = 15;

constexpr std::uint64_t kDirekt = 1ull << 62, kImStrom = 2ull << 62;

std::string Verweis(int nummer) { return std::to_string(nummer) + " 0 R"; }

// References to the objects, blank between them.
std::string Verweise(const std::vector<int>& nummern)
{
    std::string s;
    for (int n : nummern) {
        s += Verweis(n);
        s += ' ';
    }
    if (!s.empty())
        s.pop_back();
    return s;
}

// An object stream of `objekte` (number, text): its dictionary's own entries
// and its data, the pairs of number and offset before the objects.
struct ObjektstromTeile {
    std::string woerterbuch;
    std::string daten;
};

ObjektstromTeile Objektstrom(const std::vector<std::pair<int, std::string>>& objekte)
{
    std::string kopf, rumpf;
    for (const auto& [nummer, text] : objekte) {
        kopf += std::to_string(nummer);
        kopf += ' ';
        kopf += std::to_string(rumpf.size());
        kopf += ' ';
        rumpf += text;
        rumpf += '\n';
    }
    return {"/Type/ObjStm/N " + std::to_string(objekte.size()) + "/First " + std::to_string(kopf.size()), kopf + rumpf};
}

// A compressed stream object's text.
std::string Strom(std::string_view woerterbuch, std::string_view gepackt)
{
    std::string s = "<<";
    s += woerterbuch;
    s += "/Length " + std::to_string(gepackt.size()) + "/Filter/FlateDecode>>\nstream\n";
    s += gepackt;
    s += "\nendstream";
    return s;
}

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

constexpr char kHex[] = "0123456789ABCDEF";

// A text string of the document's information, in UTF-16BE.
std::string TextString(std::string_view utf8)
{
    std::string out = "<FEFF";
    auto einheit = [&](unsigned u) {
        for (int s = 12; s >= 0; s -= 4)
            out += kHex[(u >> s) & 0xF];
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

// The text for XML, its markup characters escaped; a broken UTF-8 sequence
// becomes U+FFFD, as in the information's title.
std::string Xml(std::string_view utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t anfang = i;
        const char32_t cp = NaechsterCodepunkt(utf8, i);
        if (cp == '&')
            out += "&amp;";
        else if (cp == '<')
            out += "&lt;";
        else if (cp == '>')
            out += "&gt;";
        else if (cp == 0xFFFD || cp < 0x20 || (cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF)
            out += cp < 0x20 ? " " : "\xEF\xBF\xBD";
        else
            out.append(utf8.substr(anfang, i - anfang));
    }
    return out;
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

// Each character code to its Unicode character, for text extraction and
// screen readers.
std::string Unicodetabelle()
{
    std::string zeichen;
    for (const auto& [u, code] : druckschrift::kWinAnsiSonder) {
        char z[24];
        std::snprintf(z, sizeof z, "<%02X> <%04X>\n", static_cast<unsigned>(code), static_cast<unsigned>(u));
        zeichen += z;
    }
    return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
           "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
           "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n"
           "2 beginbfrange\n<20> <7E> <0020>\n<A0> <FF> <00A0>\nendbfrange\n"
           + std::to_string(druckschrift::kWinAnsiSonder.size()) + " beginbfchar\n" + zeichen
           + "endbfchar\nendcmap\nCMapName currentdict /CMapResource defineresource pop\nend\nend\n";
}

// The XMP metadata: PDF/A-2a and PDF/UA-1, the title, the language and the
// producer as the information says them; the PDF/UA schema described, as
// PDF/A asks of a schema it does not know.
std::string Metadaten(const std::string& titel)
{
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
           "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
           "<pdfaid:part>2</pdfaid:part>\n<pdfaid:conformance>A</pdfaid:conformance>\n</rdf:Description>\n"
           "<rdf:Description rdf:about=\"\" xmlns:pdfuaid=\"http://www.aiim.org/pdfua/ns/id/\">\n"
           "<pdfuaid:part>1</pdfuaid:part>\n</rdf:Description>\n"
           "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
           "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">"
           + Xml(titel)
           + "</rdf:li></rdf:Alt></dc:title>\n"
             "<dc:language><rdf:Bag><rdf:li>de-DE</rdf:li></rdf:Bag></dc:language>\n</rdf:Description>\n"
             "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
             "<pdf:Producer>Mindestnetto</pdf:Producer>\n</rdf:Description>\n"
             "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
             "<xmp:CreatorTool>Mindestnetto</xmp:CreatorTool>\n</rdf:Description>\n"
             "<rdf:Description rdf:about=\"\" xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\""
             " xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\""
             " xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">\n"
             "<pdfaExtension:schemas><rdf:Bag><rdf:li rdf:parseType=\"Resource\">\n"
             "<pdfaSchema:schema>PDF/UA Universal Accessibility Schema</pdfaSchema:schema>\n"
             "<pdfaSchema:namespaceURI>http://www.aiim.org/pdfua/ns/id/</pdfaSchema:namespaceURI>\n"
             "<pdfaSchema:prefix>pdfuaid</pdfaSchema:prefix>\n"
             "<pdfaSchema:property><rdf:Seq><rdf:li rdf:parseType=\"Resource\">\n"
             "<pdfaProperty:name>part</pdfaProperty:name>\n"
             "<pdfaProperty:valueType>Integer</pdfaProperty:valueType>\n"
             "<pdfaProperty:category>internal</pdfaProperty:category>\n"
             "<pdfaProperty:description>Indicates, which part of ISO 14289 standard is followed"
             "</pdfaProperty:description>\n"
             "</rdf:li></rdf:Seq></pdfaSchema:property>\n"
             "</rdf:li></rdf:Bag></pdfaExtension:schemas>\n</rdf:Description>\n"
             "</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"r\"?>";
}

} // namespace

PdfFlaeche::PdfFlaeche(Ziel ziel, std::string titel)
    : ziel_(std::move(ziel)), titel_(std::move(titel)), pruefsumme_(std::make_unique<Pruefsumme>())
{}

PdfFlaeche::~PdfFlaeche()
{
    // Pages still being compressed use their queue entries and the
    // compressors: wait for them before anything goes (a write that failed
    // leaves them so).
    warteschlange_.clear();
}

void PdfFlaeche::schreibe(std::string_view daten)
{
    ziel_(daten);
    pruefsumme_->weiter(daten);
    position_ += daten.size();
}

int PdfFlaeche::neuesObjekt() { return ++objekte_; }

std::uint64_t PdfFlaeche::objekt(int nummer, std::string_view inhalt)
{
    const std::uint64_t ort = position_;
    if (nummer < kErstesFreies)
        verweise_[nummer - 1] = kDirekt | ort;
    schreibe(std::to_string(nummer) + " 0 obj\n");
    schreibe(inhalt);
    schreibe("\nendobj\n");
    return ort;
}

std::uint64_t PdfFlaeche::strom(int nummer, std::string_view woerterbuch, std::string_view daten)
{
    return objekt(nummer, Strom(woerterbuch, Deflate(daten)));
}

std::uint64_t PdfFlaeche::komprimierteObjekte(int nummer, const std::vector<std::pair<int, std::string>>& objekte)
{
    for (std::size_t i = 0; i < objekte.size(); ++i)
        if (objekte[i].first < kErstesFreies)
            verweise_[objekte[i].first - 1] = kImStrom | (static_cast<std::uint64_t>(nummer) << 16) | i;
    const auto [woerterbuch, daten] = Objektstrom(objekte);
    return strom(nummer, woerterbuch, daten);
}

void PdfFlaeche::beginneDokument()
{
    verweise_.assign(kErstesFreies - 1, 0);
    objekte_ = kErstesFreies - 1;
    // The comment of bytes above 127 marks the file as binary for transfers.
    schreibe("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
    objekt(kKatalog, "<</Type/Catalog/Pages 2 0 R/Lang(de-DE)/MarkInfo<</Marked true>>"
                     "/ViewerPreferences<</DisplayDocTitle true>>/StructTreeRoot 10 0 R/Metadata 8 0 R"
                     "/OutputIntents[<</Type/OutputIntent/S/GTS_PDFA1/OutputConditionIdentifier"
                         + TextString(FarbprofilName()) + "/Info" + TextString(FarbprofilName())
                         + "/DestOutputProfile 9 0 R>>]>>");
    objekt(kInfo, "<</Title" + TextString(titel_) + "/Producer(Mindestnetto)/Creator(Mindestnetto)>>");
    // Metadata stays readable to tools that look for it in the bytes.
    const std::string xmp = Metadaten(titel_);
    objekt(kMetadaten,
           "<</Type/Metadata/Subtype/XML/Length " + std::to_string(xmp.size()) + ">>\nstream\n" + xmp + "\nendstream");
    strom(kFarbprofil, "/N 3", Farbprofil());
    seiteBeginnen();
}

void PdfFlaeche::schriftSchreiben()
{
    // The font goes last: it holds the glyphs the pages showed.
    const Schriftmasse& m = Masse();
    const std::string_view basis = SchriftName().substr(SchriftName().find('+') + 1);
    const std::string name = "/" + Teilmengenkennung(vorrat_) + "+" + std::string(basis);
    objekt(kSchrift, "<</Type/Font/Subtype/TrueType/BaseFont" + name
                         + "/FirstChar 32/LastChar 255/Encoding/WinAnsiEncoding/FontDescriptor 4 0 R"
                           "/ToUnicode 7 0 R/Widths"
                         + Breiten() + ">>");
    objekt(kSchriftBeschreibung,
           "<</Type/FontDescriptor/FontName" + name + "/Flags 32/FontBBox[" + std::to_string(m.xMin) + ' '
               + std::to_string(m.yMin) + ' ' + std::to_string(m.xMax) + ' ' + std::to_string(m.yMax) + "]/ItalicAngle "
               + std::to_string(m.italicAngle) + "/Ascent " + std::to_string(m.oberlaenge) + "/Descent "
               + std::to_string(m.unterlaenge) + "/CapHeight " + std::to_string(m.versalhoehe) + "/StemV "
               + std::to_string(m.stammbreite) + "/FontFile2 6 0 R>>");
    const std::string programm = Schriftteilmenge(Schriftprogramm(), vorrat_);
    strom(kSchriftProgramm, "/Length1 " + std::to_string(programm.size()), programm);
    strom(kUnicode, "", Unicodetabelle());
}

void PdfFlaeche::setzeAusrichtung(Ausrichtung ausrichtung)
{
    format_ = ausrichtung == Ausrichtung::Quer ? &kPdfSeiteQuer : &kPdfSeite;
}

int PdfFlaeche::druckbreiteMm() { return format_->druckbreiteMm(); }
int PdfFlaeche::druckhoeheMm() { return format_->druckhoeheMm(); }

void PdfFlaeche::seiteBeginnen()
{
    inhalt_.clear();
    rahmen_.clear();
    imText_ = false;
    inhalt_ += Abbildung(*format_);
    inhalt_ += "1 w\n";
    em_ = 0;
    seite_ = neuesObjekt();
    mcid_ = 0;
    zeilen_.clear();
    // A page's texts are page parts until a role says otherwise.
    if (rolle_ == Rolle::Ueberschrift)
        ueberschriftVorbei_ = true;
    rolle_ = Rolle::Seitenrand;
}

void PdfFlaeche::beginneZeile() { zeilen_.emplace_back(); }

void PdfFlaeche::setzeRolle(Rolle rolle)
{
    // One heading: a later one is what a page repeats.
    if (rolle == Rolle::Ueberschrift && ueberschriftVorbei_)
        rolle = Rolle::Seitenrand;
    if (rolle_ == Rolle::Ueberschrift && rolle != Rolle::Ueberschrift)
        ueberschriftVorbei_ = true;
    rolle_ = rolle;
    if (rolle == Rolle::Kopfzelle || rolle == Rolle::Zelle) {
        if (zeilen_.empty())
            zeilen_.emplace_back();
        zeilen_.back().push_back({.kopf = rolle == Rolle::Kopfzelle, .inhalte = {}});
    }
}

std::string PdfFlaeche::markierung()
{
    switch (rolle_) {
    case Rolle::Seitenrand: return "/Artifact<</Type/Pagination>>BDC ";
    case Rolle::Ueberschrift:
        if (ueberschrift_.empty())
            ueberschriftSeite_ = seite_;
        if (ueberschriftSeite_ != seite_) // a heading does not run on
            return "/Artifact<</Type/Pagination>>BDC ";
        ueberschrift_.push_back(mcid_);
        return "/H1<</MCID " + std::to_string(mcid_++) + ">>BDC ";
    case Rolle::Kopfzelle:
    case Rolle::Zelle:
        zeilen_.back().back().inhalte.push_back(mcid_);
        return (rolle_ == Rolle::Kopfzelle ? "/TH<</MCID " : "/TD<</MCID ") + std::to_string(mcid_++) + ">>BDC ";
    }
    return {};
}

void PdfFlaeche::rahmen(const Rect& r)
{
    // The frames are stroked as one path after the texts: outlines and text
    // are both black, so the order does not show. The path is a form that
    // the pages with the same frames share.
    rahmen_ += std::to_string(r.x1) + ' ' + std::to_string(r.y1) + ' ' + std::to_string(r.x2 - r.x1) + ' '
               + std::to_string(r.y2 - r.y1) + " re\n";
}

void PdfFlaeche::textAusgeben(int x, int y, const std::string& winAnsi)
{
    // (x, y) is the top-left corner; the baseline lies the ascent below it,
    // rounded to whole units. Texts in a row share one text object, each
    // placed relative to the one before: short, repeating operations. Each
    // is a marked content of its own, tagged by its role.
    const int oberlaenge = (DruckschriftOberlaenge2048(schriftgroesse()) + 1024) / 2048;
    const int gx = x, gy = y - oberlaenge;
    if (!imText_) {
        inhalt_ += "BT ";
        textX_ = 0;
        textY_ = 0;
        imText_ = true;
    }
    inhalt_ += markierung();
    inhalt_ += std::to_string(gx - textX_);
    inhalt_ += ' ';
    inhalt_ += std::to_string(gy - textY_);
    inhalt_ += " Td";
    textX_ = gx;
    textY_ = gy;
    Literal(inhalt_, winAnsi);
    inhalt_ += "Tj EMC\n";
    for (char c : winAnsi)
        vorrat_[static_cast<unsigned char>(c)] = true;
}

void PdfFlaeche::textEnde()
{
    if (imText_) {
        inhalt_ += "ET\n";
        imText_ = false;
    }
}

void PdfFlaeche::schriftSetzen()
{
    // The font is part of the graphics state: set once per page and size,
    // outside any clipping's q ... Q.
    const int em = DruckschriftEm(schriftgroesse());
    if (em != em_) {
        textEnde();
        inhalt_ += "/F1 " + std::to_string(em) + " Tf\n";
        em_ = em;
    }
}

void PdfFlaeche::text(int x, int y, const std::string& text)
{
    schriftSetzen();
    textAusgeben(x, y, WinAnsi(text));
}

void PdfFlaeche::beschnittenerText(const Rect& clip, int x, int y, const std::string& text)
{
    schriftSetzen();
    const std::string w = WinAnsi(text);
    // A text inside its rectangle needs no clipping path: the same picture in
    // a third of the bytes.
    const long long links = std::min(clip.x1, clip.x2), rechts = std::max(clip.x1, clip.x2);
    const long long oben = std::max(clip.y1, clip.y2), unten = std::min(clip.y1, clip.y2);
    const long long breite2048 = static_cast<long long>(DruckschriftBreiteRoh(w)) * DruckschriftEm(schriftgroesse());
    const bool innen = x >= links && x * 2048LL + breite2048 <= rechts * 2048LL && y <= oben
                       && y - DruckschriftHoehe(schriftgroesse()) >= unten;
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

namespace {

// Pages compressed ahead of the one being written: enough to keep the
// processors busy, few enough to hold.
unsigned Voraus()
{
    static const unsigned voraus = 2 * std::max(1u, std::thread::hardware_concurrency());
    return voraus;
}

} // namespace

void PdfFlaeche::seiteAbschliessen()
{
    textEnde();
    auto fertig = std::make_unique<FertigeSeite>();
    int form = 0;
    if (!rahmen_.empty()) {
        for (const auto& [rahmen, nummer] : formen_)
            if (rahmen == rahmen_)
                form = nummer;
        if (form == 0) {
            fertig->form = rahmen_ + "S\n";
            // The page and its margin, in the units of the page's mapping.
            fertig->formRahmen = "[-100 " + std::to_string(-std::lround(format_->hoeheMm * 10) - 100) + ' '
                                 + std::to_string(std::lround(format_->breiteMm * 10) + 100) + " 100]";
        }
        inhalt_ += "/Artifact BMC /R Do EMC\n";
    }
    fertig->objekte = {.nummer = static_cast<std::uint32_t>(seite_), .elemente = 0, .inhalt = 0, .strom = 0};
    const int inhalt = neuesObjekt();
    neuesObjekt(); // the object stream, numbered after the content
    fertig->inhalt = std::move(inhalt_);
    inhalt_.clear();

    // The page's rows and cells, per marked content its element (the page's
    // entry in the parent tree), and the page itself, in one compressed
    // object stream.
    const std::string seite = "/Pg " + Verweis(seite_);
    std::vector<std::pair<int, std::string>> objekte;
    std::vector<int> eltern(mcid_, kUeberschrift);
    std::vector<int> kinder;
    for (const auto& zeile : zeilen_) {
        const int tr = neuesObjekt();
        tabellenzeilen_.push_back(static_cast<std::uint32_t>(tr));
        const std::size_t trIndex = objekte.size();
        objekte.emplace_back(tr, std::string());
        kinder.clear();
        for (const Zelle& z : zeile) {
            const int nummer = neuesObjekt();
            kinder.push_back(nummer);
            std::string e = z.kopf ? "<</S/TH/A<</O/Table/Scope/Column>>/P " : "<</S/TD/P ";
            e += Verweis(tr);
            e += seite;
            if (z.inhalte.size() == 1) {
                e += "/K " + std::to_string(z.inhalte[0]);
                eltern[z.inhalte[0]] = nummer;
            } else if (!z.inhalte.empty()) {
                e += "/K[";
                for (int m : z.inhalte) {
                    e += std::to_string(m) + ' ';
                    eltern[m] = nummer;
                }
                e.back() = ']';
            }
            e += ">>";
            objekte.emplace_back(nummer, std::move(e));
        }
        objekte[trIndex].second = "<</S/TR/P 13 0 R/K[" + Verweise(kinder) + "]>>";
    }
    const int feld = neuesObjekt();
    objekte.emplace_back(feld, "[" + Verweise(eltern) + "]");
    elternfelder_.push_back(feld);
    if (!fertig->form.empty()) {
        form = neuesObjekt();
        // A few patterns at most: a list's pages may all differ.
        if (formen_.size() == 4)
            formen_.erase(formen_.begin());
        formen_.emplace_back(rahmen_, form);
    }
    const std::string formVerweis = form != 0 ? "/XObject<</R " + Verweis(form) + ">>" : std::string();
    objekte.emplace_back(seite_, "<</Type/Page/Parent 2 0 R/MediaBox" + MediaBox(*format_)
                                     + "/Resources<</Font<</F1 3 0 R>>" + formVerweis + ">>/Contents " + Verweis(inhalt)
                                     + "/StructParents " + std::to_string(seitenIndex_++) + "/Tabs/S>>");
    fertig->objekte.elemente = static_cast<std::uint32_t>(objekte.size() - 1);
    auto strom = Objektstrom(objekte);
    fertig->stromKopf = std::move(strom.woerterbuch);
    fertig->elemente = std::move(strom.daten);

    // Compressing is most of the work, and each stream is compressed on its
    // own: the next pages are made meanwhile, the bytes stay the same.
    if (verdichter_.empty())
        verdichter_.resize(Voraus() + 2);
    fertig->verdichter = &verdichter_[naechsterVerdichter_++ % verdichter_.size()];
    FertigeSeite* f = fertig.get();
    auto packen = [f] {
        f->inhalt = f->verdichter->deflate(f->inhalt);
        f->elemente = f->verdichter->deflate(f->elemente);
        if (!f->form.empty())
            f->form = f->verdichter->deflate(f->form);
    };
#ifdef __EMSCRIPTEN__
    packen(); // the web page's module has no threads
#else
    try {
        fertig->gepackt = std::async(std::launch::async, packen);
    } catch (const std::system_error&) {
        packen(); // no thread free: here, then
    }
#endif
    warteschlange_.push_back(std::move(fertig));
    while (warteschlange_.size() > Voraus())
        seiteSchreiben();
}

void PdfFlaeche::seiteSchreiben()
{
    FertigeSeite& f = *warteschlange_.front();
    if (f.gepackt.valid())
        f.gepackt.get();
    f.objekte.inhalt = objekt(static_cast<int>(f.objekte.nummer) + 1, Strom("", f.inhalt));
    f.objekte.strom = objekt(static_cast<int>(f.objekte.nummer) + 2, Strom(f.stromKopf, f.elemente));
    if (!f.form.empty())
        f.objekte.form = objekt(static_cast<int>(f.objekte.nummer + 3 + f.objekte.elemente),
                                Strom("/Type/XObject/Subtype/Form/BBox" + f.formRahmen, f.form));
    seitenObjekte_.push_back(f.objekte);
    warteschlange_.pop_front();
}

void PdfFlaeche::neueSeite()
{
    seiteAbschliessen();
    seiteBeginnen();
}

void PdfFlaeche::beendeDokument()
{
    seiteAbschliessen();
    while (!warteschlange_.empty())
        seiteSchreiben();
    schriftSchreiben();

    // The page tree and the structure tree last, compressed together: the
    // table's rows and the pages are known by number, so none is kept.
    std::vector<std::pair<int, std::string>> objekte;
    std::string liste;
    auto verweisliste = [&liste](std::size_t anzahl, const auto& nummer) {
        liste.clear();
        liste.reserve(anzahl * 10);
        for (std::size_t k = 0; k < anzahl; ++k) {
            liste += Verweis(static_cast<int>(nummer(k)));
            liste += (k % 8 == 7) ? '\n' : ' ';
        }
        return liste;
    };
    objekte.emplace_back(kSeitenbaum, "<</Type/Pages/Count " + std::to_string(seitenObjekte_.size()) + "/Kids["
                                          + verweisliste(seitenObjekte_.size(),
                                                         [this](std::size_t k) { return seitenObjekte_[k].nummer; })
                                          + "]>>");
    objekte.emplace_back(kStrukturWurzel, "<</Type/StructTreeRoot/K 11 0 R/ParentTree 14 0 R/ParentTreeNextKey "
                                              + std::to_string(seitenIndex_) + ">>");
    std::string dokument;
    if (!ueberschrift_.empty()) {
        std::string k;
        for (int m : ueberschrift_)
            k += std::to_string(m) + ' ';
        k.pop_back();
        objekte.emplace_back(kUeberschrift,
                             "<</Type/StructElem/S/H1/P 11 0 R/Pg " + Verweis(ueberschriftSeite_) + "/K[" + k + "]>>");
        dokument += "12 0 R ";
    }
    if (!tabellenzeilen_.empty()) {
        objekte.emplace_back(
            kTabelle, "<</Type/StructElem/S/Table/P 11 0 R/K["
                          + verweisliste(tabellenzeilen_.size(), [this](std::size_t k) { return tabellenzeilen_[k]; })
                          + "]>>");
        dokument += "13 0 R ";
    }
    if (!dokument.empty())
        dokument.pop_back();
    objekte.emplace_back(kDokument, "<</Type/StructElem/S/Document/P 10 0 R/K[" + dokument + "]>>");
    std::string nums;
    for (std::size_t k = 0; k < elternfelder_.size(); ++k)
        nums += std::to_string(k) + ' ' + Verweis(elternfelder_[k]) + ((k % 8 == 7) ? '\n' : ' ');
    objekte.emplace_back(kElternbaum, "<</Nums[" + nums + "]>>");
    std::sort(objekte.begin(), objekte.end());
    letzterStrom_ = komprimierteObjekte(neuesObjekt(), objekte);
    querverweise();
}

void PdfFlaeche::querverweise()
{
    // The cross-reference stream: per object its type and where it is, made
    // and compressed in parts; the identifier from the bytes before it.
    const int xref = neuesObjekt();
    const std::uint64_t anfang = position_;
    int stellen = 1;
    while (stellen < 8 && (anfang >> (8 * stellen)) != 0)
        ++stellen;
    // Each entry a row after the PNG predictor "Up": its bytes less the
    // row's above, so the runs of like entries become zeros.
    const int breite = 1 + stellen + 2;
    Deflater deflater;
    std::string teil;
    std::string vorige(breite, '\0'), zeile(breite, '\0');
    auto eintrag = [&](int typ, std::uint64_t feld2, unsigned feld3) {
        zeile[0] = static_cast<char>(typ);
        for (int s = 0; s < stellen; ++s)
            zeile[1 + s] = static_cast<char>((feld2 >> (8 * (stellen - 1 - s))) & 0xFF);
        zeile[1 + stellen] = static_cast<char>((feld3 >> 8) & 0xFF);
        zeile[2 + stellen] = static_cast<char>(feld3 & 0xFF);
        teil += '\x02';
        for (int k = 0; k < breite; ++k)
            teil += static_cast<char>(static_cast<unsigned char>(zeile[k]) - static_cast<unsigned char>(vorige[k]));
        vorige.swap(zeile);
        if (teil.size() >= (1u << 16)) {
            deflater.weiter(teil);
            teil.clear();
        }
    };
    auto verweis = [&](std::uint64_t v) {
        const std::uint64_t wert = v & ((1ull << 62) - 1);
        if ((v & kImStrom) != 0)
            eintrag(2, wert >> 16, static_cast<unsigned>(wert & 0xFFFF));
        else if ((v & kDirekt) != 0)
            eintrag(1, wert, 0);
        else
            eintrag(0, 0, 0);
    };
    eintrag(0, 0, 0xFFFF);
    for (std::uint64_t v : verweise_)
        verweis(v);
    for (const SeitenObjekte& s : seitenObjekte_) {
        eintrag(2, s.nummer + 2, s.elemente);
        eintrag(1, s.inhalt, 0);
        eintrag(1, s.strom, 0);
        for (std::uint32_t i = 0; i < s.elemente; ++i)
            eintrag(2, s.nummer + 2, i);
        if (s.form != 0)
            eintrag(1, s.form, 0);
    }
    // The last object stream and this stream itself.
    eintrag(1, letzterStrom_, 0);
    eintrag(1, anfang, 0);
    deflater.weiter(teil);
    const std::string gepackt = deflater.ende();

    boost::uuids::detail::md5::digest_type digest{};
    pruefsumme_->ende(digest);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&digest[0]);
    std::string id;
    for (int i = 0; i < 16; ++i) {
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 0xF];
    }
    schreibe(std::to_string(xref) + " 0 obj\n<</Type/XRef/Size " + std::to_string(xref + 1) + "/W[1 "
             + std::to_string(stellen) + " 2]/Root 1 0 R/Info 5 0 R/ID[<" + id + "><" + id
             + ">]/DecodeParms<</Predictor 12/Columns " + std::to_string(breite) + ">>/Length "
             + std::to_string(gepackt.size()) + "/Filter/FlateDecode>>\nstream\n");
    schreibe(gepackt);
    schreibe("\nendstream\nendobj\nstartxref\n" + std::to_string(anfang) + "\n%%EOF\n");
}

void PdfFlaeche::verwirfDokument()
{
    warteschlange_.clear(); // waits for what is being compressed
    imText_ = false;
    inhalt_.clear();
    rahmen_.clear();
}

} // namespace zm::pdf
