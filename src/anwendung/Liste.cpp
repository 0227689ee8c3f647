#include "anwendung/Liste.h"

#include "anwendung/Zeichensatz.h"
#include "errors/errors.h"
#include "minnetto/YearSets.h"
#include "money/ExtendedGenauigkeit.h"
#include "numtext/numtext.h"
#include "table/Auswahl.h"
#include "table/Felder.h"
#include "table/Meldungen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace zm {

namespace {

// How far the reader looks ahead to tell UTF-8 from Windows-1252.
constexpr std::size_t kVorschau = 1 << 20;
constexpr std::size_t kAusgabePuffer = 1 << 16;

// The widest table: Von 1,00 to Bis 1.000.000,00 puts its brackets here.
constexpr Currency kErsteStufe = 5;
constexpr Currency kLetzteStufe = 1000000;

// The list's bytes, read piece by piece; what is consumed goes.
class Quelle {
public:
    explicit Quelle(const std::function<std::string_view()>& lies) : lies_(lies) {}

    // At least `n` bytes ahead, or all there are.
    bool Fuelle(std::size_t n)
    {
        while (puffer_.size() - pos_ < n && !ende_) {
            if (pos_ > 0 && pos_ >= puffer_.size() / 2) {
                puffer_.erase(0, pos_);
                pos_ = 0;
            }
            const std::string_view stueck = lies_();
            if (stueck.empty())
                ende_ = true;
            puffer_.append(stueck);
        }
        return puffer_.size() - pos_ >= n;
    }
    std::string_view Vorn() const { return std::string_view(puffer_).substr(pos_); }
    int Naechstes()
    {
        if (pos_ == puffer_.size() && !Fuelle(1))
            return -1;
        return static_cast<unsigned char>(puffer_[pos_++]);
    }
    int Blick()
    {
        if (pos_ == puffer_.size() && !Fuelle(1))
            return -1;
        return static_cast<unsigned char>(puffer_[pos_]);
    }
    void Ueberspringe(std::size_t n) { pos_ += n; }

