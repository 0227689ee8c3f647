#include "anwendung/ListenDruck.h"

#include "errors/errors.h"
#include "pdf/PdfDokument.h"
#include "print/TabellenDruck.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <vector>

namespace zm {

namespace {

constexpr char kSpalteZeile[] = "Zeile";
// The message column is never narrower than this (or its title) unless its
// texts are shorter; longer messages wrap inside it.
constexpr int kFehlerMindestens = 400;
// Where even landscape in the smallest font is too narrow, the widest columns
// give up width down to this and clip their texts; below it a column shows
// too little to be read.
constexpr int kSchmalsteSpalte = 60;

// The texts of one printed line: its number, its fields, its four amounts and
// its message (a bad line's error, else a correction of its percentage).
class Zellen {
public:
    explicit Zellen(const ListenAnsicht& liste)
        : liste_(liste),
          eigene_(liste.titel.size() >= kErgebnisSpalten.size() ? liste.titel.size() - kErgebnisSpalten.size() : 0)
    {}

    std::size_t spalten() const { return 1 + eigene_ + kErgebnisSpalten.size(); }
    std::size_t fehlerSpalte() const { return spalten() - 1; }
    // The line number and the amounts stand right, as the table's amounts.
    bool rechts(std::size_t c) const { return c == 0 || (c > eigene_ && c < fehlerSpalte()); }

    std::string titel(std::size_t c) const
    {
        if (c == 0)
            return kSpalteZeile;
        if (c - 1 < liste_.titel.size())
            return Einzeilig(liste_.titel[c - 1]);
        return {};
    }

    std::string text(const ListenZeile& z, std::size_t c) const
    {
        if (c == 0)
            return std::to_string(z.zeile);
        if (c <= eigene_)
            return c - 1 < z.felder.size() ? Einzeilig(z.felder[c - 1]) : std::string();
        if (c < fehlerSpalte())
            return z.werte[c - 1 - eigene_];
        return z.fehler.empty() ? z.korrektur : z.fehler;
    }

private:
    // A quoted field may hold line breaks and tabs; a cell prints one line.
    static std::string Einzeilig(std::string t)
    {
        for (char& ch : t)
            if (ch == '\r' || ch == '\n' || ch == '\t')
                ch = ' ';
        return t;
    }

