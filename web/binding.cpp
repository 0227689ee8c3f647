// The core for the web page: what the window does on "Berechnen", "Drucken"
// and a click on a cell, over the same texts. Only web/mindestnetto.js calls
// these functions.
//
// A page runs one instance as its session (it holds the table the grid
// shows) and one instance in each worker, which computes blocks of rows. Rows
// cross between instances as bytes, so no number is ever turned into
// JavaScript and back.

#include "anwendung/Eingabefelder.h"
#include "anwendung/ListenDruck.h"
#include "anwendung/Liste.h"
#include "anwendung/Zeilenbloecke.h"
#include "errors/errors.h"
#include "numtext/numtext.h"
#include "pdf/PdfDokument.h"
#include "print/Drucklayout.h"
#include "print/Seitenformat.h"
#include "print/TabellenDruck.h"
#include "table/Csv.h"
#include "table/Felder.h"
#include "table/Meldungen.h"
#include "table/Nachweis.h"
#include "table/Tabelle.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cerrno>
#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zm::web {

using emscripten::val;

namespace {

std::string text(const val& texte, const char* name)
{
    const val t = texte[name];
    return t.isString() ? t.as<std::string>() : std::string();
}

Eingaben eingaben(const val& texte)
{
    Eingaben e;
    e.jahr = text(texte, "jahr");
    e.begrenzung = text(texte, "begrenzung");
    e.rechtskreis = text(texte, "rechtskreis");
    e.prozent = text(texte, "prozent");
    e.von = text(texte, "von");
    e.bis = text(texte, "bis");
    return e;
}

val texte(const Eingaben& e)
{
    val t = val::object();
    t.set("jahr", e.jahr);
    t.set("begrenzung", e.begrenzung);
    t.set("rechtskreis", e.rechtskreis);
    t.set("prozent", e.prozent);
    t.set("von", e.von);
    t.set("bis", e.bis);
    return t;
}

const char* feldId(Korrektur::Feld f)
{
    switch (f) {
    case Korrektur::Feld::Von: return "ZmVEdiVon";
    case Korrektur::Feld::Bis: return "ZmVEdiBis";
    case Korrektur::Feld::Prozent: break;
    }
    return "ZmVLEdiProz";
}

val bytes(const void* data, std::size_t size)
{
    return val(emscripten::typed_memory_view(size, static_cast<const std::uint8_t*>(data)));
}

// Records the pages of a print and hands each finished page to the page as
// lines of drawing operations: "R x1 y1 x2 y2", "T x y text", "C x1 y1 x2 y2
// x y text", fields separated by tabs. Text sizes come from the core's print
// font (print/Druckschrift.h), as for the window's printer and the PDF.
class SeitenFlaeche : public Zeichenflaeche {
public:
    SeitenFlaeche(int breiteMm, int hoeheMm, val messer, val seite)
        : breiteMm_(breiteMm), hoeheMm_(hoeheMm), messer_(std::move(messer)), seite_(std::move(seite))
    {}

    void setzeAusrichtung(Ausrichtung) override {}
    void beginneDokument() override { ops_.clear(); }
    void setzeSchriftgroesse(int zellhoehe) override
    {
        Zeichenflaeche::setzeSchriftgroesse(zellhoehe);
        messer_.call<void>("schrift", std::string(kDruckschriftName), zellhoehe);
    }
    int druckbreiteMm() override { return breiteMm_; }
    int druckhoeheMm() override { return hoeheMm_; }

    void rahmen(const Rect& r) override { ops_ += "R\t" + zahlen({r.x1, r.y1, r.x2, r.y2}) + "\n"; }
    void text(int x, int y, const std::string& t) override { ops_ += "T\t" + zahlen({x, y}) + "\t" + t + "\n"; }
    void beschnittenerText(const Rect& r, int x, int y, const std::string& t) override
    {
        ops_ += "C\t" + zahlen({r.x1, r.y1, r.x2, r.y2, x, y}) + "\t" + t + "\n";
    }
    void neueSeite() override { gib(); }
    void beendeDokument() override { gib(); }

private:
    static std::string zahlen(std::initializer_list<int> z)
    {
        std::string s;
        for (int v : z) {
            if (!s.empty())
                s += '\t';
            s += std::to_string(v);
        }
        return s;
    }
    void gib()
    {
        seite_(ops_);
        ops_.clear();
    }

