#pragma once
// mindestnetto-cli as a function: parses the arguments, writes the table to
// stdout (or a PDF file) and corrections and errors to stderr, and returns
// the exit status of kStatus.

#include <array>
#include <string>
#include <string_view>

namespace zm::cli {

int Programm(int argc, const char* const* argv);

// One exit status per kind of failure (the values of sysexits.h where one
// fits). --help prints this table; the man page and the README give it too.
struct Status {
    int wert;
    std::string_view bedeutung;
};
inline constexpr int kErfolg = 0;
inline constexpr int kFehlerEingabe = 2;
inline constexpr int kFehlerListe = 65;
inline constexpr int kFehlerLesen = 66;
inline constexpr int kFehlerAufruf = 64;
inline constexpr int kFehlerSystem = 71;
inline constexpr int kFehlerAusgabe = 74;
inline constexpr std::array<Status, 7> kStatus{{
    {kErfolg, "Die Ausgabe ist vollständig geschrieben."},
    {kFehlerEingabe, "Eine Eingabe ist keine Zahl, hat ein Zeichen, das ihr Feld nicht nimmt, oder ist zu groß."},
    {kFehlerAufruf, "Ungültiger Aufruf: unbekannte Option oder Auswahl, Optionen, die nicht zusammengehen."},
    {kFehlerListe, "Die Liste hat fehlerhafte Zeilen; jede ist im Ergebnis und auf stderr genannt."},
    {kFehlerLesen, "Die Liste kann nicht gelesen werden."},
    {kFehlerSystem, "Zu wenig Arbeitsspeicher, kein Thread frei oder ein unerwarteter Fehler."},
    {kFehlerAusgabe, "Ausgabe oder Datei nicht vollständig geschrieben; eine frühere Datei bleibt unverändert."},
}};

// kStatus as the help prints it: a heading, then "  N  Bedeutung" a line.
std::string StatusTabelle();

} // namespace zm::cli