    const ListenAnsicht& liste_;
    std::size_t eigene_;
};

// `text` in lines no wider than `breite`, broken between words; a word wider
// than that stands alone on its line and is clipped.
std::vector<std::string> Umbruch(Zeichenflaeche& surface, const std::string& text, int breite)
{
    std::vector<std::string> zeilen;
    std::string zeile;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t ende = std::min(text.find(' ', i), text.size());
        const std::string wort = text.substr(i, ende - i);
        i = ende + 1;
        if (wort.empty())
            continue;
        const std::string laenger = zeile.empty() ? wort : zeile + ' ' + wort;
        if (zeile.empty() || surface.textBreite(laenger) <= breite) {
            zeile = laenger;
        } else {
            zeilen.push_back(std::move(zeile));
            zeile = wort;
        }
    }
    if (!zeile.empty() || zeilen.empty())
        zeilen.push_back(std::move(zeile));
    return zeilen;
}

// The widest width X that the columns `bedarf` may keep so that they sum to at
// most `platz`: each keeps min(its need, X).
int Deckel(std::vector<int> bedarf, int platz)
{
    std::sort(bedarf.begin(), bedarf.end());
    long long summe = 0;
    for (std::size_t i = 0; i < bedarf.size(); ++i) {
        const long long rest = static_cast<long long>(bedarf.size() - i);
        if (summe + bedarf[i] * rest > platz)
            return static_cast<int>((platz - summe) / rest);
        summe += bedarf[i];
    }
    return bedarf.empty() ? platz : bedarf.back();
}

struct Layout {
    int pageW = 0, pageH = 0;
    int L = 0;
    int H = 0;                                     // a row of one line
    int textH = 0;                                 // each further line of a wrapped message
    std::vector<int> W;                            // column widths
    std::vector<std::vector<std::string>> meldung; // per line: its message in lines
    std::vector<std::size_t> anfang;               // per page its first line, then the line count
    int seiten() const { return static_cast<int>(anfang.size()) - 1; }
};

// Column widths as the table's: the title plus 4 mm, the widest text plus
// 6 mm. The font shrinks to kKleinsteSchriftgroesse until the columns fit beside
// a message column of kFehlerMindestens, first portrait, the table's page,
// then landscape. Where they fit neither way (many or long columns), the
// widest columns are narrowed to an equal width and clip their texts: every
// column and every line is printed, none dropped.
Layout BerechneListenLayout(Zeichenflaeche& surface, const ListenAnsicht& liste, const Zellen& zellen)
{
    const std::size_t n = zellen.spalten(), fehler = zellen.fehlerSpalte();
    // The widest text of a column at one size is its widest at every size:
    // widths grow with the font alike. So each cell is measured once.
    std::vector<std::string> titel(n), breitester(n);
    surface.setzeSchriftgroesse(kDruckSchriftgroesse);
    {
        std::vector<int> w(n, -1);
        for (std::size_t c = 0; c < n; ++c)
            titel[c] = zellen.titel(c);
        for (const ListenZeile& z : liste.zeilen)
            for (std::size_t c = 0; c < n; ++c) {
                std::string t = zellen.text(z, c);
                const int b = surface.textBreite(t);
                if (b > w[c]) {
                    w[c] = b;
                    breitester[c] = std::move(t);
                }
            }
    }

    Layout l;
    std::vector<int> bedarf(n);
    int groesse = kDruckSchriftgroesse;
    bool passt = false;
    int vorherigeBreite = -1;
    for (const bool quer : {false, true}) {
        surface.setzeAusrichtung(quer ? Ausrichtung::Quer : Ausrichtung::Hoch);
        l.pageW = surface.druckbreiteMm() * 10;
        l.pageH = surface.druckhoeheMm() * 10;
        if (l.pageW == vorherigeBreite)
            break; // the surface does not turn
        vorherigeBreite = l.pageW;
        for (groesse = kDruckSchriftgroesse; groesse >= kKleinsteSchriftgroesse; --groesse) {
            surface.setzeSchriftgroesse(groesse);
            for (std::size_t c = 0; c < n; ++c)
                bedarf[c] = std::max(surface.textBreite(titel[c]) + 2 * kDruckZellAbstand,
                                     surface.textBreite(breitester[c]) + kDruckZellAbstand + kDruckWertRechts);
            const int andere = std::accumulate(bedarf.begin(), bedarf.end(), 0) - bedarf[fehler];
            const int fehlerMin = std::min(
                bedarf[fehler], std::max(kFehlerMindestens, surface.textBreite(titel[fehler]) + 2 * kDruckZellAbstand));
            if (andere + fehlerMin + 1 <= l.pageW) {
                passt = true;
                break;
            }
        }
        if (passt)
            break;
    }
    if (!passt) {
        // The last page tried, in the smallest font.
        groesse = kKleinsteSchriftgroesse;
        surface.setzeSchriftgroesse(groesse);
    }

    l.W = bedarf;
    const int fehlerTitel = surface.textBreite(titel[fehler]) + 2 * kDruckZellAbstand;
    const int fehlerMin = std::min(bedarf[fehler], std::max(kFehlerMindestens, fehlerTitel));
    if (!passt) {
        std::vector<int> andere(bedarf.begin(), bedarf.end() - 1);
        const int deckel = Deckel(andere, l.pageW - 1 - fehlerMin);
        if (deckel < kSchmalsteSpalte)
            throw PrinterError(PrinterError::Kind::ListeZuBreit);
        for (std::size_t c = 0; c < fehler; ++c)
            l.W[c] = std::min(l.W[c], deckel);
    }
    const int andere = std::accumulate(l.W.begin(), l.W.end() - 1, 0);
    l.W[fehler] = std::min(bedarf[fehler], l.pageW - 1 - andere);
    const int breite = andere + l.W[fehler];
    l.L = DruckLinks(l.pageW, breite);

    l.textH = surface.textHoehe("Hq");
    l.H = l.textH + 2 * kDruckZellAbstand;
    const int platz = l.pageH - kDruckKopfUndFuss;
    if (l.H <= 0 || platz < l.H)
        throw PrinterError(PrinterError::Kind::SeiteZuKlein);

    // Rows as high as their message's lines, whole on one page.
    const int hoechstensZeilen = 1 + (platz - l.H) / std::max(1, l.textH);
    l.meldung.reserve(liste.zeilen.size());
    l.anfang.push_back(0);
    int belegt = 0;
    for (std::size_t i = 0; i < liste.zeilen.size(); ++i) {
        std::vector<std::string> zeilen = Umbruch(surface, zellen.text(liste.zeilen[i], fehler), l.W[fehler] - 60);
        if (static_cast<int>(zeilen.size()) > hoechstensZeilen)
            zeilen.resize(hoechstensZeilen);
        const int h = l.H + (static_cast<int>(zeilen.size()) - 1) * l.textH;
        if (belegt > 0 && belegt + h > platz) {
            l.anfang.push_back(i);
            belegt = 0;
        }
        belegt += h;
        l.meldung.push_back(std::move(zeilen));
    }
    l.anfang.push_back(liste.zeilen.size());
    return l;
}

} // namespace

