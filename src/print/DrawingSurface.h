#pragma once
// The drawing surface the table is printed on: a printer document with pages,
// measured in units of 0.1 mm. The origin is the top-left corner of the
// printable area and y points up, so everything on a page has a negative y.
// Texts are UTF-8.

#include "print/Druckschrift.h"

#include <string>

namespace zm {

// A rectangle from corner (x1, y1) to corner (x2, y2).
struct Rect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Settings made and sizes measured before beginDocument() hold for the
    // document, so a print can check its layout before a job exists.
    virtual void setPortrait() = 0;
    // The page turned, for a print too wide for portrait. A surface that
    // cannot turn it stays portrait, and the print measures it so.
    virtual void setLandscape() {}
    virtual void beginDocument() = 0;
    // Applies the 0.1 mm, y-up mapping to the current page; needed again
    // after every newPage().
    virtual void setMetricMapping() = 0;

    // `height` is the character cell height (ascent + descent) in units.
    // Every font is measured as the print font (print/Druckschrift.h); a
    // surface that overrides this calls it.
    virtual void setFont(const std::string& name, int height)
    {
        (void)name;
        fontHeight_ = height;
    }
    virtual void setPenSolidBlack(int width) = 0;
    // White brush with the clear style: outlines only, text without background.
    virtual void setBrushWhiteClear() = 0;

    // The built-in measures of the print font, the same on every surface;
    // only a test's surface measures otherwise.
    virtual int textWidth(const std::string& text) { return DruckschriftBreite(text, fontHeight_); }
    virtual int textHeight(const std::string&) { return DruckschriftHoehe(fontHeight_); }
    virtual int printableWidthMm() = 0;
    virtual int printableHeightMm() = 0;

    virtual void rectangle(const Rect& r) = 0;
    // (x, y) is the top-left corner of the text.
    virtual void text(int x, int y, const std::string& text) = 0;
    // As text(), cut off at the rectangle `clip`.
    virtual void clippedText(const Rect& clip, int x, int y, const std::string& text) = 0;

    virtual void newPage() = 0;
    virtual void endDocument() = 0;
    // Discards the document begun: nothing of it is printed or kept. A
    // surface that cannot discard ends it, and its caller drops the output.
    virtual void abortDocument() { endDocument(); }

protected:
    int fontHeight() const { return fontHeight_; }

private:
    int fontHeight_ = 0;
};

} // namespace zm
