#pragma once
// The table computation of "Berechnen": six input texts in, corrected texts and
// the table rows out. The window and the CLI both run exactly this.

#include "money/money.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zm {

// The texts of the six input controls.
struct Eingaben {
    std::string jahr = "2008-2010";
    std::string begrenzung = "Beitragsbemessungsgrenze";
    std::string rechtskreis = "West";
    std::string prozent = "70";
    std::string von = "2.000,00";
    std::string bis = "3.000,00";
};

inline constexpr std::string_view kOhneBegrenzung = "keine (BAT / TVöD)";
// The short forms a command line or a link may give for the items of
// Obergrenze ("keine", "bbg") and Rechtskreis ("west", "ost"), in any case;
// they become the items' texts. Every other text stays as it is, for the
// table computation to refuse what is no item.
void Langformen(Eingaben& e);

// The short form of an item of Obergrenze or Rechtskreis ("bbg", "ost"), or "".
std::string_view Kurzform(std::string_view eintrag);

// The items of the drop-down boxes; the year sets come from minnetto/YearSets.h.
inline constexpr std::array<std::string_view, 2> kBegrenzungen{"Beitragsbemessungsgrenze", kOhneBegrenzung};
inline constexpr std::array<std::string_view, 2> kRechtskreise{"West", "Ost"};
std::vector<std::string_view> Jahre();
inline constexpr std::size_t kSpalten = 7;
// Data rows of the grid before the first computation, empty and framed in print.
inline constexpr int kLeereZeilen = 4;
inline constexpr std::array<std::string_view, kSpalten> kSpaltenTitel{
    "Entgelt bis", "gerundet bis", "StKl. 1/4", "StKl. 2", "StKl. 3", "StKl. 5", "StKl. 6"};

// One data row: the two bracket columns, then the classes 1/4, 2, 3, 5, 6.
using Zeile = std::array<Currency, kSpalten>;

// The tax class of each value column, from column 2 on. Class 4 has no column
// of its own: it shares the column and the computation of class 1.
inline constexpr std::size_t kErsteWertspalte = 2;
inline constexpr std::array<std::uint8_t, kSpalten - kErsteWertspalte> kSpaltenKlassen{1, 2, 3, 5, 6};

// The tax class of value column `spalte` (2 to 6).
constexpr std::uint8_t KlasseDerSpalte(std::size_t spalte) { return kSpaltenKlassen.at(spalte - kErsteWertspalte); }

// The value column of tax class `klasse` (1 to 6).
constexpr std::size_t SpalteDerKlasse(std::uint8_t klasse)
{
    const std::uint8_t k = klasse == 4 ? 1 : klasse;
    for (std::size_t i = 0; i < kSpaltenKlassen.size(); ++i)
        if (kSpaltenKlassen[i] == k)
            return kErsteWertspalte + i;
    throw std::out_of_range("Steuerklasse");
}

// A text the computation corrected in place.
struct Korrektur {
    enum class Feld { Von, Bis, Prozent };
    Feld feld;
    std::string vorher;
    std::string nachher;
};

// The German line that reports a correction ("Bis: '2.001,00' wurde zu '2.003,00' korrigiert").
std::string beschreibe(const Korrektur& k);

// The parsed inputs the rows were computed with.
struct Werte {
    bool West = false;
    bool OhneBegrenzung = false;
    Currency Prozent;
    Currency VonR; // the gross limits on the 5-euro grid
    Currency BisR;
};

struct Ergebnis {
    Eingaben eingaben;                  // the texts after the corrections
    std::vector<Korrektur> korrekturen; // in the order they were made
    std::vector<Zeile> zeilen;          // empty when `fehler` is set
    std::exception_ptr fehler;          // the zm::Error that stopped the run (Conversion-, Choice-,
                                        // Arithmetic- or MemoryError)
    Werte werte;                        // valid when ok()

    bool ok() const noexcept { return !fehler; }
};

// Data rows from VonR to BisR.
std::size_t ZeilenAnzahl(const Werte& w);

// The steps of "Berechnen" before the rows: corrects the texts in `e.eingaben`
// in place, records each correction and parses the texts into `e.werte`.
// Throws ConversionError; the corrections made before it stay in `e`. Lets a
// caller split the rows among workers of its own (the web page).
Werte Vorbereite(Ergebnis& e);

// Refuses a year, ceiling or legal-area text that is none of the items
// (ChoiceError): any other text would silently mean the other item, or give a
// table of zeros.
void PruefeAuswahl(const Eingaben& e);

// Runs the steps of "Berechnen" on the texts. Never throws for bad input: an
// error comes back in `fehler`, with the corrections made before it. A year,
// ceiling or legal-area text that is none of the items is refused with a
// ChoiceError. Rows are computed in parallel; the result is the same cell for
// cell however the work is split, and a thread that cannot be started leaves
// its share to the others.
Ergebnis Berechne(const Eingaben& eingaben);

// The rows alone for given parsed inputs, computed by at most `teile` threads
// (0: one per hardware thread), each with its own calculators. Throws the
// error of the first failing cell, ChoiceError for an unknown year text and
// std::bad_alloc when a worker gets no memory for its calculators.
std::vector<Zeile> BerechneZeilen(std::string_view jahr, bool West, bool OhneBegrenzung, Currency Prozent,
                                  Currency VonR, Currency BisR, unsigned teile = 0);

} // namespace zm
