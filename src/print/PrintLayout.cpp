#include "print/PrintLayout.h"

#include "errors/errors.h"
#include "version/Version.h"

namespace zm {

namespace {

constexpr const char* kSchrift = "Arial";
constexpr int kSchrifthoehe = 36;

} // namespace

std::string DruckTitel(const PrintInput& in)
{
    // The ceiling part follows the box's selected index, not its text: with no
    // entry chosen (start-up) the ceiling variant is printed.
    std::string begrenzung;
    if (in.begrenzungIndex == -1 || in.begrenzungIndex == 0)
        begrenzung = " / Begrenzung auf BBG " + in.rechtskreis;
    else if (in.begrenzungIndex == 1)
        begrenzung = " / keine Begrenzung auf BBG";
    return "Mindestnettotabelle " + in.jahr + " in Euro " + begrenzung + " / Aufstockung "
           + in.prozent + " %";
}

std::string DruckFusszeile(const std::string& attribution, int seite, int seiten)
{
    return "ReZiduridorizodaravev " MN_VERSION_PRODUKT " " + attribution + " -  Seite " + std::to_string(seite)
           + " von " + std::to_string(seiten);
}

PrintLayout BerechneLayout(DrawingSurface& surface, int rowCount)
{
    PrintLayout l;
    l.W = surface.textWidth("gerundet bis") + 40;
    l.pageW = surface.printableWidthMm() * 10;
    l.pageH = surface.printableHeightMm() * 10;
    l.L = 150;
    if (l.pageW < kDruckSpalten * l.W + 150)
        l.L = 70;
    if (l.pageW < kDruckSpalten * l.W + l.L)
        l.L = 1;
    l.H = surface.textHeight("Hq") + 40;
    if (l.H <= 0 || l.pageH - 300 < l.H)
        throw PrinterError(PrinterError::Kind::SeiteZuKlein);
    l.R = (l.pageH - 300) / l.H;
    l.N = rowCount - 1;
    l.P = l.N / l.R;
    if (l.N % l.R != 0)
        l.P += 1;
    // A grid without data rows still gets its page, so the document is ended.
    if (l.P < 1)
        l.P = 1;
    return l;
}

void DruckeTabelle(DrawingSurface& surface, const PrintInput& in,
                   const std::function<void(const std::string&)>& status)
{
    surface.setPortrait();
    surface.setFont(kSchrift, kSchrifthoehe);
    const std::string titel = DruckTitel(in);
    const PrintLayout l = BerechneLayout(surface, in.rowCount);
    const int W = l.W, H = l.H, L = l.L, R = l.R, N = l.N, P = l.P;

    surface.beginDocument();
    surface.setMetricMapping();
    surface.setBrushWhiteClear();
    surface.setPenSolidBlack(1);

    for (int p = 1; p <= P; ++p) {
        status("Drucke Seite " + std::to_string(p) + " von " + std::to_string(P));
        surface.text(L, -75, titel);

        for (int c = 0; c < kDruckSpalten; ++c) {
            const Rect r{L + c * W, -150, L + (c + 1) * W, -150 - H};
            surface.rectangle(r);
            surface.clippedText(r, r.x1 + 20, -170, in.cell(0, c));
        }

        int y = -150 - H;
        for (int k = 1; k <= R; ++k) {
            const int zeile = (p - 1) * R + k;
            if (zeile > N)
                break;
            for (int c = 0; c < kDruckSpalten; ++c) {
                const Rect r{L + c * W, y, L + (c + 1) * W, y - H};
                surface.rectangle(r);
                const std::string t = in.cell(zeile, c);
                surface.clippedText(r, r.x2 - surface.textWidth(t) - 40, y - 20, t);
            }
            y -= H;
        }

        // y is now the bottom edge of the page's last row.
        surface.text(L, y + H - 95, DruckFusszeile(in.attribution, p, P));

        if (p == P) {
            status(in.attribution);
            surface.endDocument();
        } else {
            surface.newPage();
            surface.setMetricMapping();
        }
    }
}

} // namespace zm
