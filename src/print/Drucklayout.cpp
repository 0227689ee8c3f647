#include "print/Drucklayout.h"

#include "errors/errors.h"
#include "version/Version.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zm {

namespace {

// Amount texts differ only in their digits. Where every digit is equally wide
// and nothing kerns between digits and separators (the print fonts have
// tabular figures), a text is as wide as its form with every digit made "0",
// so a table of any length has a handful of widths to measure.
std::string form(std::string_view text)
{
    std::string f(text);
    for (char& c : f)
        if (c >= '0' && c <= '9')
            c = '0';
    return f;
}

class Breiten {
public:
    explicit Breiten(Zeichenflaeche& surface) : surface_(surface) {}

    // After every change of the font.
    void neueSchrift()
    {
        cache_.clear();
        tabellarisch_ = true;
        const int w = surface_.textBreite("0.00,0");
        for (char d = '1'; d <= '9'; ++d) {
            const std::string probe{d, '.', d, d, ',', d};
            if (surface_.textBreite(probe) != w)
                tabellarisch_ = false;
        }
    }

    bool tabellarisch() const { return tabellarisch_; }

    int operator()(const std::string& text)
    {
        if (!tabellarisch_)
            return surface_.textBreite(text);
        auto [it, neu] = cache_.try_emplace(form(text), 0);
        if (neu)
            it->second = surface_.textBreite(text);
        return it->second;
    }

private:
    Zeichenflaeche& surface_;
    std::unordered_map<std::string, int> cache_;
    bool tabellarisch_ = false;
};

// One text of each form in the data rows.
std::vector<std::string> Formen(const Druckvorlage& in)
{
    std::unordered_map<std::string, std::string> formen;
    for (int row = 1; row < in.rowCount; ++row)
        for (int c = 0; c < kDruckSpalten; ++c) {
            std::string t = in.cell(row, c);
            formen.try_emplace(form(t), std::move(t));
        }
    std::vector<std::string> texte;
    texte.reserve(formen.size());
    for (auto& [f, t] : formen)
        texte.push_back(std::move(t));
    return texte;
}

int BreitesterText(const Druckvorlage& in, const std::vector<std::string>& formen, Breiten& breite)
{
    int w = 0;
    if (breite.tabellarisch()) {
        for (const std::string& t : formen)
            w = std::max(w, breite(t));
    } else {
        for (int row = 1; row < in.rowCount; ++row)
            for (int c = 0; c < kDruckSpalten; ++c)
                w = std::max(w, breite(in.cell(row, c)));
    }
    return w;
}

Drucklayout Layout(Zeichenflaeche& surface, const Druckvorlage& in, Breiten& breite)
{
    Drucklayout l;
    l.pageW = surface.druckbreiteMm() * 10;
    l.pageH = surface.druckhoeheMm() * 10;
    const std::vector<std::string> formen = Formen(in);
    // Titles stand 2 mm from either edge, values 4 mm from the right one and
    // at least 2 mm from the left: "gerundet bis" sets the width unless an
    // amount (seven digits in the full range) needs more.
    for (l.schriftgroesse = kDruckSchriftgroesse;; --l.schriftgroesse) {
        surface.setzeSchriftgroesse(l.schriftgroesse);
        breite.neueSchrift();
        int titel = breite("gerundet bis");
        for (int c = 0; c < kDruckSpalten; ++c)
            titel = std::max(titel, surface.textBreite(in.cell(0, c)));
        l.W = std::max(titel + 2 * kDruckZellAbstand,
                       BreitesterText(in, formen, breite) + kDruckZellAbstand + kDruckWertRechts);
        if (kDruckSpalten * l.W + 1 <= l.pageW)
            break;
        if (l.schriftgroesse == kKleinsteSchriftgroesse)
            throw PrinterError(PrinterError::Kind::SeiteZuSchmal);
    }
    l.L = DruckLinks(l.pageW, kDruckSpalten * l.W);
    l.H = surface.textHoehe("Hq") + 2 * kDruckZellAbstand;
    if (l.H <= 0 || l.pageH - kDruckKopfUndFuss < l.H)
        throw PrinterError(PrinterError::Kind::SeiteZuKlein);
    l.R = (l.pageH - kDruckKopfUndFuss) / l.H;
    l.N = in.rowCount - 1;
    l.P = l.N / l.R;
    if (l.N % l.R != 0)
        l.P += 1;
    // A grid without data rows still gets its page, so the document is ended.
    if (l.P < 1)
        l.P = 1;
    return l;
}

} // namespace

std::string DruckBegrenzung(const Druckvorlage& in)
{
    // The ceiling part follows the entry, not the text: a typed text that is
    // no entry prints the ceiling variant, as it computes capped.
    if (in.begrenzungIndex == -1 || in.begrenzungIndex == 0)
        return " / Begrenzung auf BBG " + in.rechtskreis;
    if (in.begrenzungIndex == 1)
        return " / keine Begrenzung auf BBG";
    return {};
}

