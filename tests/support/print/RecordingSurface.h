#pragma once
// A drawing surface that records every call, for tests of the print layout.

#include "print/DrawingSurface.h"

#include <functional>
#include <string>
#include <vector>

namespace zm {

class RecordingSurface : public DrawingSurface {
public:
    enum class Op {
        Portrait,
        BeginDocument,
        MetricMapping,
        Font,
        Pen,
        Brush,
        Rectangle,
        Text,
        ClippedText,
        NewPage,
        EndDocument,
        AbortDocument,
        Landscape
    };

    struct Call {
        Op op{};
        Rect rect{};        // Rectangle; clip of ClippedText
        int x = 0, y = 0;   // Text, ClippedText
        std::string text{}; // Text, ClippedText; font name
        int value = 0;      // font height, pen width
    };

    // By default 18 units per character (UTF-8 code point) and height 36, both
    // for the font height 36; other heights scale the measures in proportion.
    using Measurer = std::function<int(const std::string&)>;
    RecordingSurface(int printableWidthMm, int printableHeightMm);
    RecordingSurface(int printableWidthMm, int printableHeightMm, Measurer width, Measurer height);

    static int codePoints(const std::string& text);

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> calls(Op op) const;
    int count(Op op) const;

    void setPortrait() override;
    // Turns the printable area: width and height swap until setPortrait().
    void setLandscape() override;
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
    void abortDocument() override;

private:
    int widthMm_;
    int heightMm_;
    Measurer width_;
    Measurer height_;
    int fontHeight_ = 36;
    bool quer_ = false;
    std::vector<Call> calls_;
};

} // namespace zm