    int breiteMm_;
    int hoeheMm_;
    val messer_;
    val seite_;
    std::string ops_;
};

// Rows from the bytes of Sitzung::tabellenBytes.
std::vector<Zeile> zeilenAus(const val& zeilenBytes)
{
    std::vector<Zeile> zeilen(zeilenBytes["length"].as<std::size_t>() / sizeof(Zeile));
    bytes(zeilen.data(), zeilen.size() * sizeof(Zeile)).call<void>("set", zeilenBytes);
    return zeilen;
}

// Bytes written in pieces, to `stueck` as Uint8Array copies.
std::function<void(std::string_view)> stueckeAn(val stueck)
{
    return [stueck = std::move(stueck)](std::string_view s) { stueck(bytes(s.data(), s.size()).call<val>("slice")); };
}

// A print's status texts and page numbers, to `ziel`'s status and weiter.
std::function<void(const std::string&)> statusAn(const val& ziel)
{
    return [status = ziel["status"]](const std::string& t) { status(t); };
}
DruckWeiter weiterAn(const val& ziel)
{
    return [weiter = ziel["weiter"]](int seite, int seiten) { return weiter(seite, seiten).as<bool>(); };
}

// A breakdown as {titel, schritte, lohnsteuer, text} with lines {text, betrag}.
val nachweisWert(const Nachweis& n)
{
    auto liste = [](const std::vector<NachweisZeile>& zeilen) {
        val l = val::array();
        for (const NachweisZeile& nz : zeilen) {
            val e = val::object();
            e.set("text", nz.text);
            e.set("betrag", numtext::formatMoney(nz.betrag));
            l.call<void>("push", e);
        }
        return l;
    };
    val antwort = val::object();
    antwort.set("titel", n.titel);
    antwort.set("schritte", liste(n.schritte));
    antwort.set("lohnsteuer", liste(n.lohnsteuer));
    antwort.set("text", NachweisText(n));
    return antwort;
}

// A Uint8Array's bytes as a string.
std::string bytesAus(const val& quelle)
{
    std::string s(quelle["length"].as<std::size_t>(), '\0');
    bytes(s.data(), s.size()).call<void>("set", quelle);
    return s;
}

} // namespace

// The page's session: the run being computed and the table the grid shows.
class Sitzung {
public:
    // The checks of "Berechnen" on the six texts; on success room for the
    // rows, which the workers fill. Returns {texte, korrekturen, fehler, zeilen}.
    val beginne(val eingabeTexte)
    {
        laufend_ = Ergebnis{eingaben(eingabeTexte), {}, {}, {}, {}};
        std::size_t anzahl = 0;
        try {
            laufend_.zeilen.clear();
            anzahl = ZeilenAnzahl(Vorbereite(laufend_));
            laufend_.zeilen.resize(anzahl);
        } catch (...) {
            laufend_.fehler = std::current_exception();
            laufend_.zeilen = {};
            anzahl = 0;
        }

        val antwort = val::object();
        antwort.set("texte", texte(laufend_.eingaben));
        val korrekturen = val::array();
        for (const Korrektur& k : laufend_.korrekturen) {
            val z = val::object();
            z.set("feld", std::string(feldId(k.feld)));
            z.set("vorher", k.vorher);
            z.set("nachher", k.nachher);
            z.set("text", beschreibe(k));
            korrekturen.call<void>("push", z);
        }
        antwort.set("korrekturen", korrekturen);
        antwort.set("fehler", laufend_.ok() ? std::string() : Meldung(laufend_.fehler));
        antwort.set("zeilen", static_cast<double>(anzahl));
        antwort.set("meldung", MeldungBerechnet(anzahl));
        return antwort;
    }

