#include "table/Tabelle.h"

#include "minnetto/YearSets.h"
#include "money/ExtendedGenauigkeit.h"
#include "money/rounding.h"
#include "numtext/numtext.h"
#include "table/Eingriffe.h"
#include "table/Felder.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

namespace zm {

namespace {

// Rows a thread takes at a time; below this many rows one thread does all.
constexpr std::size_t kZeilenJeTeil = 2000;

Currency parse(const std::string& text) { return numtext::parseCurrency(text); }

void korrigiere(Ergebnis& e, Korrektur::Feld feld, std::string& text, std::string neu)
{
    e.korrekturen.push_back({feld, text, neu});
    text = std::move(neu);
}

// Fills rows [erste, ende) with the calculators of the calling thread.
void fuelle(Rechner& rechner, std::vector<Zeile>& zeilen, std::size_t erste, std::size_t ende, const YearSet& jahr,
            bool West, bool OhneBegrenzung, Currency Prozent, Currency VonR)
{
    const ExtendedGenauigkeit genauigkeit; // whichever thread this is
    Currency amount = 0;
    try {
        for (std::size_t row = erste; row < ende; ++row) {
            const Currency x = VonR + static_cast<std::int64_t>(row) * 5;
            Zeile& z = zeilen[row];
            z[0] = x + 2.49_cur;
            z[1] = x;
            for (std::size_t spalte = kErsteWertspalte; spalte < kSpalten; ++spalte) {
                amount = jahr.mindestnetto(rechner, West, OhneBegrenzung, x, KlasseDerSpalte(spalte), Prozent);
                z[spalte] = amount;
            }
        }
    } catch (const ArithmeticError& a) {
        // Von and Bis are bounded: only the percentage, which has no upper
        // limit, takes a cell beyond the money range.
        throw FieldError(kNameProzent, numtext::generalForm(Prozent),
                         std::string("das Ergebnis ist zu groß für den Geldtyp (") + a.what() + ")");
    }
}

} // namespace

namespace {

// Each item that has a short form, and that form.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kKurzformen{
    {{kBegrenzungen[0], "bbg"}, {kOhneBegrenzung, "keine"}, {kRechtskreise[0], "west"}, {kRechtskreise[1], "ost"}}};

} // namespace

std::string_view Kurzform(std::string_view eintrag)
{
    for (const auto& [lang, kurz] : kKurzformen)
        if (lang == eintrag)
            return kurz;
    return {};
}

void Langformen(Eingaben& e)
{
    // Only ASCII letters change case: a short form is plain ASCII.
    auto klein = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        return s;
    };
    // Each box only its own items' forms: "west" is no ceiling.
    const auto lang = [&klein](std::string& text, const auto& eintraege) {
        const std::string k = klein(text);
        for (const std::string_view eintrag : eintraege)
            if (k == Kurzform(eintrag))
                text = eintrag;
    };
    lang(e.begrenzung, kBegrenzungen);
    lang(e.rechtskreis, kRechtskreise);
}

std::string beschreibe(const Korrektur& k)
{
    const char* name = k.feld == Korrektur::Feld::Von ? "Von" : k.feld == Korrektur::Feld::Bis ? "Bis" : "Prozent";
    return std::string(name) + ": '" + k.vorher + "' wurde zu '" + k.nachher + "' korrigiert";
}

std::vector<std::string_view> Jahre()
{
    std::vector<std::string_view> texte;
    for (const YearSet& y : yearSets())
        texte.push_back(y.text);
    return texte;
}

