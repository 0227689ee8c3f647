#include "app/PainterSurface.h"

#include "errors/errors.h"

#include <QPageLayout>
#include <QPaintEngine>
#include <QPrinter>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace zm {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The painter draws y-down in units of 0.1 mm: the mapping scales, and every
// y of the surface is negated on its way in.
QRectF painterRect(const Rect& r) { return QRectF(QPointF(r.x1, -r.y1), QPointF(r.x2, -r.y2)).normalized(); }

// Whole millimetres; a hair of tolerance absorbs the point/mm conversion.
int wholeMm(qreal mm) { return static_cast<int>(std::floor(mm + 1e-3)); }

} // namespace

PainterSurface::PainterSurface(QPagedPaintDevice& printer)
    : printer_(printer), pen_(Qt::black, 1, Qt::SolidLine), brush_(Qt::white, Qt::NoBrush)
{}

PainterSurface::~PainterSurface()
{
    if (painter_.isActive())
        abortDocument();
}

void PainterSurface::setPortrait() { printer_.setPageOrientation(QPageLayout::Portrait); }

void PainterSurface::setLandscape() { printer_.setPageOrientation(QPageLayout::Landscape); }

void PainterSurface::beginDocument()
{
    if (!painter_.begin(&printer_))
        throw PrinterError(PrinterError::Kind::AuftragFehlgeschlagen);
    painter_.setFont(font_);
    painter_.setPen(pen_);
    painter_.setBrush(brush_);
}

void PainterSurface::setMetricMapping()
{
    painter_.setWorldTransform(QTransform::fromScale(printer_.logicalDpiX() / 254.0, printer_.logicalDpiY() / 254.0));
}

void PainterSurface::setFont(const std::string& name, int height)
{
    DrawingSurface::setFont(name, height);
    // The layout measures with the print font's built-in widths; drawing with
    // that font at the em it assumes puts the glyphs where it measured them.
    QFont f(QString::fromUtf8(kDruckschriftName));
    f.setHintingPreference(QFont::PreferNoHinting);
    // Amounts line up in their columns: tabular figures without kerning.
    f.setKerning(false);
    f.setPixelSize(DruckschriftEm(height));
    font_ = f;
    if (painter_.isActive())
        painter_.setFont(font_);
}

void PainterSurface::setPenSolidBlack(int width)
{
    pen_ = QPen(Qt::black, width, Qt::SolidLine);
    if (painter_.isActive())
        painter_.setPen(pen_);
}

void PainterSurface::setBrushWhiteClear()
{
    brush_ = QBrush(Qt::white, Qt::NoBrush);
    if (painter_.isActive())
        painter_.setBrush(brush_);
}

int PainterSurface::printableWidthMm()
{
    return wholeMm(printer_.pageLayout().paintRect(QPageLayout::Millimeter).width());
}

int PainterSurface::printableHeightMm()
{
    return wholeMm(printer_.pageLayout().paintRect(QPageLayout::Millimeter).height());
}

void PainterSurface::rectangle(const Rect& r) { painter_.drawRect(painterRect(r)); }

void PainterSurface::text(int x, int y, const std::string& text)
{
    const qreal ascent = DruckschriftOberlaenge2048(fontHeight()) / 2048.0;
    painter_.drawText(QPointF(x, -y + ascent), qs(text));
}

void PainterSurface::clippedText(const Rect& clip, int x, int y, const std::string& text)
{
    painter_.save();
    painter_.setClipRect(painterRect(clip));
    this->text(x, y, text);
    painter_.restore();
}

void PainterSurface::newPage()
{
    if (!printer_.newPage())
        throw PrinterError(PrinterError::Kind::AuftragFehlgeschlagen);
}

void PainterSurface::endDocument()
{
    if (!painter_.end())
        throw PrinterError(PrinterError::Kind::AuftragFehlgeschlagen);
}

void PainterSurface::abortDocument()
{
    // The print preview records pages; aborting its engine would pull them
    // from under the preview, which drops them itself.
    auto* printer = dynamic_cast<QPrinter*>(&printer_);
    if (printer && !(printer->paintEngine() && printer->paintEngine()->type() == QPaintEngine::Picture))
        printer->abort();
    if (painter_.isActive())
        painter_.end();
}

} // namespace zm