    // The bytes of the rows being computed; a view that is valid until the
    // module's memory grows, so take it afresh for every block.
    val speicher() { return bytes(laufend_.zeilen.data(), laufend_.zeilen.size() * sizeof(Zeile)); }

    // All blocks have arrived: the run becomes the table the grid shows.
    void uebernimm()
    {
        tabelle_ = std::move(laufend_);
        laufend_ = Ergebnis{};
    }

    // A block failed: the grid keeps the previous table.
    void verwirf() { laufend_ = Ergebnis{}; }

    // A block of visible rows as text, cells separated by tabs, rows by line feeds.
    std::string zellen(double erste, double anzahl) const
    {
        std::string s;
        const auto ende = std::min(tabelle_.zeilen.size(), static_cast<std::size_t>(erste + anzahl));
        for (auto z = static_cast<std::size_t>(erste); z < ende; ++z) {
            for (std::size_t c = 0; c < kSpalten; ++c) {
                if (c > 0)
                    s += '\t';
                numtext::appendMoney(s, tabelle_.zeilen[z][c]);
            }
            s += '\n';
        }
        return s;
    }

    // The table shown as the bytes of `mindestnetto-cli --csv`, handed to
    // `stueck` in pieces (Uint8Array copies), so it never exists twice here.
    void csv(val stueck) const { SchreibeCsv(tabelle_.zeilen, stueckeAn(stueck)); }

    // The breakdown of a value cell of the table shown: {titel, schritte,
    // lohnsteuer} with lines {text, betrag}, or {fehler}.
    val nachweis(double zeile, int spalte) const
    {
        val antwort = val::object();
        try {
            const auto z = static_cast<std::size_t>(zeile);
            if (z >= tabelle_.zeilen.size() || spalte < static_cast<int>(kErsteWertspalte)
                || spalte >= static_cast<int>(kSpalten))
                throw UnknownError();
            return nachweisWert(
                Erklaere(tabelle_, tabelle_.zeilen[z][1], KlasseDerSpalte(static_cast<std::size_t>(spalte))));
        } catch (...) {
            antwort.set("fehler", Meldung(std::current_exception()));
        }
        return antwort;
    }

    // The name offered for a saved table, from the computed inputs.
    std::string dateiname(const std::string& endung) const { return Dateiname(tabelle_.eingaben, endung); }

    // The computed texts of the table shown (the print title names them).
    val eingabeTexte() const { return texte(tabelle_.eingaben); }

    // The bytes of the rows shown, for the worker that lays out the print or
    // writes the PDF.
    val tabellenBytes() const { return bytes(tabelle_.zeilen.data(), tabelle_.zeilen.size() * sizeof(Zeile)); }

private:
    Ergebnis laufend_;
    Ergebnis tabelle_;
};

