#include "numtext/Feldregeln.h"

#include "numtext/numtext.h"

namespace zm {

bool LaesstDurch(const Feldregeln& r, char32_t c)
{
    if (c == U'\b' || (c >= U'0' && c <= U'9'))
        return true;
    if (c == U',')
        return r.Kommastellen > 0;
    if (c == U'-')
        return r.MinValue < 0;
    return false;
}

std::string Regel(const Feldregeln& r)
{
    if (r.Kommastellen == 0)
        return "nur ganze Zahlen";
    return "nur Zahlen mit höchstens " + std::to_string(r.Kommastellen) + " Nachkommastellen";
}

bool NimmtZeichen(const Feldregeln& r, std::string_view text, char32_t c)
{
    if (c == U',' && text.find(',') != std::string_view::npos)
        return false;
    if (c == U'-' && !text.empty())
        return false;
    return LaesstDurch(r, c);
}

std::string Abgelehnt(const Feldregeln& r, std::string_view feld, std::string_view text, char32_t c)
{
    if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || NimmtZeichen(r, text, c))
        return {};
    std::string regel;
    if (c == U'-')
        regel = r.MinValue >= 0 ? "keine negativen Zahlen" : "ein Minus nur am Anfang";
    else if (r.Kommastellen == 0)
        regel = Regel(r);
    else if (c == U',')
        regel = "nur ein Komma";
    else
        regel = r.MinValue < 0 ? "nur Ziffern, Komma und Minus" : "nur Ziffern und Komma";
    return std::string(feld) + ": " + regel;
}

std::string NachkommastellenAbgelehnt(const Feldregeln& r, std::string_view feld)
{
    return std::string(feld) + ": höchstens " + std::to_string(r.Kommastellen)
           + (r.Kommastellen == 1 ? " Nachkommastelle" : " Nachkommastellen");
}

bool ZuVieleNachkommastellen(const Feldregeln& r, std::string_view text)
{
    const std::size_t komma = text.find(',');
    if (komma == std::string_view::npos)
        return false;
    // Characters, not bytes: a pasted umlaut counts once.
    std::size_t zeichen = 0;
    for (const char c : text.substr(komma + 1))
        zeichen += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return zeichen > static_cast<std::size_t>(r.Kommastellen);
}

bool Eintippbar(const Feldregeln& r, std::string_view text)
{
    // LaesstDurch's rules, taken out of the loop: lists check millions of amounts.
    const bool komma = LaesstDurch(r, U','), minus = LaesstDurch(r, U'-');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= '0' && c <= '9') || c == '.') // a dot: formatted in, or typed into a field without grouping
            continue;
        if ((c == ',' && komma) || (c == '-' && minus && i == 0))
            continue;
        return false;
    }
    return true;
}

OhneAuswahl UeberschreibeAuswahl(std::string_view vor, std::string_view nach)
{
    return {numtext::removeDots(vor, 4), numtext::removeDots(nach, 4)};
}

std::string_view Maske(int kommastellen, bool gruppiert)
{
    switch (kommastellen) {
    case 0: return gruppiert ? "#,##" : "#0";
    case 1: return gruppiert ? "#,#0.0" : "#0.0";
    case 2: return gruppiert ? "#,##0.00" : "#0.00";
    default: return gruppiert ? "#,###0.000" : "#0.000";
    }
}

std::optional<Verlassen> BeimVerlassen(const Feldregeln& r, std::string_view text)
{
    if (r.Kommastellen <= 0 || text.empty())
        return std::nullopt;
    double v = numtext::parseDouble(numtext::removeDots(text, 4));
    if (v > r.MaxValue)
        v = r.MaxValue;
    if (v < r.MinValue)
        v = r.MinValue;
    return Verlassen{v, numtext::formatMask(v, Maske(r.Kommastellen, r.DezimalTrz))};
}

std::string NimmtAuf(const Feldregeln& r, std::string_view vor, std::string_view nach, std::string_view neu,
                     bool eingefuegt)
{
    std::string text = std::string(vor) + std::string(nach);
    if (eingefuegt) {
        text.insert(vor.size(), neu);
        return Eintippbar(r, text) && !ZuVieleNachkommastellen(r, text) ? std::string(neu) : std::string();
    }
    // Byte by byte: every character the filter takes is ASCII, so no byte of
    // a longer one gets through.
    std::string genommen;
    for (const char c : neu) {
        if (c != '\b' && NimmtZeichen(r, text, static_cast<unsigned char>(c))) {
            text.insert(vor.size() + genommen.size(), 1, c);
            genommen += c;
        }
    }
    return ZuVieleNachkommastellen(r, text) ? std::string() : genommen;
}

} // namespace zm
