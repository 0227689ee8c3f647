#pragma once
// The rules of a numeric edit field, without the widget: which typed
// characters it takes, how many decimals, and what leaving it does to its
// text (the value put within its limits, German formatting). The window's
// field, the CLI and the web page apply the same rules through these
// functions.

#include <optional>
#include <string>
#include <string_view>

namespace zm {

struct Feldregeln {
    double MinValue = 0;
    double MaxValue = 1000000;
    int Kommastellen = 2;   // 0 to 3
    bool DezimalTrz = true; // group thousands with "." when formatting
};

// The key filter: digits and Backspace (code 8) always, "," with decimals,
// "-" when the field takes values below zero.
bool LaesstDurch(const Feldregeln& r, char32_t c);

// What the key filter lets through, in words for a message: "nur ganze
// Zahlen", "nur Zahlen mit höchstens 2 Nachkommastellen".
std::string Regel(const Feldregeln& r);

// A typed character the field takes into `text`, its text once a selection
// is gone: what the key filter lets through, but no second "," and a "-" only
// into an empty field.
bool NimmtZeichen(const Feldregeln& r, std::string_view text, char32_t c);

// More digits after the first "," than the field has decimals: the key
// release puts the text back to what it was before the key.
bool ZuVieleNachkommastellen(const Feldregeln& r, std::string_view text);

// Why a field named `feld` ("Aufstockung in Prozent") refuses the typed
// character `c` in `text`, for the user who typed it: "Aufstockung in
// Prozent: nur ganze Zahlen". Empty when the field takes the character, and
// for a control character, which no one types as part of a number.
std::string Abgelehnt(const Feldregeln& r, std::string_view feld, std::string_view text, char32_t c);

// Why the key release took a decimal back: "Von: höchstens 2 Nachkommastellen".
std::string NachkommastellenAbgelehnt(const Feldregeln& r, std::string_view feld);

// A text made of what the field's keys and its own formatting put in: the key
// filter's characters, a "-" only in front, and grouping dots.
bool Eintippbar(const Feldregeln& r, std::string_view text);

// What of `neu` a field takes in place of its selection, between `vor` and
// `nach`. Typed characters go in one by one as NimmtZeichen says, but none
// when the text would then have more decimals than the field (its key release
// puts such a text back). A pasted or dropped text (`eingefuegt`) goes in
// whole or not at all: whole when the text it gives is Eintippbar and has no
// decimal too many, so a copied "2.500,00" is taken and "12a" is not.
std::string NimmtAuf(const Feldregeln& r, std::string_view vor, std::string_view nach, std::string_view neu,
                     bool eingefuegt);

// Typing over a selection between `vor` and `nach`: the selection goes, and
// with it the grouping dots of the text on either side, so that typing over
// part of "2.000,00" gives no "2.5,00". With the whole text selected
// (`vor` and `nach` empty) the field is empty.
struct OhneAuswahl {
    std::string vor;
    std::string nach;
};
OhneAuswahl UeberschreibeAuswahl(std::string_view vor, std::string_view nach);

// The mask of leaving: "#,##0.00" for 2 decimals with grouping, "#0.00" without.
std::string_view Maske(int kommastellen, bool gruppiert);

struct Verlassen {
    double wert;      // the new ValueDouble
    std::string text; // the new text
};

// Leaving the field: the text without its first four dots is parsed, the value
// put within MaxValue and then MinValue, and written with the field's mask.
// Nothing changes (nullopt) for a field without decimals or an empty text. A
// text that is no number raises ConversionError with the text without dots.
std::optional<Verlassen> BeimVerlassen(const Feldregeln& r, std::string_view text);

} // namespace zm