// In a worker: the monthly list the page shows. It stays here, with the
// bytes it was read from, for the breakdowns and the downloads; the page gets
// its cells in one piece.
class Liste {
public:
    // Computes the list in `inhalt` (a Uint8Array) with the page's choices
    // for lines that give none. Returns {fehler}, keeping the list before,
    // or {titel, spalten, text, grenzen, arten, meldung}: the cells of
    // each line (its fields, the four results, its error, its correction)
    // one after the other in `text` (UTF-8), cell i from grenzen[i] to
    // grenzen[i + 1]; arten per line 0 good, 1 bad, 2 corrected.
    val lies(val inhalt, val vorgabeTexte)
    {
        val antwort = val::object();
        try {
            std::string neu = bytesAus(inhalt);
            const Eingaben vorgaben = eingaben(vorgabeTexte);
            ListenAnsicht ansicht = LiesListe(neu, vorgaben);
            std::string text;
            std::vector<std::uint32_t> grenzen{0};
            std::vector<std::uint8_t> arten;
            grenzen.reserve(ansicht.zeilen.size() * (ansicht.titel.size() + 1) + 1);
            arten.reserve(ansicht.zeilen.size());
            const auto zelle = [&](const std::string& t) {
                text += t;
                grenzen.push_back(static_cast<std::uint32_t>(text.size()));
            };
            for (const ListenZeile& z : ansicht.zeilen) {
                for (const std::string& f : z.felder)
                    zelle(f);
                for (const std::string& w : z.werte)
                    zelle(w);
                zelle(z.fehler);
                zelle(z.korrektur);
                arten.push_back(!z.fehler.empty() ? 1 : !z.korrektur.empty() ? 2 : 0);
            }
            val titel = val::array();
            for (const std::string& t : ansicht.titel)
                titel.call<void>("push", t);
            antwort.set("titel", titel);
            antwort.set("spalten", static_cast<double>(ansicht.titel.size() + 1));
            antwort.set("text", bytes(text.data(), text.size()).call<val>("slice"));
            antwort.set("grenzen",
                        val(emscripten::typed_memory_view(grenzen.size(), grenzen.data())).call<val>("slice"));
            antwort.set("arten", bytes(arten.data(), arten.size()).call<val>("slice"));
            antwort.set("meldung", MeldungListe(ansicht));
            inhalt_ = std::move(neu);
            vorgaben_ = vorgaben;
            ansicht_ = std::move(ansicht);
        } catch (...) {
            antwort.set("fehler", Meldung(std::current_exception()));
        }
        return antwort;
    }

    // The breakdown of line `index` (from 0, as lies gave them), or for a
    // bad line {fehler}, its message.
    val nachweis(double index) const
    {
        try {
            const auto i = static_cast<std::size_t>(index);
            if (i >= ansicht_.zeilen.size())
                throw UnknownError();
            return nachweisWert(ErklaereZeile(ansicht_.zeilen[i]));
        } catch (...) {
            val antwort = val::object();
            antwort.set("fehler", Meldung(std::current_exception()));
            return antwort;
        }
    }

    // The list's printed pages, the bytes of `mindestnetto-cli --liste --pdf`,
    // handed to `ziel` as for schreibePdf. Returns the German error, or "".
    std::string pdf(val ziel) const
    {
        try {
            pdf::SchreibeListenPdf(stueckeAn(ziel["stueck"]), ansicht_, vorgaben_, statusAn(ziel), weiterAn(ziel));
            return {};
        } catch (...) {
            return Meldung(std::current_exception());
        }
    }

    // The bytes of `mindestnetto-cli --liste`: {bytes} or {fehler}.
    val csv() const
    {
        val antwort = val::object();
        try {
            const std::string aus = ListenErgebnis(inhalt_, vorgaben_);
            antwort.set("bytes", bytes(aus.data(), aus.size()).call<val>("slice"));
        } catch (...) {
            antwort.set("fehler", Meldung(std::current_exception()));
        }
        return antwort;
    }

private:
    std::string inhalt_;
    Eingaben vorgaben_;
    ListenAnsicht ansicht_;
};

// The name offered for a list's result, from the list's file name.
std::string listenDateiname(const std::string& liste, const std::string& endung)
{
    return ListenDateiname(liste, endung);
}

// Why the browser could not read the file `datei`: its DOMException's name
// ("NotFoundError", "NotReadableError", ...) as the system's error number.
std::string leseFehler(const std::string& datei, const std::string& domFehler)
{
    const int errnum = domFehler == "NotFoundError"                                      ? ENOENT
                       : domFehler == "NotReadableError" || domFehler == "SecurityError" ? EACCES
                                                                                         : EIO;
    return Meldung(std::make_exception_ptr(ReadError(datei, errnum)));
}

// In a worker: rows [erste, erste + anzahl) of the run over the (already
// corrected) texts, as bytes for Sitzung::speicher. Returns {zeilen} or {fehler}.
val berechneBlock(val eingabeTexte, double erste, double anzahl)
{
    val antwort = val::object();
    try {
        const auto zeilen
            = BerechneBlock(eingaben(eingabeTexte), static_cast<std::size_t>(erste), static_cast<std::size_t>(anzahl));
        antwort.set("zeilen", bytes(zeilen.data(), zeilen.size() * sizeof(Zeile)).call<val>("slice"));
    } catch (...) {
        antwort.set("fehler", Meldung(std::current_exception()));
    }
    return antwort;
}

