#include "print/ProtokollFlaeche.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace zm {

ProtokollFlaeche::ProtokollFlaeche(int druckbreiteMm, int druckhoeheMm)
    : ProtokollFlaeche(
        druckbreiteMm, druckhoeheMm, [](const std::string& t) { return 18 * codePoints(t); },
        [](const std::string&) { return 36; })
{}

ProtokollFlaeche::ProtokollFlaeche(int druckbreiteMm, int druckhoeheMm, Measurer width, Measurer height)
    : widthMm_(druckbreiteMm), heightMm_(druckhoeheMm), width_(std::move(width)), height_(std::move(height))
{}

int ProtokollFlaeche::codePoints(const std::string& text)
{
    // Continuation bytes of UTF-8 start with the bits 10.
    return static_cast<int>(std::count_if(text.begin(), text.end(),
                                          [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

std::vector<ProtokollFlaeche::Call> ProtokollFlaeche::calls(Op op) const
{
    std::vector<Call> found;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found), [op](const Call& c) { return c.op == op; });
    return found;
}

int ProtokollFlaeche::count(Op op) const
{
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [op](const Call& c) { return c.op == op; }));
}

void ProtokollFlaeche::setzeAusrichtung(Ausrichtung ausrichtung)
{
    quer_ = ausrichtung == Ausrichtung::Quer;
    calls_.push_back({quer_ ? Op::Quer : Op::Hoch});
}

void ProtokollFlaeche::beginneDokument() { calls_.push_back({Op::Beginne}); }

void ProtokollFlaeche::setzeSchriftgroesse(int zellhoehe)
{
    calls_.push_back({.op = Op::Schriftgroesse, .value = zellhoehe});
    schriftgroesse_ = zellhoehe;
}

void ProtokollFlaeche::beginneZeile() { calls_.push_back({Op::Zeile}); }
void ProtokollFlaeche::setzeRolle(Rolle rolle)
{
    calls_.push_back({.op = Op::Rolle, .value = static_cast<int>(rolle)});
}

// A smaller font measures proportionally less, as a printer font does.
int ProtokollFlaeche::textBreite(const std::string& text) { return width_(text) * schriftgroesse_ / 36; }
int ProtokollFlaeche::textHoehe(const std::string& text) { return height_(text) * schriftgroesse_ / 36; }
int ProtokollFlaeche::druckbreiteMm() { return quer_ ? heightMm_ : widthMm_; }
int ProtokollFlaeche::druckhoeheMm() { return quer_ ? widthMm_ : heightMm_; }

void ProtokollFlaeche::rahmen(const Rect& r) { calls_.push_back({.op = Op::Rahmen, .rect = r}); }

void ProtokollFlaeche::text(int x, int y, const std::string& text)
{
    calls_.push_back({.op = Op::Text, .x = x, .y = y, .text = text});
}

void ProtokollFlaeche::beschnittenerText(const Rect& clip, int x, int y, const std::string& text)
{
    calls_.push_back({.op = Op::BeschnittenerText, .rect = clip, .x = x, .y = y, .text = text});
}

void ProtokollFlaeche::neueSeite() { calls_.push_back({Op::NeueSeite}); }
void ProtokollFlaeche::beendeDokument() { calls_.push_back({Op::Beende}); }
void ProtokollFlaeche::verwirfDokument() { calls_.push_back({Op::Verwirf}); }

} // namespace zm