std::string ListenTitel(const Eingaben& vorgaben)
{
    Eingaben e = vorgaben;
    Langformen(e);
    Druckvorlage in;
    SetzeEingaben(in, e);
    const std::string rechtskreis = in.begrenzungIndex == 1 ? " / Rechtskreis " + in.rechtskreis : std::string();
    return "Mindestnettoliste in Euro, Vorgaben: " + in.jahr + DruckBegrenzung(in) + rechtskreis + " / Aufstockung "
           + in.prozent + " %";
}

bool DruckeListe(Zeichenflaeche& surface, const ListenAnsicht& liste, const Eingaben& vorgaben,
                 const std::function<void(const std::string&)>& status, const DruckWeiter& weiter)
{
    const Zellen zellen(liste);
    const Layout l = BerechneListenLayout(surface, liste, zellen);
    const std::size_t n = zellen.spalten(), fehler = zellen.fehlerSpalte();
    const DruckSeiten seiten{.titel = ListenTitel(vorgaben),
                             .attribution = kAttribution,
                             .links = l.L,
                             .zeilenhoehe = l.H,
                             .seiten = l.seiten(),
                             .erste = 1,
                             .letzte = l.seiten()};

    return DruckeSeitenFolge(
        surface, seiten,
        [&](int p) {
            // The title row on every page, the table's head on the first.
            const bool kopf = p == 1;
            if (kopf)
                surface.beginneZeile();
            int x = l.L;
            for (std::size_t c = 0; c < n; ++c) {
                const Rect r{x, -kDruckTabelleOben, x + l.W[c], -kDruckTabelleOben - l.H};
                surface.rahmen(r);
                if (kopf)
                    surface.setzeRolle(Rolle::Kopfzelle);
                surface.beschnittenerText(r, r.x1 + kDruckZellAbstand, r.y1 - kDruckZellAbstand, zellen.titel(c));
                x = r.x2;
            }
            int y = -kDruckTabelleOben - l.H;
            for (std::size_t i = l.anfang[p - 1]; i < l.anfang[p]; ++i) {
                const ListenZeile& z = liste.zeilen[i];
                const std::vector<std::string>& meldung = l.meldung[i];
                const int h = l.H + (static_cast<int>(meldung.size()) - 1) * l.textH;
                x = l.L;
                surface.beginneZeile();
                for (std::size_t c = 0; c < n; ++c) {
                    const Rect r{x, y, x + l.W[c], y - h};
                    surface.rahmen(r);
                    surface.setzeRolle(Rolle::Zelle);
                    if (c == fehler) {
                        for (std::size_t k = 0; k < meldung.size(); ++k)
                            if (!meldung[k].empty())
                                surface.beschnittenerText(r, r.x1 + kDruckZellAbstand,
                                                          y - kDruckZellAbstand - static_cast<int>(k) * l.textH,
                                                          meldung[k]);
                    } else {
                        const std::string t = zellen.text(z, c);
                        if (!t.empty())
                            surface.beschnittenerText(r,
                                                      zellen.rechts(c) ? r.x2 - surface.textBreite(t) - kDruckWertRechts
                                                                       : r.x1 + kDruckZellAbstand,
                                                      y - kDruckZellAbstand, t);
                    }
                    x = r.x2;
                }
                y -= h;
            }
            return y;
        },
        status, weiter);
}

namespace pdf {

namespace {

Druckauftrag Liste(const ListenAnsicht& liste, const Eingaben& vorgaben,
                   const std::function<void(const std::string&)>& status, const DruckWeiter& weiter)
{
    return [&](Zeichenflaeche& surface) { return DruckeListe(surface, liste, vorgaben, status, weiter); };
}

} // namespace

bool SchreibeListenPdf(const Ziel& ziel, const ListenAnsicht& liste, const Eingaben& vorgaben,
                       const std::function<void(const std::string&)>& status, const DruckWeiter& weiter)
{
    return SchreibePdf(ziel, ListenTitel(vorgaben), Liste(liste, vorgaben, status, weiter));
}

bool SpeichereListenPdf(const std::string& datei, const ListenAnsicht& liste, const Eingaben& vorgaben,
                        const std::function<void(const std::string&)>& status, const DruckWeiter& weiter)
{
    return SpeicherePdf(datei, ListenTitel(vorgaben), Liste(liste, vorgaben, status, weiter));
}

} // namespace pdf

} // namespace zm
