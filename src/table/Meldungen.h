#pragma once
// What a front says once a command is done: the status line of the window
// and the live region of the page give the same words.

#include <cstddef>
#include <string>
#include <string_view>

namespace zm {

// A count and its noun, one or many: "1 Zeile", "100.000 Zeilen".
std::string Anzahl(std::size_t n, std::string_view eins, std::string_view mehrere);

// "Tabelle berechnet: 1 Zeile", "Tabelle berechnet: 201 Zeilen".
std::string MeldungBerechnet(std::size_t zeilen);

// "1 Zelle kopiert", "12 Zellen kopiert".
std::string MeldungKopiert(std::size_t zellen);

// "Gespeichert: Mindestnetto-2008-2010.csv": the file's name without its folder.
std::string MeldungGespeichert(std::string_view name);

} // namespace zm