    // The bytes up to and with the next line feed, or all that are left.
    // They stay valid until the next read.
    std::string_view BisZeilenende()
    {
        std::size_t gesucht = 0;
        for (;;) {
            const std::string_view vorn = Vorn();
            const std::size_t lf = vorn.find('\n', gesucht);
            if (lf != std::string_view::npos)
                return vorn.substr(0, lf + 1);
            if (ende_)
                return vorn;
            gesucht = vorn.size();
            Fuelle(vorn.size() + 1);
        }
    }

private:
    const std::function<std::string_view()>& lies_;
    std::string puffer_;
    std::size_t pos_ = 0;
    bool ende_ = false;
};

// One line of the list, as RFC 4180 reads it: fields split at the separator,
// a quoted field may hold the separator, doubled quotes and line breaks.
// The fields are views into the reader's buffer, or for a line with quotes
// into `eigene`; they stay valid until the next line is read.
struct Datensatz {
    std::vector<std::string_view> felder;
    std::vector<std::string> eigene; // the fields of a line with quotes, unquoted
    // The fields with their separators where none needs quotes when written:
    // the line as read, without its end. Empty otherwise.
    std::string_view schlicht;
    std::size_t zeile = 0;  // of its first line
    std::size_t zeilen = 1; // lines it spans
    bool crlf = false;      // ended by CR LF
};

// A line with a quote, byte by byte.
void LiesMitAnfuehrung(Quelle& q, char trenner, Datensatz& d)
{
    std::size_t n = 1;
    const auto neuesFeld = [&d, &n]() -> std::string& {
        if (d.eigene.size() < n)
            d.eigene.resize(n);
        std::string& feld = d.eigene[n - 1];
        feld.clear();
        return feld;
    };
    std::string* feld = &neuesFeld();
    bool inAnfuehrung = false;
    bool amFeldanfang = true;
    for (int c = q.Naechstes(); c >= 0; c = q.Naechstes()) {
        if (inAnfuehrung) {
            if (c == '"') {
                if (q.Blick() == '"') {
                    q.Ueberspringe(1);
                    *feld += '"';
                } else
                    inAnfuehrung = false;
            } else {
                if (c == '\n')
                    ++d.zeilen;
                *feld += static_cast<char>(c);
            }
            continue;
        }
        if (c == '"' && amFeldanfang) {
            inAnfuehrung = true;
            amFeldanfang = false;
        } else if (c == trenner) {
            ++n;
            feld = &neuesFeld();
            amFeldanfang = true;
        } else if (c == '\r' && q.Blick() == '\n') {
            q.Ueberspringe(1);
            d.crlf = true;
            break;
        } else if (c == '\n') {
            break;
        } else {
            *feld += static_cast<char>(c);
            amFeldanfang = false;
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        d.felder.push_back(d.eigene[i]);
}

bool LiesDatensatz(Quelle& q, char trenner, std::size_t zeile, Datensatz& d)
{
    d.felder.clear();
    d.schlicht = {};
    d.zeile = zeile;
    d.zeilen = 1;
    d.crlf = false;
    std::string_view z = q.BisZeilenende();
    if (z.empty())
        return false;
    if (z.find('"') != std::string_view::npos) {
        LiesMitAnfuehrung(q, trenner, d);
        return true;
    }
    // Without quotes a line is its bytes up to LF or CR LF, split at the separator.
    q.Ueberspringe(z.size());
    if (z.back() == '\n') {
        z.remove_suffix(1);
        if (!z.empty() && z.back() == '\r') {
            z.remove_suffix(1);
            d.crlf = true;
        }
    }
    // Split at the separator and ended at the line feed, a field can only need
    // quotes for a CR.
    if (z.find('\r') == std::string_view::npos)
        d.schlicht = z;
    for (;;) {
        const std::size_t t = z.find(trenner);
        d.felder.push_back(z.substr(0, t));
        if (t == std::string_view::npos)
            break;
        z.remove_prefix(t + 1);
    }
    return true;
}

std::string Klein(std::string_view s)
{
    std::string k(s);
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return c < 0x80 ? std::tolower(c) : c; });
    return k;
}

std::string_view Getrimmt(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A line's field as the list gives it, or empty.
struct Spalten {
    std::optional<std::size_t> brutto, klasse, regel, teilzeitnetto, jahr, begrenzung, rechtskreis, prozent;
};

// A problem of one line; its text is the line's message.
struct Zeilenfehler {
    std::string text;
};

std::string_view Wert(const Datensatz& d, const std::optional<std::size_t>& spalte)
{
    if (!spalte || *spalte >= d.felder.size())
        return {};
    return Getrimmt(d.felder[*spalte]);
}

// An amount as the Von field takes it ("2.345,67", "2345,67", "2345").
Currency Betrag(std::string_view name, std::string_view text)
{
    if (text.empty())
        throw Zeilenfehler{std::string(name) + " fehlt"};
    if (!Eintippbar(kFeldVon, text) || ZuVieleNachkommastellen(kFeldVon, text))
        throw Zeilenfehler{std::string(name) + " „" + Zitat(text) + "“ ist kein Betrag (z. B. 2.345,67)"};
    try {
        return BruttoDesTextes(text);
    } catch (const Error&) {
        throw Zeilenfehler{std::string(name) + " „" + Zitat(text) + "“ ist kein Betrag (z. B. 2.345,67)"};
    }
}

// 1 to 6 or I to VI; 4 shares the computation of 1, as in the table.
std::uint8_t Klasse(std::string_view text)
{
    if (text.empty())
        throw Zeilenfehler{std::string(kSpalteKlasse) + " fehlt"};
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '6')
        return text[0] == '4' ? 1 : static_cast<std::uint8_t>(text[0] - '0');
    static constexpr std::array<std::string_view, 6> kRoemisch{"i", "ii", "iii", "iv", "v", "vi"};
    const std::string k = Klein(text);
    for (std::uint8_t n = 1; n <= 6; ++n)
        if (k == kRoemisch[n - 1])
            return n == 4 ? 1 : n;
    throw Zeilenfehler{"Steuerklasse „" + Zitat(text) + "“ gibt es nicht (1 bis 6 oder I bis VI)"};
}

class Lauf {
public:
    Lauf(const Schreibe& schreibe, const Eingaben& vorgaben, const std::function<void(const ListenMeldung&)>& meldung,
         ListenAnsicht* ansicht = nullptr)
        : schreibe_(schreibe), vorgaben_(vorgaben), meldung_(meldung), ansicht_(ansicht)
    {
        Langformen(vorgaben_);
    }

