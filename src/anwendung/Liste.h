#pragma once
// The monthly list: for each person of a payroll's list, the minimum net
// amount of their full-time gross and tax class, and the top-up of their
// part-time pay. Read as spreadsheets and payroll programs write CSV, written
// back in the list's own encoding and line ends, one line for each line read.

#include "datei/Datei.h"
#include "table/Nachweis.h"
#include "table/Tabelle.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zm {

// The columns the list reader knows (any order, any case).
inline constexpr std::string_view kSpalteBrutto = "Vollzeitbrutto";
inline constexpr std::string_view kSpalteKlasse = "Steuerklasse";
inline constexpr std::string_view kSpalteNummer = "Personalnummer";
inline constexpr std::string_view kSpalteRegel = "Regelarbeitsentgelt";
inline constexpr std::string_view kSpalteTeilzeitnetto = "Teilzeitnetto";
inline constexpr std::string_view kSpalteJahr = "Jahr";
inline constexpr std::string_view kSpalteObergrenze = "Obergrenze";
inline constexpr std::string_view kSpalteRechtskreis = "Rechtskreis";
inline constexpr std::string_view kSpalteProzent = "Prozent";
// The columns the result adds after the list's own.
inline constexpr std::array<std::string_view, 5> kErgebnisSpalten{"gerundet bis", "Mindestnettobetrag",
                                                                  "Aufstockung 20 %", "Aufstockung", "Fehler"};

// What the list run says of one line: its number in the file (the header is
// line 1; empty lines count), and a correction or its error, in German.
struct ListenMeldung {
    std::size_t zeile;
    std::string text;
    bool fehler; // false: a correction (a percentage below 70 raised)
};

struct ListenBilanz {
    std::size_t personen = 0;   // lines computed or marked, without the header and empty lines
    std::size_t fehlerhaft = 0; // of them with an error
};

// Reads the list piece by piece from `lies` (an empty piece ends it) and
// writes the result through `schreibe` as it goes, so that memory does not
// grow with the list. `vorgaben` gives the choices a line does not give
// (jahr, begrenzung, rechtskreis, prozent as the window's fields hold them).
// A line with a bad value keeps its columns and gets empty results, its
// message in "Fehler" and through `meldung`; every line is processed.
// A file that is no list (empty, binary, no header naming "Vollzeitbrutto"
// and "Steuerklasse") raises ListError before anything is written.
ListenBilanz BerechneListe(const std::function<std::string_view()>& lies, const Schreibe& schreibe,
                           const Eingaben& vorgaben, const std::function<void(const ListenMeldung&)>& meldung);

// One line of the list as a list view shows it.
struct ListenZeile {
    std::size_t zeile = 0;            // its number in the file
    std::vector<std::string> felder;  // the list's own fields in UTF-8, as many as the header has
    std::array<std::string, 4> werte; // "gerundet bis" to "Aufstockung" as the result CSV has them; empty where none
    std::string fehler;               // its message, or ""
    std::string korrektur;            // a percentage raised to 70, or ""
    // What its Berechnungsnachweis needs: the choices it was computed with
    // (corrected), its bracket and its tax class (4 as 1). Set where fehler is "".
    Eingaben wahl;
    Currency stufe;
    std::uint8_t klasse = 0;
};

// A list read whole, for the window and the page.
struct ListenAnsicht {
    std::vector<std::string> titel; // the list's own column titles in UTF-8, then kErgebnisSpalten
    std::vector<ListenZeile> zeilen;
    ListenBilanz bilanz;
    std::size_t korrigiert = 0; // lines whose percentage was raised
};

// The list in `inhalt` computed as BerechneListe computes it, held whole.
// Raises ListError for a file that is no list.
ListenAnsicht LiesListe(std::string_view inhalt, const Eingaben& vorgaben);

// Appends `feld` to `aus` as RFC 4180 writes a field between `trenner`s:
// quoted, its quotes doubled, when it holds the separator, a quote or a
// line break. The result CSV and the copied cells both write so.
void HaengeFeldAn(std::string& aus, std::string_view feld, char trenner);

// The result CSV of the list in `inhalt`, the bytes BerechneListe writes.
std::string ListenErgebnis(std::string_view inhalt, const Eingaben& vorgaben);

// The Berechnungsnachweis of a good line's Mindestnettobetrag. Raises Error
// for a line with an error.
Nachweis ErklaereZeile(const ListenZeile& zeile);

// What a view says once a list is computed: "Liste berechnet: 8 Personen,
// 3 fehlerhaft, 1 korrigiert" ("1 Person").
std::string MeldungListe(const ListenAnsicht& ansicht);

// The name offered for a list's result: the list's file name without its
// folder and extension, then "-ergebnis." and `endung`
// ("beispiel-liste.csv" gives "beispiel-liste-ergebnis.csv"); "Liste" for a
// list without a name (pasted).
std::string ListenDateiname(std::string_view liste, std::string_view endung);

} // namespace zm