std::vector<Zeile> BerechneZeilen(std::string_view jahr, bool West, bool OhneBegrenzung, Currency Prozent,
                                  Currency VonR, Currency BisR, unsigned teile)
{
    const YearSet* row = findYearSet(jahr);
    if (!row)
        throw ChoiceError(ChoiceError::Feld::Jahr, jahr, Jahre());
    const std::size_t anzahl = ZeilenAnzahl({false, false, 0, VonR, BisR});
    std::vector<Zeile> zeilen(anzahl);

    if (teile == 0)
        teile = std::max(1u, std::thread::hardware_concurrency());
    teile = static_cast<unsigned>(std::clamp<std::size_t>(anzahl / kZeilenJeTeil, 1, teile));
#ifdef __EMSCRIPTEN__
    teile = 1; // the web page's module has no threads: its workers split the rows
#endif
    if (teile == 1) {
        if (eingriffe::vorRechnerAnlegen)
            eingriffe::vorRechnerAnlegen(0);
        fuelle(*std::make_unique<Rechner>(), zeilen, 0, anzahl, *row, West, OhneBegrenzung, Prozent, VonR);
        return zeilen;
    }
#ifndef __EMSCRIPTEN__

    // Each thread takes the next block of rows until none is left, so a thread
    // on dearer rows does not hold up the others. No cell depends on another.
    std::atomic<std::size_t> naechste{0};
    std::vector<std::exception_ptr> fehler(anzahl / kZeilenJeTeil + 1);
    std::vector<std::exception_ptr> ohneRechner(teile); // a worker that got no calculators
    auto arbeite = [&](unsigned arbeiter) {
        std::unique_ptr<Rechner> rechner; // one set per thread, kept across its blocks
        try {
            if (eingriffe::vorRechnerAnlegen)
                eingriffe::vorRechnerAnlegen(arbeiter);
            rechner = std::make_unique<Rechner>();
        } catch (...) {
            ohneRechner[arbeiter] = std::current_exception();
            naechste = anzahl; // the table cannot be completed: the others stop too
            return;
        }
        for (;;) {
            const std::size_t erste = naechste.fetch_add(kZeilenJeTeil);
            if (erste >= anzahl)
                return;
            try {
                fuelle(*rechner, zeilen, erste, std::min(anzahl, erste + kZeilenJeTeil), *row, West, OhneBegrenzung,
                       Prozent, VonR);
            } catch (...) {
                fehler[erste / kZeilenJeTeil] = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> threads;
        threads.reserve(teile - 1);
        for (unsigned t = 1; t < teile; ++t) {
            // A thread the system refuses ends the run with the German error;
            // the threads already started stop after their block.
            try {
                if (eingriffe::vorThreadStart)
                    eingriffe::vorThreadStart(t);
                threads.emplace_back(arbeite, t);
            } catch (const std::system_error&) {
                naechste = anzahl;
                threads.clear();
                throw ThreadError();
            }
        }
        arbeite(0);
    }
    for (const auto& f : ohneRechner)
        if (f)
            std::rethrow_exception(f);
    // The error a single pass would have met first.
    for (const auto& f : fehler)
        if (f)
            std::rethrow_exception(f);
#endif
    return zeilen;
}

std::size_t ZeilenAnzahl(const Werte& w)
{
    const std::int64_t n = (w.BisR.raw() - w.VonR.raw()) / 10000;
    return n >= 0 ? static_cast<std::size_t>(n / 5 + 1) : 1;
}

void PruefeAuswahl(const Eingaben& t)
{
    if (!findYearSet(t.jahr))
        throw ChoiceError(ChoiceError::Feld::Jahr, t.jahr, Jahre());
    if (std::find(kBegrenzungen.begin(), kBegrenzungen.end(), t.begrenzung) == kBegrenzungen.end())
        throw ChoiceError(ChoiceError::Feld::Begrenzung, t.begrenzung, kBegrenzungen);
    if (std::find(kRechtskreise.begin(), kRechtskreise.end(), t.rechtskreis) == kRechtskreise.end())
        throw ChoiceError(ChoiceError::Feld::Rechtskreis, t.rechtskreis, kRechtskreise);
}

Werte Vorbereite(Ergebnis& e)
{
    Eingaben& t = e.eingaben;
    Werte& w = e.werte;

    // Zero guard: only the exact text "0".
    if (t.von == "0")
        korrigiere(e, Korrektur::Feld::Von, t.von, "5,00");
    if (t.bis == "0")
        korrigiere(e, Korrektur::Feld::Bis, t.bis, "5,00");

    // Order guard: Bis takes an exact copy of the Von text.
    const Currency Bis = BruttoDesTextes(t.bis);
    const Currency Von = BruttoDesTextes(t.von);
    if (Bis < Von)
        korrigiere(e, Korrektur::Feld::Bis, t.bis, t.von);

    // Percentage floor; no upper limit.
    if (parse(t.prozent) < 70)
        korrigiere(e, Korrektur::Feld::Prozent, t.prozent, "70");
    w.Prozent = parse(t.prozent);

    w.VonR = RundeFuenfEuro(BruttoDesTextes(t.von));
    w.BisR = RundeFuenfEuro(BruttoDesTextes(t.bis));

    PruefeAuswahl(t);
    w.OhneBegrenzung = t.begrenzung == kOhneBegrenzung;
    w.West = t.rechtskreis == "West";
    return w;
}

Ergebnis Berechne(const Eingaben& eingaben)
{
    Ergebnis e{eingaben, {}, {}, {}, {}};
    try {
        const Werte w = Vorbereite(e);
        e.zeilen = BerechneZeilen(e.eingaben.jahr, w.West, w.OhneBegrenzung, w.Prozent, w.VonR, w.BisR);
    } catch (...) {
        e.fehler = AlsFehler(std::current_exception());
        e.zeilen.clear();
    }
    return e;
}

} // namespace zm