    void Kopf(const Datensatz& kopf, char trenner, Zeichensatz zeichensatz, bool bom)
    {
        trenner_ = trenner;
        zeichensatz_ = zeichensatz;
        zeilenende_ = kopf.crlf ? "\r\n" : "\n";
        const std::pair<std::string_view, std::optional<std::size_t>*> bekannt[]
            = {{kSpalteBrutto, &spalten_.brutto},
               {kSpalteKlasse, &spalten_.klasse},
               {kSpalteRegel, &spalten_.regel},
               {kSpalteTeilzeitnetto, &spalten_.teilzeitnetto},
               {kSpalteJahr, &spalten_.jahr},
               {kSpalteObergrenze, &spalten_.begrenzung},
               {kSpalteRechtskreis, &spalten_.rechtskreis},
               {kSpalteProzent, &spalten_.prozent}};
        for (std::size_t i = 0; i < kopf.felder.size(); ++i) {
            const std::string name = Klein(Getrimmt(NachUtf8(kopf.felder[i], zeichensatz)));
            for (const auto& [titel, spalte] : bekannt)
                if (!*spalte && name == Klein(titel))
                    *spalte = i;
        }
        if (!spalten_.brutto || !spalten_.klasse)
            throw ListError("die Kopfzeile nennt nicht die Spalten „Vollzeitbrutto“ und „Steuerklasse“.");
        if (bom)
            aus_ += "\xEF\xBB\xBF";
        Felder(kopf);
        for (std::string_view t : kErgebnisSpalten) {
            aus_ += trenner_;
            Feld(AusUtf8(t, zeichensatz_));
        }
        aus_ += zeilenende_;
        kopfFelder_ = kopf.felder.size();
        if (ansicht_) {
            for (const std::string_view f : kopf.felder)
                ansicht_->titel.push_back(NachUtf8(f, zeichensatz_));
            ansicht_->titel.insert(ansicht_->titel.end(), kErgebnisSpalten.begin(), kErgebnisSpalten.end());
        }
    }

    void Person(const Datensatz& d)
    {
        ++bilanz_.personen;
        Ergebnis r;
        std::string fehler;
        try {
            if (d.felder.size() > kopfFelder_)
                throw Zeilenfehler{"die Zeile hat " + std::to_string(d.felder.size()) + " Felder, die Kopfzeile "
                                   + std::to_string(kopfFelder_)};
            r = Rechne(d);
        } catch (const Zeilenfehler& f) {
            fehler = f.text;
        } catch (...) {
            fehler = Meldung(std::current_exception());
        }
        if (!fehler.empty()) {
            ++bilanz_.fehlerhaft;
            meldung_({d.zeile, fehler, true});
        }
        Felder(d);
        for (std::size_t i = d.felder.size(); i < kopfFelder_; ++i)
            aus_ += trenner_;
        // Empty results for a bad line, the top-up only where both amounts are given.
        const bool gut = fehler.empty();
        const Currency werte[] = {r.stufe, r.mindestnetto, r.zwanzig, r.aufstockung};
        for (std::size_t i = 0; i < 4; ++i) {
            aus_ += trenner_;
            if (gut && (i < 2 || r.mitAufstockung))
                numtext::appendMoney(aus_, werte[i]);
        }
        aus_ += trenner_;
        if (!gut)
            Feld(AusUtf8(fehler, zeichensatz_));
        aus_ += zeilenende_;
        if (ansicht_)
            Halte(d, r, fehler);
        if (aus_.size() >= kAusgabePuffer)
            Leere();
    }

