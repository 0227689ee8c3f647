#pragma once
// The drawing surface a print is laid out on: a document of pages, measured
// in units of 0.1 mm. The origin is the top-left corner of the printable area
// and y points up, so everything on a page has a negative y. Texts are UTF-8.
// Lines are black and one unit wide, rectangles outlines only, texts without
// background: a surface sets that up itself, on every page.

#include "print/Druckschrift.h"

#include <string>

namespace zm {

// A rectangle from corner (x1, y1) to corner (x2, y2).
struct Rect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class Ausrichtung { Hoch, Quer };

// What the texts drawn next are in the document, for a surface that keeps
// its structure (a tagged PDF): the heading, a cell of the table's title row,
// a cell of a data row, or what a page repeats or adds (the title and the
// title row on later pages, the footer), which is no part of the content.
enum class Rolle { Ueberschrift, Kopfzelle, Zelle, Seitenrand };

class Zeichenflaeche {
public:
    virtual ~Zeichenflaeche() = default;

    // Settings made and sizes measured before beginneDokument() hold for the
    // document, so a print can check its layout before a job exists. A
    // surface that cannot turn the page stays upright, and the print measures
    // it so.
    virtual void setzeAusrichtung(Ausrichtung ausrichtung) = 0;
    virtual void beginneDokument() = 0;

    // `zellhoehe` is the character cell height (ascent + descent) in units.
    // Every surface measures and draws the print font (print/Druckschrift.h);
    // one that overrides this calls it.
    virtual void setzeSchriftgroesse(int zellhoehe) { schriftgroesse_ = zellhoehe; }

    // The built-in measures of the print font, the same on every surface;
    // only a test's surface measures otherwise.
    virtual int textBreite(const std::string& text) { return DruckschriftBreite(text, schriftgroesse_); }
    virtual int textHoehe(const std::string&) { return DruckschriftHoehe(schriftgroesse_); }
    virtual int druckbreiteMm() = 0;
    virtual int druckhoeheMm() = 0;

    // The structure of what follows, ignored where there is none to keep.
    // A row of the table begins; its cells follow.
    virtual void beginneZeile() {}
    // The texts until the next call are one element of this role; a cell
    // begins even when no text follows.
    virtual void setzeRolle(Rolle) {}

    // An outline, always part of the page's drawing, not of its content.
    virtual void rahmen(const Rect& r) = 0;
    // (x, y) is the top-left corner of the text.
    virtual void text(int x, int y, const std::string& text) = 0;
    // As text(), cut off at the rectangle `clip`.
    virtual void beschnittenerText(const Rect& clip, int x, int y, const std::string& text) = 0;

    virtual void neueSeite() = 0;
    virtual void beendeDokument() = 0;
    // Discards the document begun: nothing of it is printed or kept. A
    // surface that cannot discard ends it, and its caller drops the output.
    virtual void verwirfDokument() { beendeDokument(); }

protected:
    int schriftgroesse() const { return schriftgroesse_; }

private:
    int schriftgroesse_ = 0;
};

} // namespace zm
