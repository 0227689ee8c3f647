#include "print/RecordingSurface.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace zm {

RecordingSurface::RecordingSurface(int printableWidthMm, int printableHeightMm)
    : RecordingSurface(
        printableWidthMm, printableHeightMm, [](const std::string& t) { return 18 * codePoints(t); },
        [](const std::string&) { return 36; })
{}

RecordingSurface::RecordingSurface(int printableWidthMm, int printableHeightMm, Measurer width, Measurer height)
    : widthMm_(printableWidthMm), heightMm_(printableHeightMm), width_(std::move(width)), height_(std::move(height))
{}

int RecordingSurface::codePoints(const std::string& text)
{
    // Continuation bytes of UTF-8 start with the bits 10.
    return static_cast<int>(std::count_if(text.begin(), text.end(),
                                          [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

std::vector<RecordingSurface::Call> RecordingSurface::calls(Op op) const
{
    std::vector<Call> found;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found), [op](const Call& c) { return c.op == op; });
    return found;
}

int RecordingSurface::count(Op op) const
{
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [op](const Call& c) { return c.op == op; }));
}

void RecordingSurface::setPortrait()
{
    calls_.push_back({Op::Portrait});
    quer_ = false;
}

void RecordingSurface::setLandscape()
{
    calls_.push_back({Op::Landscape});
    quer_ = true;
}
void RecordingSurface::beginDocument() { calls_.push_back({Op::BeginDocument}); }
void RecordingSurface::setMetricMapping() { calls_.push_back({Op::MetricMapping}); }

void RecordingSurface::setFont(const std::string& name, int height)
{
    calls_.push_back({.op = Op::Font, .text = name, .value = height});
    fontHeight_ = height;
}

void RecordingSurface::setPenSolidBlack(int width) { calls_.push_back({.op = Op::Pen, .value = width}); }

void RecordingSurface::setBrushWhiteClear() { calls_.push_back({Op::Brush}); }

// A smaller font measures proportionally less, as a printer font does.
int RecordingSurface::textWidth(const std::string& text) { return width_(text) * fontHeight_ / 36; }
int RecordingSurface::textHeight(const std::string& text) { return height_(text) * fontHeight_ / 36; }
int RecordingSurface::printableWidthMm() { return quer_ ? heightMm_ : widthMm_; }
int RecordingSurface::printableHeightMm() { return quer_ ? widthMm_ : heightMm_; }

void RecordingSurface::rectangle(const Rect& r) { calls_.push_back({.op = Op::Rectangle, .rect = r}); }

void RecordingSurface::text(int x, int y, const std::string& text)
{
    calls_.push_back({.op = Op::Text, .x = x, .y = y, .text = text});
}

void RecordingSurface::clippedText(const Rect& clip, int x, int y, const std::string& text)
{
    calls_.push_back({.op = Op::ClippedText, .rect = clip, .x = x, .y = y, .text = text});
}

void RecordingSurface::newPage() { calls_.push_back({Op::NewPage}); }
void RecordingSurface::endDocument() { calls_.push_back({Op::EndDocument}); }
void RecordingSurface::abortDocument() { calls_.push_back({Op::AbortDocument}); }

} // namespace zm
