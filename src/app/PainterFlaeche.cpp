#include "app/PainterFlaeche.h"

#include "errors/errors.h"

#include <QBrush>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPen>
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

PainterFlaeche::PainterFlaeche(QPagedPaintDevice& printer) : printer_(printer) {}

PainterFlaeche::~PainterFlaeche()
{
    if (painter_.isActive())
        verwirfDokument();
}

void PainterFlaeche::setzeAusrichtung(Ausrichtung ausrichtung)
{
    printer_.setPageOrientation(ausrichtung == Ausrichtung::Quer ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PainterFlaeche::beginneDokument()
{
    if (!painter_.begin(&printer_))
        throw PrinterError(PrinterError::Kind::AuftragFehlgeschlagen);
    seiteEinrichten();
}

void PainterFlaeche::seiteEinrichten()
{
    painter_.setWorldTransform(QTransform::fromScale(printer_.logicalDpiX() / 254.0, printer_.logicalDpiY() / 254.0));
    painter_.setFont(font_);
    painter_.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter_.setBrush(QBrush(Qt::white, Qt::NoBrush));
}

void PainterFlaeche::setzeSchriftgroesse(int zellhoehe)
{
    Zeichenflaeche::setzeSchriftgroesse(zellhoehe);
    // The layout measures with the print font's built-in widths; drawing with
    // that font at the em it assumes puts the glyphs where it measured them.
    QFont f(QString::fromUtf8(kDruckschriftName));
    f.setHintingPreference(QFont::PreferNoHinting);
    // Amounts line up in their columns: tabular figures without kerning.
    f.setKerning(false);
    f.setPixelSize(DruckschriftEm(zellhoehe));
    font_ = f;
    if (painter_.isActive())
        painter_.setFont(font_);
}

int PainterFlaeche::druckbreiteMm()
{
    return wholeMm(printer_.pageLayout().paintRect(QPageLayout::Millimeter).width());
}

int PainterFlaeche::druckhoeheMm()
{
    return wholeMm(printer_.pageLayout().paintRect(QPageLayout::Millimeter).height());
}

void PainterFlaeche::rahmen(const Rect& r) { painter_.drawRect(painterRect(r)); }

void PainterFlaeche::text(int x, int y, const std::string& text)
{
    const qreal ascent = DruckschriftOberlaenge2048(schriftgroesse()) / 2048.0;
    painter_.drawText(QPointF(x, -y + ascent), qs(text));
}

void PainterFlaeche::beschnittenerText(const Rect& clip, int x, int y, const std::string& text)
{
    painter_.save();
    painter_.setClipRect(painterRect(clip));
    this->text(x, y, text);
    painter_.restore();
}

void PainterFlaeche::neueSeite()
{
    if (!printer_.newPage())
        throw PrinterError(PrinterError::Kind::AuftragFehlgeschlagen);
    seiteEinrichten();
}

void PainterFlaeche::beendeDokument()
{
    if (!painter_.end())
        throw PrinterError(PrinterError::Kind::AuftragFehlgeschlagen);
}

void PainterFlaeche::verwirfDokument()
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