std::string DruckTitel(const Druckvorlage& in)
{
    return "Mindestnettotabelle " + in.jahr + " in Euro " + DruckBegrenzung(in) + " / Aufstockung " + in.prozent + " %";
}

int DruckLinks(int seitenbreite, int breite)
{
    if (seitenbreite >= breite + kDruckLinksWeit)
        return kDruckLinksWeit;
    if (seitenbreite >= breite + kDruckLinksEng)
        return kDruckLinksEng;
    return 1;
}

std::string DruckFusszeile(const std::string& attribution, int seite, int seiten)
{
    return MN_PRODUKTNAME " " MN_VERSION_PRODUKT " " + attribution + " -  Seite " + std::to_string(seite) + " von "
           + std::to_string(seiten);
}

Drucklayout BerechneLayout(Zeichenflaeche& surface, const Druckvorlage& in)
{
    Breiten breite(surface);
    return Layout(surface, in, breite);
}

bool DruckeSeitenFolge(Zeichenflaeche& surface, const DruckSeiten& seiten, const std::function<int(int seite)>& inhalt,
                       const std::function<void(const std::string&)>& status, const DruckWeiter& weiter)
{
    surface.beginneDokument();

    const int P = seiten.seiten;
    for (int p = seiten.erste; p <= seiten.letzte; ++p) {
        if (weiter && !weiter(p, P)) {
            surface.verwirfDokument();
            status(seiten.attribution);
            return false;
        }
        status("Drucke Seite " + std::to_string(p) + " von " + std::to_string(P));
        // The title heads the document; the pages after the first printed
        // repeat it.
        surface.setzeRolle(p == seiten.erste ? Rolle::Ueberschrift : Rolle::Seitenrand);
        surface.text(seiten.links, -kDruckTitelOben, seiten.titel);
        const int y = inhalt(p);
        surface.setzeRolle(Rolle::Seitenrand);
        surface.text(seiten.links, y + seiten.zeilenhoehe - kDruckFussUnterZeile,
                     DruckFusszeile(seiten.attribution, p, P));

        if (p == seiten.letzte) {
            status(seiten.attribution);
            surface.beendeDokument();
        } else {
            surface.neueSeite();
        }
    }
    return true;
}

bool DruckeTabelle(Zeichenflaeche& surface, const Druckvorlage& in,
                   const std::function<void(const std::string&)>& status, const DruckWeiter& weiter)
{
    surface.setzeAusrichtung(Ausrichtung::Hoch);
    Breiten breite(surface);
    const Drucklayout l = Layout(surface, in, breite);
    const int W = l.W, H = l.H, L = l.L, R = l.R, N = l.N, P = l.P;
    DruckSeiten seiten{.titel = DruckTitel(in),
                       .attribution = in.attribution,
                       .links = L,
                       .zeilenhoehe = H,
                       .seiten = P,
                       .erste = std::max(1, in.ersteSeite),
                       .letzte = in.letzteSeite > 0 ? std::min(P, in.letzteSeite) : P};
    if (seiten.erste > seiten.letzte)
        throw PrinterError(PrinterError::Kind::SeitenNichtVorhanden);

    return DruckeSeitenFolge(
        surface, seiten,
        [&](int p) {
            // The title row is the table's head on the first page printed,
            // a repetition on the others.
            const bool kopf = p == seiten.erste;
            if (kopf)
                surface.beginneZeile();
            for (int c = 0; c < kDruckSpalten; ++c) {
                const Rect r{L + c * W, -kDruckTabelleOben, L + (c + 1) * W, -kDruckTabelleOben - H};
                surface.rahmen(r);
                if (kopf)
                    surface.setzeRolle(Rolle::Kopfzelle);
                surface.beschnittenerText(r, r.x1 + kDruckZellAbstand, r.y1 - kDruckZellAbstand, in.cell(0, c));
            }

            int y = -kDruckTabelleOben - H;
            for (int k = 1; k <= R; ++k) {
                const int zeile = (p - 1) * R + k;
                if (zeile > N)
                    break;
                surface.beginneZeile();
                for (int c = 0; c < kDruckSpalten; ++c) {
                    const Rect r{L + c * W, y, L + (c + 1) * W, y - H};
                    surface.rahmen(r);
                    surface.setzeRolle(Rolle::Zelle);
                    const std::string t = in.cell(zeile, c);
                    surface.beschnittenerText(r, r.x2 - breite(t) - kDruckWertRechts, y - kDruckZellAbstand, t);
                }
                y -= H;
            }
            return y;
        },
        status, weiter);
}

} // namespace zm