    void Leere()
    {
        if (!aus_.empty())
            schreibe_(aus_);
        aus_.clear();
    }

    const ListenBilanz& bilanz() const { return bilanz_; }

private:
    struct Ergebnis {
        Currency stufe, mindestnetto, zwanzig, aufstockung;
        bool mitAufstockung = false;
        std::uint8_t klasse = 0;
    };

    // A person's choices, parsed.
    struct Wahl {
        const YearSet* jahr = nullptr;
        bool west = false;
        bool ohne = false;
        Currency prozent;
        std::string angehoben; // the correction of a percentage below 70, or ""
        std::string fehler;    // why the choices cannot be computed, or ""
        Eingaben texte;        // as computed, the percentage corrected
    };

    Wahl Waehle(std::string_view jahr, std::string_view begrenzung, std::string_view rechtskreis,
                std::string_view prozent) const
    {
        // The person's own choices, else the given ones.
        Eingaben e = vorgaben_;
        const auto eigene = [this](std::string_view w, std::string& ziel) {
            if (!w.empty())
                ziel = NachUtf8(w, zeichensatz_);
        };
        eigene(jahr, e.jahr);
        eigene(begrenzung, e.begrenzung);
        eigene(rechtskreis, e.rechtskreis);
        eigene(prozent, e.prozent);
        Langformen(e);
        Wahl w;
        try {
            PruefeAuswahl(e);
            w.jahr = findYearSet(e.jahr);
            PruefeProzent(e.prozent);
            w.prozent = numtext::parseCurrency(e.prozent);
            // The table's percentage floor.
            if (w.prozent < 70) {
                w.angehoben = beschreibe({Korrektur::Feld::Prozent, e.prozent, "70"});
                w.prozent = 70;
                e.prozent = "70";
            }
        } catch (...) {
            w.fehler = Meldung(std::current_exception());
        }
        w.west = e.rechtskreis == "West";
        w.ohne = e.begrenzung == kOhneBegrenzung;
        w.texte = std::move(e);
        return w;
    }

    Ergebnis Rechne(const Datensatz& d)
    {
        // Lists mostly repeat their choices from line to line: parsed once.
        const std::array<std::string_view, 4> texte{Wert(d, spalten_.jahr), Wert(d, spalten_.begrenzung),
                                                    Wert(d, spalten_.rechtskreis), Wert(d, spalten_.prozent)};
        if (!wahlGueltig_ || !std::equal(texte.begin(), texte.end(), wahlTexte_.begin())) {
            wahl_ = Waehle(texte[0], texte[1], texte[2], texte[3]);
            std::copy(texte.begin(), texte.end(), wahlTexte_.begin());
            wahlGueltig_ = true;
            if (wahl_.fehler.empty())
                WaehleZellen();
        }

        const Currency brutto = Betrag(kSpalteBrutto, Wert(d, spalten_.brutto));
        const std::uint8_t klasse = Klasse(Wert(d, spalten_.klasse));
        const std::string_view regelText = Wert(d, spalten_.regel);
        const std::string_view nettoText = Wert(d, spalten_.teilzeitnetto);
        // Either may be given alone; the top-up needs both.
        const Currency regel = regelText.empty() ? Currency(0) : Betrag(kSpalteRegel, regelText);
        const Currency teilzeitnetto = nettoText.empty() ? Currency(0) : Betrag(kSpalteTeilzeitnetto, nettoText);
        if (!wahl_.fehler.empty())
            throw Zeilenfehler{wahl_.fehler};
        if (!wahl_.angehoben.empty())
            meldung_({d.zeile, wahl_.angehoben, false});

        Ergebnis r;
        r.klasse = klasse;
        r.stufe = StufeDesBetrags(brutto, kErsteStufe, kLetzteStufe);
        r.mindestnetto = Mindestnetto(r.stufe, klasse);
        r.mitAufstockung = !regelText.empty() && !nettoText.empty();
        if (r.mitAufstockung) {
            // In cents: 20 % rounded half up, then at least up to the minimum net amount.
            const std::int64_t regelCent = regel.raw() / 100;
            const std::int64_t zwanzig = (regelCent * 20 + 50) / 100;
            const std::int64_t luecke = (r.mindestnetto.raw() - teilzeitnetto.raw()) / 100;
            r.zwanzig = Currency::fromRaw(zwanzig * 100);
            r.aufstockung = Currency::fromRaw(std::max(zwanzig, luecke) * 100);
        }
        return r;
    }

