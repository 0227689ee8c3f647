#include "money/extended.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <cmath>
#include <ostream>

namespace zm::soft {

namespace {

using boost::multiprecision::cpp_int;

cpp_int power10(int n) { return boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(n)); }

// The nearest SoftExtended of num / den (both positive).
SoftExtended nearest(bool negative, cpp_int num, cpp_int den)
{
    // 66 or 67 quotient bits, the rest sticky.
    const long s = 66 + static_cast<long>(msb(den)) - static_cast<long>(msb(num));
    if (s > 0)
        num <<= s;
    else
        den <<= -s;
    cpp_int q, r;
    divide_qr(num, den, q, r);
    const u128 hi = static_cast<std::uint64_t>(q >> 64);
    const u128 sig = (hi << 64) | static_cast<std::uint64_t>(q & cpp_int(~std::uint64_t{0}));
    // q × 2^-s: bit 127 of sig weighs 2^(127 − s).
    return SoftExtended::fromWide(negative, static_cast<int>(127 - s), sig | (r != 0 ? 1 : 0));
}

} // namespace

SoftExtended roundToSignificant(SoftExtended x, int digits)
{
    if (!x.isFinite() || x.isZero() || digits < 1)
        return x;
    const Parts pt = x.parts();
    const int k = pt.exp - 63; // |x| = sig × 2^k
    const cpp_int low = power10(digits - 1), high = power10(digits);
    // The decimal exponent of the last kept digit; the estimate is off by one at most.
    int p = static_cast<int>(std::floor(pt.exp * 0.30102999566398120)) - (digits - 1);
    cpp_int d;
    for (;;) {
        cpp_int num = pt.sig, den = 1;
        if (k >= 0)
            num <<= k;
        else
            den <<= -k;
        if (p >= 0)
            den *= power10(p);
        else
            num *= power10(-p);
        cpp_int r;
        divide_qr(num, den, d, r);
        // Ties to even on the exact value.
        r <<= 1;
        const int c = r.compare(den);
        if (c > 0 || (c == 0 && bit_test(d, 0)))
            ++d;
        if (d >= high)
            ++p;
        else if (d < low)
            --p;
        else
            break;
    }
    if (p >= 0)
        return nearest(pt.negative, d * power10(p), 1);
    return nearest(pt.negative, d, power10(-p));
}

void PrintTo(SoftExtended x, std::ostream* os)
{
    const Parts p = x.parts();
    *os << static_cast<double>(x) << " (" << (p.negative ? "-" : "+") << "0x" << std::hex << p.sig << std::dec
        << "p" << p.exp - 63 << ")";
}

} // namespace zm::soft
