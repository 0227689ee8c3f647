#pragma once
// What every front shows of the inputs: their labels, items, start-up texts
// and rules, the grid's column titles and the product's titles. The window
// places them, the page's binding hands them on, the CLI's help names them;
// none of them writes its own.

#include "numtext/Feldregeln.h"
#include "print/Drucklayout.h"
#include "table/Tabelle.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zm {

struct Eingabefeld {
    std::string_view schluessel;   // "begrenzung": the page's and the link's key
    std::string_view option;       // "obergrenze": the CLI's option (--obergrenze)
    std::string_view objektname;   // "ComboBegrenzung": the control of the window and of the page
    std::string_view beschriftung; // "&Obergrenze:": the label, "&" before the access key
    std::string_view erklaerung;   // what the CLI's help adds ("kleinstes Bruttoentgelt"), or ""
    std::string_view handbuch;     // "obergrenze": its section of the handbook (index.html#obergrenze), for F1
    std::string Eingaben::*text;   // where the texts of "Berechnen" hold it
    const Feldregeln* regeln;      // a numeric field's rules; nullptr for a drop-down box
    std::vector<std::string_view> (*eintraege)(); // a drop-down box's items; nullptr for a field
};

// In the order of Eingaben, which is that of the CLI's help and of a link.
const std::array<Eingabefeld, 6>& Eingabefelder();

// The field of `schluessel`; throws std::out_of_range for another key.
const Eingabefeld& EingabefeldVon(std::string_view schluessel);

// A label as shown where there are no access keys: "Aufstockung in &Prozent:"
// is "Aufstockung in Prozent:".
std::string OhneZugriffstaste(std::string_view beschriftung);

// The field's name, its label without access key and colon: "Aufstockung in Prozent".
std::string Feldname(const Eingabefeld& feld);

// The help line of a field for the CLI: its items or limits and its start-up text.
std::string Hilfetext(const Eingabefeld& feld);

// The window's and the page's caption ("… 1.0.1.1"), and the title of
// message boxes, which names the release ("… 1.0.1").
std::string Fenstertitel();
std::string Anwendungstitel();

// What the print shows before the first "Berechnen": the grid's empty rows
// under their titles, framed, titled with the texts the boxes show and the
// ceiling by the index of the box's chosen item (-1 for none).
Druckvorlage LeereTabelle(const Eingaben& boxen, int begrenzungIndex);

} // namespace zm
