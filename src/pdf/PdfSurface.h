#pragma once
// The drawing surface as a PDF file: A4 (print/Seitenformat.h), the
// print font as the standard font Helvetica with WinAnsi encoding and the
// built-in widths. The same input gives the same bytes on every platform:
// no time stamps, no floating point in the output but fixed constants.
// Each page goes out when the next begins; only the objects' offsets stay in
// memory.

#include "print/DrawingSurface.h"
#include "print/Seitenformat.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zm::pdf {

// Takes the file's bytes in order; raises to stop the document.
using Ziel = std::function<void(std::string_view)>;

class PdfSurface : public DrawingSurface {
public:
    PdfSurface(Ziel ziel, std::string titel);

    // Before beginDocument(): the orientation of every page.
    void setPortrait() override;
    void setLandscape() override;
    void beginDocument() override;
    void setMetricMapping() override {}
    void setFont(const std::string& name, int height) override;
    void setPenSolidBlack(int width) override;
    void setBrushWhiteClear() override {}
    int printableWidthMm() override;
    int printableHeightMm() override;
    void rectangle(const Rect& r) override;
    void text(int x, int y, const std::string& text) override;
    void clippedText(const Rect& clip, int x, int y, const std::string& text) override;
    void newPage() override;
    void endDocument() override;
    // Stops writing; what was written is for the caller to drop.
    void abortDocument() override;

private:
    void schreibe(std::string_view daten);
    void objekt(int nummer, std::string_view inhalt);
    void seiteBeginnen();
    void seiteAbschliessen();
    void schriftSetzen();
    void textAusgeben(int x, int y, const std::string& winAnsi);
    void textEnde();

    Ziel ziel_;
    std::string titel_;
    const Seitenformat* format_ = &kPdfSeite;
    std::uint64_t position_ = 0;
    std::vector<std::uint64_t> offsets_; // of object n at n - 1
    std::string inhalt_;                 // the open page's content
    std::string rahmen_;                 // its frames, as one path
    int schrift_ = 0;                    // the font size set on the page
    bool imText_ = false;                // in a text object (BT ... ET)
    int textX_ = 0, textY_ = 0;          // its last text's baseline start
    int seiten_ = 0;
    int stift_ = 1;
    bool offen_ = false;
};

} // namespace zm::pdf