// In a worker: prints rows (the bytes of Sitzung::tabellenBytes) computed
// from the texts onto pages of the given printable size. `messer` measures
// with the printing font; `ziel` receives each page (seite), the status texts
// (status) and, before each page, its number and the page count (weiter).
// Returns the German error, or "".
std::string drucke(val eingabeTexte, val zeilenBytes, int breiteMm, int hoeheMm, val messer, val ziel)
{
    try {
        const std::vector<Zeile> zeilen = zeilenAus(zeilenBytes);
        // The title names the inputs that produced the rows; before the first
        // computation, the boxes' texts and the ceiling box's chosen item.
        const Druckvorlage in = zeilen.empty()
                                    ? LeereTabelle(eingaben(eingabeTexte), eingabeTexte["begrenzungIndex"].as<int>())
                                    : DruckVon(eingaben(eingabeTexte), zeilen);
        SeitenFlaeche surface(breiteMm, hoeheMm, std::move(messer), ziel["seite"]);
        DruckeTabelle(surface, in, statusAn(ziel), weiterAn(ziel));
        return {};
    } catch (...) {
        return Meldung(std::current_exception());
    }
}

// In a worker: the rows (as for drucke) as the bytes of `mindestnetto-cli
// --pdf`, handed to `ziel` in pieces (stueck, Uint8Array copies), with the
// status texts and page numbers as for drucke. Returns the German error, or "".
std::string schreibePdf(val eingabeTexte, val zeilenBytes, val ziel)
{
    try {
        const std::vector<Zeile> zeilen = zeilenAus(zeilenBytes);
        pdf::SchreibePdf(stueckeAn(ziel["stueck"]), DruckVon(eingaben(eingabeTexte), zeilen), statusAn(ziel),
                         weiterAn(ziel));
        return {};
    } catch (...) {
        return Meldung(std::current_exception());
    }
}

std::string attribution() { return kAttribution; }

// The printed page, that of `mindestnetto-cli --pdf`: paper, margins and the
// printable area in whole millimetres.
val seitenformat()
{
    const Seitenformat& s = kPdfSeite;
    val f = val::object();
    f.set("papier", std::string(s.papier));
    f.set("randPt", s.randPt);
    f.set("breiteMm", s.druckbreiteMm());
    f.set("hoeheMm", s.druckhoeheMm());
    return f;
}
std::string unbekannterFehler() { return UnknownError().what(); }

// A link's texts with the short forms of the CLI ("keine", "bbg", "west",
// "ost") written out as the boxes' items.
val langformen(val eingabeTexte)
{
    Eingaben e = eingaben(eingabeTexte);
    Langformen(e);
    return texte(e);
}

// The rules of the numeric field "prozent", "von" or "bis".
const Feldregeln& regeln(const std::string& feld) { return *EingabefeldVon(feld).regeln; }

// Typing (`eingefuegt` false) or pasting `neu` into a numeric field in place
// of its selection, between `vor` and `nach`: what of it the window's field
// takes, "" when nothing.
std::string nimmtAuf(const std::string& feld, const std::string& vor, const std::string& nach, const std::string& neu,
                     bool eingefuegt)
{
    return NimmtAuf(regeln(feld), vor, nach, neu, eingefuegt);
}

// Leaving the Von or Bis field ("von", "bis"): {text}, what the window's field
// makes of the text (limits, German format), or {fehler}.
val verlasseFeld(const std::string& feld, const std::string& text)
{
    val antwort = val::object();
    try {
        const auto neu = BeimVerlassen(regeln(feld), text);
        antwort.set("text", neu ? neu->text : text);
    } catch (...) {
        antwort.set("fehler", Meldung(std::current_exception()));
    }
    return antwort;
}

