#pragma once
// The drawing surface on a QPainter over a printer or a PDF writer: 0.1 mm
// units, y up, the origin at the top-left corner of the printable area.

#include "print/DrawingSurface.h"

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPen>

class QPagedPaintDevice;

namespace zm {

class PainterSurface : public DrawingSurface {
public:
    explicit PainterSurface(QPagedPaintDevice& device);
    // A document left open by an error is ended here.
    ~PainterSurface() override;
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    void setPortrait() override;
    void setLandscape() override;
    void beginDocument() override;
    void setMetricMapping() override;
    void setFont(const std::string& name, int height) override;
    void setPenSolidBlack(int width) override;
    void setBrushWhiteClear() override;
    int printableWidthMm() override;
    int printableHeightMm() override;
    void rectangle(const Rect& r) override;
    void text(int x, int y, const std::string& text) override;
    void clippedText(const Rect& clip, int x, int y, const std::string& text) override;
    void newPage() override;
    void endDocument() override;
    // A printer drops its job; other devices end the page, their output is
    // for the caller to drop.
    void abortDocument() override;

    const QFont& font() const { return font_; }

private:
    QPagedPaintDevice& printer_;
    QPainter painter_;
    QFont font_;
    QPen pen_;
    QBrush brush_;
};

} // namespace zm