    // The number of the current choices in the cells.
    void WaehleZellen()
    {
        const ZellWahl w{wahl_.jahr, wahl_.west, wahl_.ohne, wahl_.prozent.raw(), 0};
        const auto gleich = [&w](const ZellWahl& v) {
            return v.jahr == w.jahr && v.west == w.west && v.ohne == w.ohne && v.prozent == w.prozent;
        };
        auto it = std::find_if(zellWahlen_.begin(), zellWahlen_.end(), gleich);
        if (it == zellWahlen_.end()) {
            if (zellWahlen_.size() == kWahlen) {
                // So many choice sets: the cells start over.
                zellWahlen_.clear();
                std::fill(zellen_.begin(), zellen_.end(), Zelle{});
            }
            zellWahlen_.push_back(w);
            zellWahlen_.back().nummer = static_cast<std::uint32_t>(zellWahlen_.size());
            it = zellWahlen_.end() - 1;
        }
        wahlNummer_ = it->nummer;
        // Spreads the choice sets over the cells; brackets next to each other stay apart.
        zellVersatz_ = wahlNummer_ * 0x9E3779B97F4A7C15ull >> 50;
    }

    // The cell of the current choices, bracket and class: computed once while
    // it stays in the cache, as lists repeat brackets and classes.
    Currency Mindestnetto(Currency stufe, std::uint8_t klasse)
    {
        // Brackets are whole steps of 5,00; a bracket's classes lie side by side.
        constexpr std::int64_t kSchritt = 50000;
        const std::int64_t schritt = stufe.raw() / kSchritt;
        if (stufe.raw() % kSchritt != 0 || schritt < 0 || schritt * 8 + 7 >= (std::int64_t(1) << kStufeBits))
            return wahl_.jahr->mindestnetto(*rechner_, wahl_.west, wahl_.ohne, stufe, klasse, wahl_.prozent);
        const auto schluessel
            = static_cast<std::uint32_t>((std::int64_t(wahlNummer_) << kStufeBits) | (schritt * 8 + klasse));
        Zelle& z = zellen_[(static_cast<std::uint64_t>(schritt) * 6 + klasse + zellVersatz_) % kZellen];
        if (z.schluessel == schluessel)
            return Currency::fromRaw(std::int64_t(z.cent) * 100);
        const Currency netto
            = wahl_.jahr->mindestnetto(*rechner_, wahl_.west, wahl_.ohne, stufe, klasse, wahl_.prozent);
        // Kept in whole cents, which it is; anything else is computed each time.
        const std::int64_t cent = netto.raw() / 100;
        using Cent = std::numeric_limits<std::int32_t>;
        if (netto.raw() % 100 == 0 && cent >= Cent::min() && cent <= Cent::max())
            z = {schluessel, static_cast<std::int32_t>(cent)};
        return netto;
    }

