#pragma once
// A drawing surface that records every call, for tests of the print layout.

#include "print/Zeichenflaeche.h"

#include <functional>
#include <string>
#include <vector>

namespace zm {

class ProtokollFlaeche : public Zeichenflaeche {
public:
    enum class Op {
        Hoch,
        Quer,
        Beginne,
        Schriftgroesse,
        Zeile,
        Rolle,
        Rahmen,
        Text,
        BeschnittenerText,
        NeueSeite,
        Beende,
        Verwirf
    };

    struct Call {
        Op op{};
        Rect rect{};        // Rahmen; clip of BeschnittenerText
        int x = 0, y = 0;   // Text, BeschnittenerText
        std::string text{}; // Text, BeschnittenerText
        int value = 0;      // Schriftgroesse; the Rolle as a number
    };

    // By default 18 units per character (UTF-8 code point) and height 36, both
    // for the font height 36; other heights scale the measures in proportion.
    using Measurer = std::function<int(const std::string&)>;
    ProtokollFlaeche(int druckbreiteMm, int druckhoeheMm);
    ProtokollFlaeche(int druckbreiteMm, int druckhoeheMm, Measurer width, Measurer height);

    static int codePoints(const std::string& text);

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> calls(Op op) const;
    int count(Op op) const;

    // Quer turns the printable area: width and height swap until Hoch.
    void setzeAusrichtung(Ausrichtung ausrichtung) override;
    void beginneDokument() override;
    void setzeSchriftgroesse(int zellhoehe) override;
    void beginneZeile() override;
    void setzeRolle(Rolle rolle) override;
    int textBreite(const std::string& text) override;
    int textHoehe(const std::string& text) override;
    int druckbreiteMm() override;
    int druckhoeheMm() override;
    void rahmen(const Rect& r) override;
    void text(int x, int y, const std::string& text) override;
    void beschnittenerText(const Rect& clip, int x, int y, const std::string& text) override;
    void neueSeite() override;
    void beendeDokument() override;
    void verwirfDokument() override;

private:
    int widthMm_;
    int heightMm_;
    Measurer width_;
    Measurer height_;
    int schriftgroesse_ = 36;
    bool quer_ = false;
    std::vector<Call> calls_;
};

} // namespace zm