// Typing over a selection between `vor` and `nach`: {vor, nach}, what the
// window's field keeps of its text around the typed characters.
val ueberschreibe(const std::string& vor, const std::string& nach)
{
    const OhneAuswahl rest = UeberschreibeAuswahl(vor, nach);
    val antwort = val::object();
    antwort.set("vor", rest.vor);
    antwort.set("nach", rest.nach);
    return antwort;
}

// What the page is built from: the start-up texts, the items of the three
// boxes, the rules of the numeric fields, the grid's titles and its empty rows.
val fenster()
{
    auto liste = [](const auto& items) {
        val l = val::array();
        for (std::string_view t : items)
            l.call<void>("push", std::string(t));
        return l;
    };
    // Per key: the label, the control, its handbook section, and the items or the rules.
    val listen = val::object();
    val felder = val::object();
    val beschriftungen = val::object();
    val schluessel = val::array();
    for (const Eingabefeld& e : Eingabefelder()) {
        const std::string k(e.schluessel);
        schluessel.call<void>("push", k);
        val b = val::object();
        b.set("text", OhneZugriffstaste(e.beschriftung));
        b.set("name", Feldname(e));
        b.set("feld", std::string(e.objektname));
        b.set("handbuch", std::string(e.handbuch));
        beschriftungen.set(k, b);
        if (e.eintraege)
            listen.set(k, liste(e.eintraege()));
        if (e.regeln) {
            val f = val::object();
            f.set("kommastellen", e.regeln->Kommastellen);
            f.set("minimum", e.regeln->MinValue);
            f.set("maximum", e.regeln->MaxValue);
            felder.set(k, f);
        }
    }
    val f = val::object();
    f.set("texte", texte(Eingaben{}));
    f.set("schluessel", schluessel);
    f.set("beschriftungen", beschriftungen);
    f.set("listen", listen);
    f.set("felder", felder);
    f.set("titel", liste(kSpaltenTitel));
    f.set("leereZeilen", kLeereZeilen);
    f.set("blockZeilen", static_cast<double>(kBlockZeilen));
    f.set("fenstertitel", Fenstertitel());
    f.set("anwendungstitel", Anwendungstitel());
    return f;
}

EMSCRIPTEN_BINDINGS(mindestnetto)
{
    emscripten::class_<Sitzung>("Sitzung")
        .constructor<>()
        .function("beginne", &Sitzung::beginne)
        .function("speicher", &Sitzung::speicher)
        .function("uebernimm", &Sitzung::uebernimm)
        .function("verwirf", &Sitzung::verwirf)
        .function("zellen", &Sitzung::zellen)
        .function("eingabeTexte", &Sitzung::eingabeTexte)
        .function("csv", &Sitzung::csv)
        .function("dateiname", &Sitzung::dateiname)
        .function("nachweis", &Sitzung::nachweis)
        .function("tabellenBytes", &Sitzung::tabellenBytes);
    emscripten::class_<Liste>("Liste")
        .constructor<>()
        .function("lies", &Liste::lies)
        .function("nachweis", &Liste::nachweis)
        .function("csv", &Liste::csv)
        .function("pdf", &Liste::pdf);
    emscripten::function("listenDateiname", &listenDateiname);
    emscripten::function("leseFehler", &leseFehler);
    emscripten::function("berechneBlock", &berechneBlock);
    emscripten::function("drucke", &drucke);
    emscripten::function("pdf", &schreibePdf);
    emscripten::function("attribution", &attribution);
    emscripten::function("seitenformat", &seitenformat);
    emscripten::function("unbekannterFehler", &unbekannterFehler);
    emscripten::function("verlasseFeld", &verlasseFeld);
    emscripten::function("nimmtAuf", &nimmtAuf);
    emscripten::function("ueberschreibe", &ueberschreibe);
    emscripten::function("fenster", &fenster);
    emscripten::function("langformen", &langformen);
    emscripten::constant("zeilenBytes", static_cast<int>(sizeof(Zeile)));
}

} // namespace zm::web
