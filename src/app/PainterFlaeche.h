#pragma once
// The drawing surface on a QPainter over a printer or a PDF writer: 0.1 mm
// units, y up, the origin at the top-left corner of the printable area.

#include "print/Zeichenflaeche.h"

#include <QFont>
#include <QPainter>

class QPagedPaintDevice;

namespace zm {

class PainterFlaeche : public Zeichenflaeche {
public:
    explicit PainterFlaeche(QPagedPaintDevice& device);
    // A document left open by an error is ended here.
    ~PainterFlaeche() override;
    PainterFlaeche(const PainterFlaeche&) = delete;
    PainterFlaeche& operator=(const PainterFlaeche&) = delete;

    void setzeAusrichtung(Ausrichtung ausrichtung) override;
    void beginneDokument() override;
    void setzeSchriftgroesse(int zellhoehe) override;
    int druckbreiteMm() override;
    int druckhoeheMm() override;
    void rahmen(const Rect& r) override;
    void text(int x, int y, const std::string& text) override;
    void beschnittenerText(const Rect& clip, int x, int y, const std::string& text) override;
    void neueSeite() override;
    void beendeDokument() override;
    // A printer drops its job; other devices end the page, their output is
    // for the caller to drop.
    void verwirfDokument() override;

    const QFont& font() const { return font_; }

private:
    QPagedPaintDevice& printer_;
    QPainter painter_;
    QFont font_;
    // Every page's painter state: the 0.1 mm mapping, y negated on the way
    // in; a black pen one unit wide; no fill.
    void seiteEinrichten();
};

} // namespace zm