    // The line as the view shows it.
    void Halte(const Datensatz& d, const Ergebnis& r, const std::string& fehler)
    {
        ListenZeile z;
        z.zeile = d.zeile;
        z.felder.reserve(kopfFelder_);
        for (const std::string_view f : d.felder)
            z.felder.push_back(NachUtf8(f, zeichensatz_));
        z.felder.resize(kopfFelder_);
        z.fehler = fehler;
        if (fehler.empty()) {
            const Currency werte[] = {r.stufe, r.mindestnetto, r.zwanzig, r.aufstockung};
            for (std::size_t i = 0; i < 4; ++i)
                if (i < 2 || r.mitAufstockung)
                    z.werte[i] = numtext::formatMoney(werte[i]);
            z.korrektur = wahl_.angehoben;
            z.wahl = wahl_.texte;
            z.stufe = r.stufe;
            z.klasse = r.klasse;
            if (!z.korrektur.empty())
                ++ansicht_->korrigiert;
        }
        ansicht_->zeilen.push_back(std::move(z));
    }

    void Felder(const Datensatz& d)
    {
        if (!d.schlicht.empty()) {
            aus_ += d.schlicht;
            return;
        }
        const std::vector<std::string_view>& felder = d.felder;
        for (std::size_t i = 0; i < felder.size(); ++i) {
            if (i > 0)
                aus_ += trenner_;
            Feld(felder[i]);
        }
    }

    void Feld(std::string_view f) { HaengeFeldAn(aus_, f, trenner_); }

    const Schreibe& schreibe_;
    Eingaben vorgaben_;
    const std::function<void(const ListenMeldung&)>& meldung_;
    ListenAnsicht* ansicht_;
    std::unique_ptr<Rechner> rechner_ = std::make_unique<Rechner>();
    Spalten spalten_;
    std::size_t kopfFelder_ = 0;
    char trenner_ = ';';
    Zeichensatz zeichensatz_ = Zeichensatz::Utf8;
    std::string zeilenende_ = "\n";
    std::string aus_;
    ListenBilanz bilanz_;
    std::array<std::string, 4> wahlTexte_;
    Wahl wahl_;
    bool wahlGueltig_ = false;

    // The computed cells, direct-mapped: a fixed size however many brackets,
    // classes and choice sets the list has. A cell's key is its choices'
    // number (0: empty) over bracket and class.
    static constexpr unsigned kStufeBits = 24;
    struct Zelle {
        std::uint32_t schluessel = 0;
        std::int32_t cent = 0;
    };
    struct ZellWahl {
        const YearSet* jahr;
        bool west;
        bool ohne;
        std::int64_t prozent;
        std::uint32_t nummer; // from 1
    };
    static constexpr std::size_t kZellen = 1 << 14;
    static constexpr std::size_t kWahlen = 64;
    std::vector<Zelle> zellen_ = std::vector<Zelle>(kZellen);
    std::vector<ZellWahl> zellWahlen_; // the choice sets met, at most kWahlen
    std::uint32_t wahlNummer_ = 0;
    std::uint64_t zellVersatz_ = 0;
};

ListenBilanz Berechne(const std::function<std::string_view()>& lies, const Schreibe& schreibe, const Eingaben& vorgaben,
                      const std::function<void(const ListenMeldung&)>& meldung, ListenAnsicht* ansicht)
{
    const ExtendedGenauigkeit genauigkeit;
    Quelle q(lies);
    q.Fuelle(kVorschau);
    const bool bom = q.Vorn().substr(0, 3) == "\xEF\xBB\xBF";
    if (bom)
        q.Ueberspringe(3);
    const std::string_view vorn = q.Vorn();
    if (vorn.find_first_not_of(" \t\r\n") == std::string_view::npos)
        throw ListError("die Datei ist leer.");
    if (vorn.find('\0') != std::string_view::npos)
        throw ListError("die Datei enthält Binärdaten.");
    const Zeichensatz zeichensatz = bom ? Zeichensatz::Utf8 : ErkenneZeichensatz(vorn);

    // The separator of the header line: ";" unless it has more tabs.
    const std::string_view kopfzeile = vorn.substr(0, vorn.find('\n'));
    const char trenner
        = std::count(kopfzeile.begin(), kopfzeile.end(), '\t') > std::count(kopfzeile.begin(), kopfzeile.end(), ';')
              ? '\t'
              : ';';

    Lauf lauf(schreibe, vorgaben, meldung, ansicht);
    Datensatz d;
    std::size_t zeile = 1;
    LiesDatensatz(q, trenner, zeile, d);
    lauf.Kopf(d, trenner, zeichensatz, bom);
    zeile += d.zeilen;
    while (LiesDatensatz(q, trenner, zeile, d)) {
        zeile += d.zeilen;
        // Empty lines are skipped, but counted.
        if (d.felder.size() == 1 && Getrimmt(d.felder[0]).empty())
            continue;
        lauf.Person(d);
    }
    lauf.Leere();
    return lauf.bilanz();
}

// The whole text as one piece.
std::function<std::string_view()> Ganz(std::string_view inhalt)
{
    return [inhalt, gelesen = false]() mutable {
        if (gelesen)
            return std::string_view();
        gelesen = true;
        return inhalt;
    };
}

} // namespace

