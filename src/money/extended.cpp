#include "money/extended.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <cmath>
#include <ostream>

namespace zm::soft {

namespace {

namespace mp = boost::multiprecision;

// Without allocation for the values a table meets; the general cpp_int for
// the rest of the x87 range. 512 bits hold every intermediate of an exponent
// within ±128 and up to 19 digits (less than 2^400).
using Fest = mp::number<mp::cpp_int_backend<512, 512, mp::unsigned_magnitude, mp::checked, void>>;
using mp::cpp_int;

template <class Int> Int power10(int n) { return mp::pow(Int(10), static_cast<unsigned>(n)); }

// The nearest SoftExtended of num / den (both positive).
template <class Int> SoftExtended nearest(bool negative, Int num, Int den)
{
    // 66 or 67 quotient bits, the rest sticky.
    const long s = 66 + static_cast<long>(msb(den)) - static_cast<long>(msb(num));
    if (s > 0)
        num <<= s;
    else
        den <<= -s;
    Int q, r;
    divide_qr(num, den, q, r);
    const u128 hi = static_cast<std::uint64_t>(q >> 64);
    const u128 sig = (hi << 64) | static_cast<std::uint64_t>(q & Int(~std::uint64_t{0}));
    // q × 2^-s: bit 127 of sig weighs 2^(127 − s).
    return SoftExtended::fromWide(negative, static_cast<int>(127 - s), sig | (r != 0 ? 1 : 0));
}

template <class Int> SoftExtended roundToSignificantIn(const Parts& pt, int digits)
{
    const int k = pt.exp - 63; // |x| = sig × 2^k
    const Int low = power10<Int>(digits - 1), high = power10<Int>(digits);
    // The decimal exponent of the last kept digit; the estimate is off by one at most.
    int p = static_cast<int>(std::floor(pt.exp * 0.30102999566398120)) - (digits - 1);
    Int d;
    for (;;) {
        Int num = pt.sig, den = 1;
        if (k >= 0)
            num <<= k;
        else
            den <<= -k;
        if (p >= 0)
            den *= power10<Int>(p);
        else
            num *= power10<Int>(-p);
        Int r;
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
        return nearest<Int>(pt.negative, d * power10<Int>(p), 1);
    return nearest<Int>(pt.negative, d, power10<Int>(-p));
}

} // namespace

SoftExtended roundToSignificant(SoftExtended x, int digits)
{
    if (!x.isFinite() || x.isZero() || digits < 1)
        return x;
    const Parts pt = x.parts();
    if (digits <= 19 && pt.exp >= -128 && pt.exp <= 128)
        return roundToSignificantIn<Fest>(pt, digits);
    return roundToSignificantIn<cpp_int>(pt, digits);
}

void PrintTo(SoftExtended x, std::ostream* os)
{
    const Parts p = x.parts();
    *os << static_cast<double>(x) << " (" << (p.negative ? "-" : "+") << "0x" << std::hex << p.sig << std::dec << "p"
        << p.exp - 63 << ")";
}

} // namespace zm::soft

#if MN_HAS_X87
namespace zm::x87 {

long double truncSonst(long double e) noexcept
{
    const long double a = std::fabs(e);
    if (!(a < 0x1p63L))
        return e; // whole already, infinite or NaN
    // From 2^62 on 2^62 is taken away and added again, both exactly.
    const long double t = a < 0x1p62L ? truncPositiv(a) : truncPositiv(a - 0x1p62L) + 0x1p62L;
    return e < 0 ? -t : t; // from -1 to 0 a negative zero
}

} // namespace zm::x87
#endif
