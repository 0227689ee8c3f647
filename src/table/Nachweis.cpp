#include "table/Nachweis.h"

#include "minnetto/YearSets.h"
#include "numtext/numtext.h"

#include <algorithm>
#include <memory>

namespace zm {

namespace {

std::string betragText(Currency v) { return numtext::formatMoney(v); }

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
        throw Error("Zu dieser Berechnung gibt es keinen Nachweis: sie ist fehlgeschlagen");
    if (steuerklasse < 1 || steuerklasse > 6)
        throw Error("Steuerklasse " + std::to_string(steuerklasse) + " gibt es nicht (1 bis 6)");
    const std::uint8_t klasse = steuerklasse == 4 ? 1 : steuerklasse;
    const Werte& w = ergebnis.werte;
    const YearSet* jahr = findYearSet(ergebnis.eingaben.jahr);
    if (!jahr)
        throw Error("Zum Jahr '" + ergebnis.eingaben.jahr + "' gibt es keine Berechnung");

    const auto rechner = std::make_unique<Rechner>();
    const Currency zelle = jahr->mindestnetto(*rechner, w.West, w.OhneBegrenzung, brutto, klasse, w.Prozent);

    Nachweis n;
    n.titel = "Berechnungsnachweis";
    n.schritte.push_back({"Mindestnettobetrag", zelle});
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
