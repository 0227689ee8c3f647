#include "anwendung/Zeilenbloecke.h"

#include <cstdint>

namespace zm {

std::vector<Zeile> BerechneBlock(const Eingaben& texte, std::size_t erste, std::size_t anzahl)
{
    Ergebnis e{texte, {}, {}, {}, {}};
    const Werte w = Vorbereite(e);
    const Currency von = w.VonR + static_cast<std::int64_t>(erste) * 5;
    const Currency bis = w.VonR + static_cast<std::int64_t>(erste + anzahl - 1) * 5;
    return BerechneZeilen(e.eingaben.jahr, w.West, w.OhneBegrenzung, w.Prozent, von, bis, 1);
}

} // namespace zm
