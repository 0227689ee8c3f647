#include "anwendung/Eingabefelder.h"

#include "numtext/numtext.h"
#include "table/Felder.h"
#include "version/Version.h"

#include <stdexcept>

namespace zm {

namespace {

std::vector<std::string_view> Begrenzungen() { return {kBegrenzungen.begin(), kBegrenzungen.end()}; }
std::vector<std::string_view> Rechtskreise() { return {kRechtskreise.begin(), kRechtskreise.end()}; }

const std::array<Eingabefeld, 6> kFelder{{
    {"jahr", "jahr", "ComboJahr", "&Jahr:", "", "jahr", &Eingaben::jahr, nullptr, &Jahre},
    {"begrenzung", "obergrenze", "ComboBegrenzung", "&Obergrenze:", "", "obergrenze", &Eingaben::begrenzung, nullptr,
     &Begrenzungen},
    {"rechtskreis", "rechtskreis", "ComboRechtskreis", "&Rechtskreis:", "", "rechtskreis", &Eingaben::rechtskreis,
     nullptr, &Rechtskreise},
    {"prozent", "prozent", "ZmVLEdiProz", "Aufstockung in &Prozent:", "ab 70", "prozent", &Eingaben::prozent,
     &kFeldProzent, nullptr},
    {"von", "von", "ZmVEdiVon", "&Von:", "kleinstes Bruttoentgelt", "von-bis", &Eingaben::von, &kFeldVon, nullptr},
    {"bis", "bis", "ZmVEdiBis", "B&is:", "größtes Bruttoentgelt", "von-bis", &Eingaben::bis, &kFeldBis, nullptr},
}};

std::string Zitiert(std::string_view t) { return "\"" + std::string(t) + "\""; }

} // namespace

const std::array<Eingabefeld, 6>& Eingabefelder() { return kFelder; }

const Eingabefeld& EingabefeldVon(std::string_view schluessel)
{
    for (const Eingabefeld& f : kFelder)
        if (f.schluessel == schluessel)
            return f;
    throw std::out_of_range("Eingabefeld");
}

std::string OhneZugriffstaste(std::string_view beschriftung)
{
    std::string t;
    for (std::size_t i = 0; i < beschriftung.size(); ++i) {
        // "&&" is a literal "&".
        if (beschriftung[i] == '&' && i + 1 < beschriftung.size())
            ++i;
        t += beschriftung[i];
    }
    return t;
}

std::string Feldname(const Eingabefeld& feld)
{
    std::string name = OhneZugriffstaste(feld.beschriftung);
    if (!name.empty() && name.back() == ':')
        name.pop_back();
    return name;
}

std::string Hilfetext(const Eingabefeld& feld)
{
    std::string t = Feldname(feld);
    if (feld.eintraege) {
        const std::vector<std::string_view> eintraege = feld.eintraege();
        t += ": ";
        for (std::size_t i = 0; i < eintraege.size(); ++i) {
            if (i > 0)
                t += i + 1 == eintraege.size() ? " oder " : ", ";
            t += Zitiert(eintraege[i]);
            if (const std::string_view k = Kurzform(eintraege[i]); !k.empty())
                t += " (kurz " + Zitiert(k) + ")";
        }
    } else {
        const Feldregeln& r = *feld.regeln;
        if (!feld.erklaerung.empty())
            t += ", " + std::string(feld.erklaerung);
        if (r.Kommastellen > 0)
            t += ", " + numtext::formatMask(r.MinValue, Maske(r.Kommastellen, r.DezimalTrz)) + " bis "
                 + numtext::formatMask(r.MaxValue, Maske(r.Kommastellen, r.DezimalTrz));
        t += ", " + Regel(r);
    }
    return t + " (Vorgabe: " + Zitiert(Eingaben{}.*feld.text) + ")";
}

std::string Fenstertitel() { return MN_PRODUKTNAME " " MN_VERSION; }

std::string Anwendungstitel() { return MN_PRODUKTNAME " " MN_VERSION_RELEASE; }

Druckvorlage LeereTabelle(const Eingaben& boxen, int begrenzungIndex)
{
    Druckvorlage in;
    in.cell = [](int row, int col) {
        return row == 0 && col >= 0 && col < static_cast<int>(kSpalten) ? std::string(kSpaltenTitel[col])
                                                                        : std::string();
    };
    in.rowCount = kLeereZeilen + 1;
    in.jahr = boxen.jahr;
    in.rechtskreis = boxen.rechtskreis;
    in.prozent = boxen.prozent;
    in.begrenzungIndex = begrenzungIndex;
    in.attribution = kAttribution;
    return in;
}

} // namespace zm