void HaengeFeldAn(std::string& aus, std::string_view feld, char trenner)
{
    if (std::none_of(feld.begin(), feld.end(),
                     [trenner](char c) { return c == trenner || c == '"' || c == '\r' || c == '\n'; })) {
        aus += feld;
        return;
    }
    aus += '"';
    for (const char c : feld) {
        if (c == '"')
            aus += '"';
        aus += c;
    }
    aus += '"';
}

ListenBilanz BerechneListe(const std::function<std::string_view()>& lies, const Schreibe& schreibe,
                           const Eingaben& vorgaben, const std::function<void(const ListenMeldung&)>& meldung)
{
    return Berechne(lies, schreibe, vorgaben, meldung, nullptr);
}

ListenAnsicht LiesListe(std::string_view inhalt, const Eingaben& vorgaben)
{
    ListenAnsicht a;
    a.bilanz = Berechne(
        Ganz(inhalt), [](std::string_view) {}, vorgaben, [](const ListenMeldung&) {}, &a);
    return a;
}

std::string ListenErgebnis(std::string_view inhalt, const Eingaben& vorgaben)
{
    std::string aus;
    Berechne(
        Ganz(inhalt), [&aus](std::string_view s) { aus.append(s); }, vorgaben, [](const ListenMeldung&) {}, nullptr);
    return aus;
}

Nachweis ErklaereZeile(const ListenZeile& zeile)
{
    if (!zeile.fehler.empty())
        throw Error("Zeile " + std::to_string(zeile.zeile) + ": " + zeile.fehler);
    // The table of the one bracket, under the line's own choices.
    Ergebnis e;
    e.eingaben = zeile.wahl;
    e.eingaben.von = e.eingaben.bis = numtext::formatMoney(zeile.stufe);
    e.werte = Vorbereite(e);
    Nachweis n = Erklaere(e, zeile.stufe, zeile.klasse);
    if (n.schritte.empty() || numtext::formatMoney(n.schritte.back().betrag) != zeile.werte[1])
        throw Error("Der Berechnungsnachweis stimmt nicht mit der Liste überein");
    return n;
}

std::string MeldungListe(const ListenAnsicht& ansicht)
{
    return "Liste berechnet: " + Anzahl(ansicht.bilanz.personen, "Person", "Personen") + ", "
           + Anzahl(ansicht.bilanz.fehlerhaft, "fehlerhaft", "fehlerhaft") + ", "
           + Anzahl(ansicht.korrigiert, "korrigiert", "korrigiert");
}

std::string ListenDateiname(std::string_view liste, std::string_view endung)
{
    // Browsers and file dialogs give either separator.
    const std::size_t ordner = liste.find_last_of("/\\");
    std::string_view name = ordner == std::string_view::npos ? liste : liste.substr(ordner + 1);
    const std::size_t punkt = name.rfind('.');
    if (punkt != std::string_view::npos && punkt > 0)
        name = name.substr(0, punkt);
    return std::string(name.empty() ? "Liste" : name) + "-ergebnis." + std::string(endung);
}

} // namespace zm
