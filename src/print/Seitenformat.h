#pragma once
// The page of a table saved as PDF, which the web page's printout copies so
// that both have the same pages: A4 portrait (landscape for a wide list),
// 10 pt margins all round.

#include <cmath>
#include <string_view>

namespace zm {

struct Seitenformat {
    std::string_view papier; // the paper's name, as CSS and printers know it
    double breiteMm;
    double hoeheMm;
    double randPt; // all round

    // The printable area in whole millimetres, as a printer reports it.
    int druckbreiteMm() const { return ganzeMm(breiteMm); }
    int druckhoeheMm() const { return ganzeMm(hoeheMm); }

private:
    int ganzeMm(double mm) const { return static_cast<int>(std::floor(mm - 2 * randPt * 25.4 / 72)); }
};

inline constexpr Seitenformat kPdfSeite{"A4", 210, 297, 10};
// The same page turned, for a list too wide for portrait.
inline constexpr Seitenformat kPdfSeiteQuer{"A4 landscape", 297, 210, 10};

} // namespace zm
