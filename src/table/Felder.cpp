#include "table/Felder.h"

#include "errors/errors.h"
#include "numtext/numtext.h"

#include <tuple>

namespace zm {

Currency BruttoDesTextes(std::string_view text)
{
    // Without dots there is nothing to remove (and no copy to make).
    return text.find('.') == std::string_view::npos ? numtext::parseCurrency(text)
                                                    : numtext::parseCurrency(numtext::PunkteEntfernen(text));
}

void PruefeProzent(std::string_view prozent)
{
    if (!Eintippbar(kFeldProzent, prozent))
        throw FieldError(kNameProzent, prozent, Regel(kFeldProzent));
}

void VerlasseVonUndBis(Eingaben& e, std::vector<Korrektur>& korrekturen)
{
    for (auto [feld, text, regeln] :
         {std::tuple{Korrektur::Feld::Von, &e.von, kFeldVon}, std::tuple{Korrektur::Feld::Bis, &e.bis, kFeldBis}}) {
        if (!Eintippbar(regeln, *text))
            throw ConversionError(*text);
        const auto neu = BeimVerlassen(regeln, *text);
        if (neu && neu->text != *text) {
            korrekturen.push_back({feld, *text, neu->text});
            *text = neu->text;
        }
    }
}

} // namespace zm
