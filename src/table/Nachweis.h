#pragma once
// The breakdown of one table cell ("Berechnungsnachweis"): the steps of the
// year set's minimum-net computation with their own amounts, taken from one run
// of the same calculators that filled the cell.

#include "money/money.h"
#include "table/Tabelle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zm {

struct NachweisZeile {
    std::string text; // "Bruttostufe", "Lohnsteuer", ... "Mindestnettobetrag"
    Currency betrag;  // euros
};

struct Nachweis {
    std::string titel;                     // German one-liner naming bracket, class and inputs
    std::vector<NachweisZeile> schritte;   // "Bruttostufe" ... "Mindestnettobetrag"
    std::vector<NachweisZeile> lohnsteuer; // the wage tax's own steps of that year
};

// The breakdown of one cell under the inputs of a successful Berechne: `brutto`
// is the row's value in column "gerundet bis", `steuerklasse` 1..6 (4 gives the
// column of 1). Throws zm::Error (German message) for a failed computation, an
// amount that is no row of the table, another class, or a year without
// calculator. Each deduction line is what its step added to the deductions, so
// they add up to "Abzüge", "Bruttostufe" minus "Abzüge" is "Netto", and
// "Mindestnettobetrag" is the cell (checked against the row where `ergebnis`
// holds it; the rows themselves are not needed). Safe on any thread: each call
// has calculators of its own.
Nachweis Erklaere(const Ergebnis& ergebnis, Currency brutto, std::uint8_t steuerklasse);

// The title, then the steps and the wage-tax steps as aligned lines, amounts "#,##0.00".
std::string NachweisText(const Nachweis& n);

// One line "label;amount" per step, then per wage-tax step; amounts "#,##0.00".
std::string NachweisCsv(const Nachweis& n);

} // namespace zm
