#include "table/Nachweis.h"

#include "minnetto/YearSets.h"
#include "money/ExtendedGenauigkeit.h"
#include "numtext/numtext.h"
#include "tax/LohnsteuerSpur.h"

#include <algorithm>
#include <memory>

namespace zm {

namespace {

std::string betragText(Currency v) { return numtext::formatMoney(v); }

Currency euro(Currency cent) { return cent / 100; }

std::string_view text(MinNettoSpur::Schritt s)
{
    using enum MinNettoSpur::Schritt;
    switch (s) {
    case Lohnsteuer: return "Lohnsteuer";
    case Steuerzuschlag: return "Steuerzuschlag 8 %";
    case Solidaritaetszuschlag: return "Solidaritätszuschlag";
    case Krankenversicherung: return "Krankenversicherung";
    case Pflegeversicherung: return "Pflegeversicherung";
    case Rentenversicherung: return "Rentenversicherung";
    case Arbeitslosenversicherung: return "Arbeitslosenversicherung";
    case Sozialversicherung: return "Sozialversicherung 21 %";
    case Anzahl: break;
    }
    return {};
}

std::string_view text(LohnsteuerSpur::Wert w)
{
    using enum LohnsteuerSpur::Wert;
    switch (w) {
    case ArbeitslohnMonat: return "Arbeitslohn im Monat";
    case VersorgungsfreibetragMonat: return "Versorgungsfreibetrag im Monat";
    case AltersentlastungsbetragMonat: return "Altersentlastungsbetrag im Monat";
    case Jahresarbeitslohn: return "Jahresarbeitslohn";
    case Jahresarbeitslohn36: return "Jahresarbeitslohn (36-Euro-Stufe)";
    case VersorgungsfreibetragJahr: return "Versorgungsfreibetrag im Jahr";
    case AltersentlastungsbetragJahr: return "Altersentlastungsbetrag im Jahr";
    case Tabellenfreibetraege: return "Tabellenfreibeträge";
    case Vorsorgepauschale: return "Vorsorgepauschale";
    case ZuVersteuerndesEinkommen: return "zu versteuerndes Einkommen";
    case Jahreslohnsteuer: return "Jahreslohnsteuer";
    case LohnsteuerMonat: return "Lohnsteuer im Monat";
    case BemessungsgrundlageSoli: return "Bemessungsgrundlage Solidaritätszuschlag";
    case Anzahl: break;
    }
    return {};
}

// Characters, not bytes: the labels carry umlauts.
std::size_t breite(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

Nachweis Erklaere(const Ergebnis& ergebnis, Currency brutto, std::uint8_t steuerklasse)
{
    if (!ergebnis.ok())
        throw Error("Zu einer fehlgeschlagenen Berechnung gibt es keinen Berechnungsnachweis");
    if (steuerklasse < 1 || steuerklasse > 6)
        throw Error("Die Steuerklasse " + std::to_string(steuerklasse) + " gibt es nicht (1 bis 6)");
    const Werte& w = ergebnis.werte;
    const std::int64_t abstand = brutto.raw() - w.VonR.raw();
    if (brutto < w.VonR || brutto > w.BisR || abstand % Currency(5).raw() != 0)
        throw Error("Der Betrag " + numtext::formatMoney(brutto) + " ist keine Stufe der Tabelle ("
                    + numtext::formatMoney(w.VonR) + " bis " + numtext::formatMoney(w.BisR) + ")");
    const ExtendedGenauigkeit genauigkeit; // the cells' precision on whichever thread asks
    const YearSet* jahr = findYearSet(ergebnis.eingaben.jahr);
    if (!jahr)
        throw Error("Zum Jahr '" + ergebnis.eingaben.jahr + "' gibt es keine Berechnung");

    // Class 4 shares the column and the computation of class 1.
    const std::uint8_t klasse = steuerklasse == 4 ? 1 : steuerklasse;
    const std::size_t spalte = SpalteDerKlasse(klasse);

    MinNettoSpur spur;
    LohnsteuerSpur steuerSpur;
    const auto rechner = std::make_unique<Rechner>();
    rechner->Verfolge(&spur, &steuerSpur);
    const Currency zelle = jahr->mindestnetto(*rechner, w.West, w.OhneBegrenzung, brutto, klasse, w.Prozent);

    // A breakdown that does not end in its cell is never shown.
    const std::size_t zeile = static_cast<std::size_t>(abstand / Currency(5).raw());
    if (zeile < ergebnis.zeilen.size() && ergebnis.zeilen[zeile][spalte] != zelle)
        throw Error("Der Berechnungsnachweis stimmt nicht mit der Tabelle überein");

    Nachweis n;
    n.titel = "Berechnungsnachweis " + std::string(kSpaltenTitel[spalte]) + ", gerundet bis "
              + numtext::formatMoney(brutto) + " (Entgelt bis " + numtext::formatMoney(brutto + 2.49_cur)
              + "): " + ergebnis.eingaben.jahr + ", " + ergebnis.eingaben.begrenzung + ", "
              + ergebnis.eingaben.rechtskreis + ", " + numtext::generalForm(w.Prozent) + " %";

    n.schritte.push_back({"Bruttostufe", euro(spur.BruttoStufe)});
    // Each step's line is the growth of the deductions it left behind; a step
    // that did not run (up to the low-pay threshold) added nothing.
    Currency vorher = 0;
    for (const MinNettoSpur::Schritt schritt : jahr->abzuege) {
        const auto& stand = spur.abzuegeNach[static_cast<std::size_t>(schritt)];
        const Currency nachher = stand ? Currency(*stand) : vorher;
        n.schritte.push_back({std::string(text(schritt)), euro(nachher - vorher)});
        vorher = nachher;
    }
    n.schritte.push_back({"Abzüge", euro(Currency(spur.Abzuege))});
    n.schritte.push_back({"Netto", euro(spur.Netto)});
    n.schritte.push_back({"Mindestnettobetrag", zelle});

    for (std::size_t i = 0; i < steuerSpur.werte.size(); ++i)
        if (const auto& wert = steuerSpur.werte[i])
            n.lohnsteuer.push_back({std::string(text(static_cast<LohnsteuerSpur::Wert>(i))), *wert});
    return n;
}

std::string NachweisText(const Nachweis& n)
{
    std::size_t links = 0, rechts = 0;
    for (const auto* teil : {&n.schritte, &n.lohnsteuer})
        for (const NachweisZeile& z : *teil) {
            links = std::max(links, breite(z.text));
            rechts = std::max(rechts, betragText(z.betrag).size());
        }
    std::string text = n.titel + "\n";
    auto zeile = [&](const NachweisZeile& z) {
        const std::string betrag = betragText(z.betrag);
        text += z.text;
        text.append(links - breite(z.text) + 2 + rechts - betrag.size(), ' ');
        text += betrag;
        text += '\n';
    };
    text += '\n';
    for (const NachweisZeile& z : n.schritte)
        zeile(z);
    if (!n.lohnsteuer.empty()) {
        text += "\nLohnsteuer im Einzelnen\n";
        for (const NachweisZeile& z : n.lohnsteuer)
            zeile(z);
    }
    return text;
}

std::string NachweisCsv(const Nachweis& n)
{
    std::string text;
    for (const auto* teil : {&n.schritte, &n.lohnsteuer})
        for (const NachweisZeile& z : *teil) {
            text += z.text;
            text += ';';
            numtext::appendMoney(text, z.betrag);
            text += '\n';
        }
    return text;
}

} // namespace zm
