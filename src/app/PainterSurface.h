#pragma once
// The drawing surface on a QPainter over a QPrinter: 0.1 mm units, y up, the
// origin at the top-left corner of the printable area.

#include "print/DrawingSurface.h"

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPen>

class QPrinter;

namespace zm {

class PainterSurface : public DrawingSurface {
public:
    explicit PainterSurface(QPrinter& printer);
    // A document left open by an error is ended here.
    ~PainterSurface() override;
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    void setPortrait() override;
    void beginDocument() override;
    void setMetricMapping() override;
    void setFont(const std::string& name, int height) override;
    void setPenSolidBlack(int width) override;
    void setBrushWhiteClear() override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;
    int printableWidthMm() override;
    int printableHeightMm() override;
    void rectangle(const Rect& r) override;
    void text(int x, int y, const std::string& text) override;
    void clippedText(const Rect& clip, int x, int y, const std::string& text) override;
    void newPage() override;
    void endDocument() override;

    const QFont& font() const { return font_; }

private:
    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
    QPen pen_;
    QBrush brush_;
};

} // namespace zm
