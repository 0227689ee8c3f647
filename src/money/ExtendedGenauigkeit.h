#pragma once
// The x87 computes Extended values with the 64-bit significand and rounds to
// nearest only while its control word says so. Linux starts every thread that
// way; Windows x64 starts threads with a 53-bit significand (the precision of
// double), and MinGW's start-up code resets only the main thread. Whoever
// computes Extended values holds an ExtendedGenauigkeit meanwhile: it sets the
// model's precision and rounding and restores the caller's on leaving. On the
// software Extended it does nothing.

#include "money/money.h"

namespace zm {

class ExtendedGenauigkeit {
public:
#if MN_HARDWARE_EXTENDED
    ExtendedGenauigkeit() noexcept
    {
        __asm__ volatile("fnstcw %0" : "=m"(vorher_) : : "memory");
        // Bits 8-9: precision control (11: 64 bits); bits 10-11: rounding (00: nearest, ties to even).
        const unsigned short soll = static_cast<unsigned short>((vorher_ & ~0x0F00u) | 0x0300u);
        geaendert_ = soll != vorher_;
        if (geaendert_)
            __asm__ volatile("fldcw %0" : : "m"(soll) : "memory");
    }
    ~ExtendedGenauigkeit()
    {
        if (geaendert_)
            __asm__ volatile("fldcw %0" : : "m"(vorher_) : "memory");
    }
#else
    ExtendedGenauigkeit() noexcept {}
#endif
    ExtendedGenauigkeit(const ExtendedGenauigkeit&) = delete;
    ExtendedGenauigkeit& operator=(const ExtendedGenauigkeit&) = delete;

private:
#if MN_HARDWARE_EXTENDED
    unsigned short vorher_ = 0;
    bool geaendert_ = false;
#endif
};

} // namespace zm
