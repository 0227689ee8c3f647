#pragma once
// The Extended type: binary floating point with a 64-bit significand,
// round-to-nearest-even and the exponent range of the x87 80-bit format.
//
// Where the compiler has the x87 type (GCC and Clang on x86 and x86-64) it is
// long double. Everywhere else, and with MN_SOFT_EXTENDED on x86-64, it is
// soft::SoftExtended, which computes every operation exactly as the x87 does
// (gradual underflow included), on 64- and 128-bit integers. The soft type is
// always compiled, so the differential test can hold it against the x87.
//
// Code that uses Extended writes only what both have: the four operations,
// comparisons, conversions from integers, float and double, static_cast to
// double and to std::int64_t (toward zero), and the functions below (isinf,
// isnan, isfinite, signbit, nextafter, ldexp, nearbyint through namespace zm).
// Decimal constants are written 0.42_ext: the Extended nearest to the decimal
// text on every backend, never the rounding of a double or of a wider type.

#include <bit>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <limits>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && !defined(_MSC_VER)
#define MN_HAS_X87 1
#else
#define MN_HAS_X87 0
#endif

#if MN_HAS_X87 && !defined(MN_SOFT_EXTENDED)
#define MN_HARDWARE_EXTENDED 1
#else
#define MN_HARDWARE_EXTENDED 0
#endif

namespace zm {

namespace soft {

using u128 = unsigned __int128;

// The exponent range of the x87 format: normal values 2^-16382 to below 2^16384.
inline constexpr int kMinExp = -16382;
inline constexpr int kMaxExp = 16383;

// sign, exponent of the leading bit and 64-bit significand (leading bit set):
// value = sig × 2^(exp − 63). Values below 2^-16382 keep fewer significant
// bits, as x87 denormals do, but are held normalized.
struct Parts {
    bool negative = false;
    int exp = 0;
    std::uint64_t sig = 0;
};

namespace detail {

// std::bit_cast, which emscripten's library lacks.
template <class To, class From> constexpr To bitCast(const From& f) noexcept { return __builtin_bit_cast(To, f); }

constexpr int clz128(u128 v) noexcept
{
    const auto hi = static_cast<std::uint64_t>(v >> 64);
    return hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}

// A significand rounded to `prec` bits, nearest, ties to even, with gradual
// underflow below 2^emin and overflow above emax. In: value = sig × 2^(exp −
// 127) with bit 127 of sig set; everything nonzero below counts as sticky.
struct Rounded {
    std::uint64_t sig; // leading bit at 63, 0 for zero
    int exp;
    bool overflow;
};

constexpr Rounded roundSig(u128 sig, int exp, int prec, int emin, int emax) noexcept
{
    int drop = 128 - prec;
    if (exp < emin) {
        // Below the normal range the last bit keeps the weight 2^(emin − prec + 1).
        drop += emin - exp;
        if (drop > 128)
            return {0, 0, false}; // less than half of the smallest value
        const u128 half = u128{1} << (drop - 1);
        u128 kept = drop == 128 ? 0 : sig >> drop;
        const u128 rest = drop == 128 ? sig : sig & ((u128{1} << drop) - 1);
        if (rest > half || (rest == half && (kept & 1)))
            ++kept;
        if (kept == 0)
            return {0, 0, false};
        const auto k = static_cast<std::uint64_t>(kept);
        const int lead = 63 - std::countl_zero(k);
        return {k << (63 - lead), lead + emin - prec + 1, false};
    }
    const u128 half = u128{1} << (drop - 1);
    u128 kept = sig >> drop;
    const u128 rest = sig & ((u128{1} << drop) - 1);
    if (rest > half || (rest == half && (kept & 1))) {
        ++kept;
        if (kept >> prec) {
            kept >>= 1;
            ++exp;
        }
    }
    if (exp > emax)
        return {0, 0, true};
    return {static_cast<std::uint64_t>(kept) << (64 - prec), exp, false};
}

// a × b in full from 32-bit digits. WebAssembly has no 64 × 64 → 128-bit
// multiply; its compilers call the library's 128 × 128-bit one, which does
// twice the work.
constexpr u128 mul64Digits32(std::uint64_t a, std::uint64_t b) noexcept
{
    const std::uint64_t a0 = static_cast<std::uint32_t>(a), a1 = a >> 32;
    const std::uint64_t b0 = static_cast<std::uint32_t>(b), b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t mitte = (p00 >> 32) + static_cast<std::uint32_t>(p01) + static_cast<std::uint32_t>(p10);
    const std::uint64_t lo = (mitte << 32) | static_cast<std::uint32_t>(p00);
    const std::uint64_t hi = p11 + (p01 >> 32) + (p10 >> 32) + (mitte >> 32);
    return (static_cast<u128>(hi) << 64) | lo;
}

// (a × 2^64) / b and its remainder, for a and b with the leading bit set, as
// two steps of long division by 32-bit digits (Hacker's Delight's divlu). The
// library's 128-bit division goes bit by bit on WebAssembly.
constexpr void divShift64Digits32(std::uint64_t a, std::uint64_t b, u128& q, u128& r) noexcept
{
    std::uint64_t hi = 0;
    if (a >= b) {
        hi = 1;
        a -= b;
    }
    constexpr std::uint64_t B = std::uint64_t{1} << 32;
    const std::uint64_t vn1 = b >> 32, vn0 = b & 0xffffffffu;
    std::uint64_t q1 = a / vn1, rhat = a - q1 * vn1;
    while (q1 >= B || q1 * vn0 > B * rhat) {
        --q1;
        rhat += vn1;
        if (rhat >= B)
            break;
    }
    const std::uint64_t un21 = a * B - q1 * b;
    std::uint64_t q0 = un21 / vn1;
    rhat = un21 - q0 * vn1;
    while (q0 >= B || q0 * vn0 > B * rhat) {
        --q0;
        rhat += vn1;
        if (rhat >= B)
            break;
    }
    r = un21 * B - q0 * b;
    q = (static_cast<u128>(hi) << 64) | (q1 * B + q0);
}

constexpr u128 mul64(std::uint64_t a, std::uint64_t b) noexcept
{
#if defined(__wasm__)
    return mul64Digits32(a, b);
#else
    return static_cast<u128>(a) * b;
#endif
}

constexpr void divShift64(std::uint64_t a, std::uint64_t b, u128& q, u128& r) noexcept
{
#if defined(__wasm__)
    divShift64Digits32(a, b, q, r);
#else
    const u128 n = static_cast<u128>(a) << 64;
    q = n / b;
    r = n % b;
#endif
}

} // namespace detail

class SoftExtended {
public:
    constexpr SoftExtended() noexcept = default;

    template <std::signed_integral I> constexpr SoftExtended(I i) noexcept
    {
        if (i != 0)
            setWhole(i < 0, i < 0 ? 0 - static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i));
    }
    template <std::unsigned_integral I> constexpr SoftExtended(I i) noexcept
    {
        if (i != 0)
            setWhole(false, static_cast<std::uint64_t>(i));
    }
    // Every float and double is an Extended exactly.
    constexpr SoftExtended(double d) noexcept { *this = fromBinary<52, 11>(detail::bitCast<std::uint64_t>(d)); }
    constexpr SoftExtended(float f) noexcept { *this = fromBinary<23, 8>(detail::bitCast<std::uint32_t>(f)); }
    SoftExtended(long double) = delete; // not exact on every platform: write 1.5_ext

    // A finite nonzero value from its parts, rounded to the x87 format.
    static constexpr SoftExtended fromParts(Parts p) noexcept
    {
        if (p.sig == 0)
            return zero(p.negative);
        const int lz = std::countl_zero(p.sig);
        return rounded(p.negative, p.exp - lz, static_cast<u128>(p.sig << lz) << 64);
    }
    constexpr Parts parts() const noexcept { return {neg_, exp_, sig_}; }

    // sig × 2^(exp − 127) for any nonzero sig, rounded to the x87 format;
    // every nonzero bit counts.
    static constexpr SoftExtended fromWide(bool negative, int exp, u128 sig) noexcept
    {
        if (sig == 0)
            return zero(negative);
        const int lz = detail::clz128(sig);
        return rounded(negative, exp - lz, sig << lz);
    }

    static constexpr SoftExtended zero(bool negative = false) noexcept { return special(negative, Kind::Zero); }
    static constexpr SoftExtended infinity(bool negative = false) noexcept { return special(negative, Kind::Inf); }
    static constexpr SoftExtended nan() noexcept { return special(false, Kind::NaN); }

    constexpr bool isZero() const noexcept { return sig_ == 0 && exp_ == static_cast<int>(Kind::Zero); }
    constexpr bool isInf() const noexcept { return sig_ == 0 && exp_ == static_cast<int>(Kind::Inf); }
    constexpr bool isNaN() const noexcept { return sig_ == 0 && exp_ == static_cast<int>(Kind::NaN); }
    constexpr bool isFinite() const noexcept { return sig_ != 0 || exp_ == static_cast<int>(Kind::Zero); }
    constexpr bool isNegative() const noexcept { return neg_; }

    constexpr SoftExtended operator-() const noexcept
    {
        SoftExtended r = *this;
        if (!isNaN())
            r.neg_ = !neg_;
        return r;
    }
    constexpr SoftExtended operator+() const noexcept { return *this; }

    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) noexcept { return add(a, b, false); }
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) noexcept { return add(a, b, true); }
    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) noexcept
    {
        const bool neg = a.neg_ != b.neg_;
        if (a.sig_ == 0 || b.sig_ == 0) {
            if (a.isNaN() || b.isNaN() || (a.isInf() && b.isZero()) || (a.isZero() && b.isInf()))
                return nan();
            return special(neg, a.isInf() || b.isInf() ? Kind::Inf : Kind::Zero);
        }
        const u128 p = detail::mul64(a.sig_, b.sig_);
        // The product lies in [2^126, 2^128).
        if (p >> 127)
            return rounded(neg, a.exp_ + b.exp_ + 1, p);
        return rounded(neg, a.exp_ + b.exp_, p << 1);
    }
    // Inlined, so that a constant divisor (the scalings by 100, 10000, 36, 7
    // ...) becomes a multiplication.
    [[gnu::always_inline]] friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) noexcept
    {
        const bool neg = a.neg_ != b.neg_;
        if (a.sig_ == 0 || b.sig_ == 0) [[unlikely]]
            return divideSpecial(a, b);
        // A divisor of at most 31 significant bits: the quotient digits by two
        // 64-bit divisions, at least 66 bits in all.
        const int tz = std::countr_zero(b.sig_);
        if (tz >= 33) {
            const std::uint64_t d = b.sig_ >> tz;
            const int s = tz; // 64 − the divisor's bits
            const std::uint64_t q1 = a.sig_ / d;
            const std::uint64_t r1 = a.sig_ % d;
            const std::uint64_t q2 = (r1 << s) / d;
            const std::uint64_t r2 = (r1 << s) % d;
            // a.sig / d = q × 2^-s and a sticky rest.
            const u128 q = (static_cast<u128>(q1) << s) | q2;
            return fromWide(neg, a.exp_ - b.exp_ - tz - s + 127, q | (r2 != 0 ? 1 : 0));
        }
        return divideWide(a, b);
    }
    constexpr SoftExtended& operator+=(SoftExtended b) noexcept { return *this = *this + b; }
    constexpr SoftExtended& operator-=(SoftExtended b) noexcept { return *this = *this - b; }
    constexpr SoftExtended& operator*=(SoftExtended b) noexcept { return *this = *this * b; }
    constexpr SoftExtended& operator/=(SoftExtended b) noexcept { return *this = *this / b; }

    friend constexpr bool operator==(SoftExtended a, SoftExtended b) noexcept
    {
        if (a.isNaN() || b.isNaN())
            return false;
        if (a.isZero() && b.isZero())
            return true;
        return a.neg_ == b.neg_ && a.exp_ == b.exp_ && a.sig_ == b.sig_;
    }
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) noexcept
    {
        if (a.isNaN() || b.isNaN())
            return std::partial_ordering::unordered;
        const int ca = a.rank(), cb = b.rank();
        if (ca != cb)
            return ca <=> cb;
        if (ca == 0)
            return std::partial_ordering::equivalent;
        // Same sign, both finite nonzero or both infinite.
        std::strong_ordering m
            = a.isInf() ? std::strong_ordering::equal : (a.exp_ != b.exp_ ? a.exp_ <=> b.exp_ : a.sig_ <=> b.sig_);
        return a.neg_ ? 0 <=> m : m;
    }

    // Toward zero, as a cast of long double to a 64-bit integer does; outside
    // its range (NaN and infinities too) the x87 stores the "integer
    // indefinite", the lowest value. Explicit and only to std::int64_t, so
    // that no narrower type is reached through it: outside its range a
    // narrower type gets the compiler's choice, not the x87's.
    constexpr explicit operator std::int64_t() const noexcept
    {
        std::int64_t i = 0;
        return truncToInt64(i) ? i : std::numeric_limits<std::int64_t>::min();
    }
    constexpr explicit operator double() const noexcept { return toBinary<double, std::uint64_t, 52, 11>(); }
    constexpr explicit operator float() const noexcept { return toBinary<float, std::uint32_t, 23, 8>(); }

    // Whole part toward zero into i; false for NaN, infinities and values
    // whose whole part lies outside the 64-bit range.
    constexpr bool truncToInt64(std::int64_t& i) const noexcept
    {
        if (sig_ == 0) {
            i = 0;
            return isZero();
        }
        if (exp_ < 0) {
            i = 0;
            return true;
        }
        if (exp_ > 63)
            return false;
        return fitInt64(sig_ >> (63 - exp_), i);
    }

    // The nearest whole number, ties to even, into i; false for NaN,
    // infinities and results outside the 64-bit range.
    constexpr bool nearestInt64(std::int64_t& i) const noexcept
    {
        if (sig_ == 0) {
            i = 0;
            return isZero();
        }
        if (exp_ < -1) {
            i = 0;
            return true;
        }
        if (exp_ == -1) { // from 0.5 to below 1
            i = sig_ == (std::uint64_t{1} << 63) ? 0 : (neg_ ? -1 : 1);
            return true;
        }
        if (exp_ > 63)
            return false;
        if (exp_ == 63)
            return fitInt64(sig_, i);
        const int drop = 63 - exp_;
        std::uint64_t kept = sig_ >> drop;
        const std::uint64_t rest = sig_ & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        if (rest > half || (rest == half && (kept & 1)))
            ++kept;
        return fitInt64(kept, i);
    }

    // Toward zero to a whole number; a zero keeps the sign.
    constexpr SoftExtended truncated() const noexcept
    {
        SoftExtended x = *this;
        if (x.sig_ == 0 || x.exp_ >= 63)
            return x;
        if (x.exp_ < 0)
            return zero(x.neg_);
        x.sig_ &= ~((std::uint64_t{1} << (63 - x.exp_)) - 1);
        return x;
    }
    friend constexpr SoftExtended nearbyint(SoftExtended x) noexcept
    {
        if (x.sig_ == 0 || x.exp_ >= 63)
            return x;
        if (x.exp_ < -1)
            return zero(x.neg_);
        if (x.exp_ == -1)
            return x.sig_ == (std::uint64_t{1} << 63) ? zero(x.neg_) : (x.neg_ ? SoftExtended(-1) : SoftExtended(1));
        const int drop = 63 - x.exp_;
        std::uint64_t kept = x.sig_ >> drop;
        const std::uint64_t rest = x.sig_ & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        if (rest > half || (rest == half && (kept & 1)))
            ++kept;
        if (kept == 0)
            return zero(x.neg_);
        SoftExtended r;
        r.setWhole(x.neg_, kept);
        return r;
    }
    friend constexpr bool isinf(SoftExtended x) noexcept { return x.isInf(); }
    friend constexpr bool isnan(SoftExtended x) noexcept { return x.isNaN(); }
    friend constexpr bool isfinite(SoftExtended x) noexcept { return x.isFinite(); }
    friend constexpr bool signbit(SoftExtended x) noexcept { return x.neg_; }
    friend constexpr SoftExtended ldexp(SoftExtended x, int n) noexcept
    {
        if (x.sig_ == 0)
            return x;
        const long long e = static_cast<long long>(x.exp_) + n;
        if (e > kMaxExp)
            return infinity(x.neg_);
        if (e < kMinExp - 70)
            return zero(x.neg_);
        return rounded(x.neg_, static_cast<int>(e), static_cast<u128>(x.sig_) << 64);
    }
    // The next Extended from x in the direction of y.
    friend constexpr SoftExtended nextafter(SoftExtended x, SoftExtended y) noexcept
    {
        if (x.isNaN() || y.isNaN())
            return nan();
        if (x == y)
            return y;
        if (x.isZero())
            return fromParts({y < x, kMinExp, 1});
        const bool away = (y > x) != x.neg_;
        return x.step(away);
    }

private:
    enum class Kind : int { Zero = 0, Inf = 1, NaN = 2 };

    static constexpr SoftExtended special(bool negative, Kind k) noexcept
    {
        SoftExtended r;
        r.neg_ = negative;
        r.exp_ = static_cast<int>(k);
        return r;
    }

    static constexpr SoftExtended rounded(bool neg, int exp, u128 sig) noexcept
    {
        if (exp >= kMinExp && exp < kMaxExp) {
            // Normal range: the high word is the significand, the low word decides.
            std::uint64_t hi = static_cast<std::uint64_t>(sig >> 64);
            const auto lo = static_cast<std::uint64_t>(sig);
            constexpr std::uint64_t half = std::uint64_t{1} << 63;
            if (lo > half || (lo == half && (hi & 1))) {
                if (++hi == 0) {
                    hi = half;
                    ++exp;
                }
            }
            SoftExtended x;
            x.neg_ = neg;
            x.exp_ = exp;
            x.sig_ = hi;
            return x;
        }
        const detail::Rounded r = detail::roundSig(sig, exp, 64, kMinExp, kMaxExp);
        if (r.overflow)
            return infinity(neg);
        if (r.sig == 0)
            return zero(neg);
        SoftExtended x;
        x.neg_ = neg;
        x.exp_ = r.exp;
        x.sig_ = r.sig;
        return x;
    }

    constexpr void setWhole(bool neg, std::uint64_t mag) noexcept
    {
        const int lz = std::countl_zero(mag);
        neg_ = neg;
        exp_ = 63 - lz;
        sig_ = mag << lz;
    }

    constexpr bool fitInt64(std::uint64_t mag, std::int64_t& i) const noexcept
    {
        constexpr std::uint64_t top = std::uint64_t{1} << 63;
        if (mag > top || (mag == top && !neg_))
            return false;
        i = neg_ ? static_cast<std::int64_t>(0 - mag) : static_cast<std::int64_t>(mag);
        return true;
    }

    // -2 for −inf, -1 negative finite, 0 zero, 1 positive finite, 2 +inf.
    constexpr int rank() const noexcept
    {
        if (isZero())
            return 0;
        const int r = isInf() ? 2 : 1;
        return neg_ ? -r : r;
    }

    // One unit in the last place away from zero or toward it.
    constexpr SoftExtended step(bool away) const noexcept
    {
        if (isInf())
            return away ? *this : fromParts({neg_, kMaxExp, ~std::uint64_t{0}});
        // Denormals keep the last place of the smallest normal value.
        const int lead = exp_ < kMinExp ? kMinExp : exp_;
        const std::uint64_t units = sig_ >> (lead - exp_);
        if (away && units == ~std::uint64_t{0})
            return fromParts({neg_, lead + 1, std::uint64_t{1} << 63});
        if (!away && units == 1)
            return zero(neg_);
        // Below a power of two the last place halves.
        if (!away && units == std::uint64_t{1} << 63 && exp_ > kMinExp)
            return fromParts({neg_, exp_ - 1, ~std::uint64_t{0}});
        return fromParts({neg_, lead, away ? units + 1 : units - 1});
    }

    static constexpr SoftExtended divideSpecial(SoftExtended a, SoftExtended b) noexcept
    {
        const bool neg = a.neg_ != b.neg_;
        if (a.isNaN() || b.isNaN() || (a.isInf() && b.isInf()) || (a.isZero() && b.isZero()))
            return nan();
        if (a.isInf() || b.isZero())
            return special(neg, Kind::Inf);
        return special(neg, Kind::Zero);
    }

    static constexpr SoftExtended divideWide(SoftExtended a, SoftExtended b) noexcept
    {
        // 65 or 66 quotient bits: enough for the rounding bit; the rest is sticky.
        u128 q, r;
        detail::divShift64(a.sig_, b.sig_, q, r);
        int e = a.exp_ - b.exp_;
        if (a.sig_ < b.sig_) {
            r <<= 1;
            q <<= 1;
            if (r >= b.sig_) {
                r -= b.sig_;
                q |= 1;
            }
            --e;
        }
        // q has its leading bit at 64 now.
        return rounded(a.neg_ != b.neg_, e, (q << 63) | (r != 0 ? 1 : 0));
    }

    static constexpr SoftExtended add(SoftExtended a, SoftExtended b, bool subtract) noexcept
    {
        if (subtract && !b.isNaN())
            b.neg_ = !b.neg_;
        if (a.sig_ == 0 || b.sig_ == 0) {
            if (a.isNaN() || b.isNaN())
                return nan();
            if (a.isInf() || b.isInf()) {
                if (a.isInf() && b.isInf() && a.neg_ != b.neg_)
                    return nan();
                return a.isInf() ? a : b;
            }
            if (a.isZero() && b.isZero())
                return zero(a.neg_ && b.neg_);
            return a.isZero() ? b : a;
        }
        // |a| ≥ |b|.
        if (a.exp_ < b.exp_ || (a.exp_ == b.exp_ && a.sig_ < b.sig_)) {
            const SoftExtended t = a;
            a = b;
            b = t;
        }
        // The significands at bits 125..62: room for the carry, 62 bits below
        // for rounding, and a sticky bit for what falls off.
        const int d = a.exp_ - b.exp_;
        // Below a quarter of a's last place b cannot move the nearest value.
        if (d >= 66 && a.exp_ >= kMinExp)
            return a;
        const u128 A = static_cast<u128>(a.sig_) << 62;
        u128 B = static_cast<u128>(b.sig_) << 62;
        if (d >= 126)
            B = 1;
        else if (d > 0) {
            const bool sticky = (B & ((u128{1} << d) - 1)) != 0;
            B = (B >> d) | (sticky ? 1 : 0);
        }
        u128 S;
        if (a.neg_ == b.neg_) {
            S = A + B;
        } else {
            S = A - B;
            if (S == 0)
                return zero(false); // exact cancellation gives +0
        }
        const int lz = detail::clz128(S);
        return rounded(a.neg_, a.exp_ + 2 - lz, S << lz);
    }

    template <int Frac, int ExpBits, class Bits> static constexpr SoftExtended fromBinary(Bits bits) noexcept
    {
        constexpr int bias = (1 << (ExpBits - 1)) - 1;
        const bool neg = (bits >> (Frac + ExpBits)) & 1;
        const int be = static_cast<int>((bits >> Frac) & ((Bits{1} << ExpBits) - 1));
        const std::uint64_t frac = static_cast<std::uint64_t>(bits & ((Bits{1} << Frac) - 1));
        if (be == (1 << ExpBits) - 1)
            return frac == 0 ? infinity(neg) : nan();
        if (be == 0) {
            if (frac == 0)
                return zero(neg);
            return fromParts({neg, 1 - bias - Frac + 63, frac}); // subnormal: frac × 2^(1 − bias − Frac)
        }
        return fromParts({neg, be - bias, (frac | (std::uint64_t{1} << Frac)) << (63 - Frac)});
    }

    template <class F, class Bits, int Frac, int ExpBits> constexpr F toBinary() const noexcept
    {
        constexpr int bias = (1 << (ExpBits - 1)) - 1;
        const Bits sign = neg_ ? Bits{1} << (Frac + ExpBits) : Bits{0};
        constexpr Bits expMask = (Bits{1} << ExpBits) - 1;
        if (sig_ == 0) {
            if (isZero())
                return detail::bitCast<F>(sign);
            if (isInf())
                return detail::bitCast<F>(static_cast<Bits>(sign | (expMask << Frac)));
            return std::numeric_limits<F>::quiet_NaN();
        }
        const detail::Rounded r = detail::roundSig(static_cast<u128>(sig_) << 64, exp_, Frac + 1, 1 - bias, bias);
        if (r.overflow)
            return detail::bitCast<F>(static_cast<Bits>(sign | (expMask << Frac)));
        if (r.sig == 0)
            return detail::bitCast<F>(sign);
        const std::uint64_t m = r.sig >> (63 - Frac);
        if (r.exp < 1 - bias) // subnormal
            return detail::bitCast<F>(static_cast<Bits>(sign | (m >> (1 - bias - r.exp))));
        return detail::bitCast<F>(static_cast<Bits>(sign | (static_cast<Bits>(r.exp + bias) << Frac)
                                                    | (static_cast<Bits>(m) & ((Bits{1} << Frac) - 1))));
    }

    std::uint64_t sig_ = 0; // 0: zero, infinity or NaN, told apart by exp_
    int exp_ = 0;
    bool neg_ = false;
};

// The nearest SoftExtended of the number d × 10^p written with 15 significant
// digits, as the general number format writes and reads it back.
SoftExtended roundToSignificant(SoftExtended x, int digits);

void PrintTo(SoftExtended x, std::ostream* os);

} // namespace soft

namespace detail {

// The parts of the Extended nearest to a decimal or hexadecimal floating
// literal ("0.0975", "883.74", "1e15", "0x1p63"), computed exactly in 128-bit
// integers. Refuses literals beyond 38 digits or far from the money range.
constexpr soft::Parts literalParts(const char* text)
{
    using soft::u128;
    bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* p = hex ? text + 2 : text;
    const u128 base = hex ? 16 : 10;
    u128 n = 0;
    int digits = 0;
    int scale = 0; // digits after the point
    bool point = false;
    for (; *p; ++p) {
        const char c = *p;
        int v = -1;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (c == '.') {
            point = true;
            continue;
        } else if (c == '\'') {
            continue;
        } else {
            break;
        }
        if (n != 0 || v != 0)
            ++digits;
        if (digits > (hex ? 31 : 38))
            throw "Extended literal: too many digits";
        n = n * base + static_cast<unsigned>(v);
        if (point)
            ++scale;
    }
    int exponent = 0;
    if (*p == 'e' || *p == 'E' || *p == 'p' || *p == 'P') {
        ++p;
        bool neg = false;
        if (*p == '+' || *p == '-')
            neg = *p++ == '-';
        for (; *p >= '0' && *p <= '9'; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (neg)
            exponent = -exponent;
    }
    if (*p != 0)
        throw "Extended literal: unexpected character";
    if (n == 0)
        return {};
    // n × 2^(exp2) / den, den a power of ten.
    int exp2 = 0;
    u128 den = 1;
    if (hex) {
        exp2 = exponent - 4 * scale;
    } else {
        int p10 = exponent - scale;
        for (; p10 > 0; --p10) {
            if (n > (~u128{0}) / 10)
                throw "Extended literal: too large";
            n *= 10;
        }
        for (; p10 < 0; ++p10) {
            if (den > (~u128{0}) / 20)
                throw "Extended literal: too small";
            den *= 10;
        }
    }
    // Quotient bits by long division until 66 significant bits are there.
    u128 q = n / den;
    u128 r = n % den;
    while (q >> 65 == 0) {
        r <<= 1;
        q <<= 1;
        if (r >= den) {
            r -= den;
            q |= 1;
        }
        --exp2;
    }
    const int lz = soft::detail::clz128(q);
    const int lead = 127 - lz;
    const u128 sig = (q << lz) | (r != 0 ? 1 : 0);
    const soft::detail::Rounded rd = soft::detail::roundSig(sig, lead + exp2, 64, soft::kMinExp, soft::kMaxExp);
    if (rd.overflow || rd.sig == 0)
        throw "Extended literal: outside the range";
    return {false, rd.exp, rd.sig};
}

} // namespace detail

#if MN_HAS_X87
namespace x87 {

// The x87 value with the same parts, and back (both exact).
inline soft::SoftExtended toSoft(long double x) noexcept
{
    unsigned char b[sizeof(long double)] = {};
    std::memcpy(b, &x, 10);
    std::uint64_t sig = 0;
    std::memcpy(&sig, b, 8);
    const unsigned se = b[8] | (b[9] << 8);
    const bool neg = se >> 15;
    const int be = static_cast<int>(se & 0x7fff);
    if (be == 0x7fff)
        return (sig << 1) == 0 ? soft::SoftExtended::infinity(neg) : soft::SoftExtended::nan();
    if (sig == 0)
        return soft::SoftExtended::zero(neg);
    // A denormal has the exponent field 0 and the weight of field 1.
    return soft::SoftExtended::fromParts({neg, (be == 0 ? 1 : be) - 16383, sig});
}

inline long double fromSoft(soft::SoftExtended x) noexcept
{
    if (isnan(x))
        return std::numeric_limits<long double>::quiet_NaN();
    if (isinf(x))
        return signbit(x) ? -std::numeric_limits<long double>::infinity()
                          : std::numeric_limits<long double>::infinity();
    const soft::Parts p = x.parts();
    std::uint64_t sig = p.sig;
    int be = p.exp + 16383;
    if (x.isZero()) {
        be = 0;
        sig = 0;
    } else if (be <= 0) {
        sig >>= 1 - be;
        be = 0;
    }
    unsigned char b[sizeof(long double)] = {};
    std::memcpy(b, &sig, 8);
    const unsigned se = static_cast<unsigned>(be) | (p.negative ? 0x8000u : 0u);
    b[8] = static_cast<unsigned char>(se);
    b[9] = static_cast<unsigned char>(se >> 8);
    long double r;
    std::memcpy(&r, b, sizeof r);
    return r;
}

// One fistp: to the nearest whole number in the FPU's rounding mode, which
// stays round-to-nearest-even (llrint is one fistp only with -fno-math-errno).
// The empty asm hides from the compiler that x may be whole already: it would
// make llrint a truncating conversion, which without SSE3's fisttp switches
// the FPU's rounding mode there and back.
inline std::int64_t fistp(long double x) noexcept
{
    __asm__("" : "+t"(x));
    return std::llrint(x);
}

// The nearest whole number, ties to even, into i; false for NaN and results
// outside the 64-bit range.
inline bool nearestInt64(long double x, std::int64_t& i) noexcept
{
    // From 2^63 - 0.5 on the nearest whole number is 2^63: outside.
    if (!(x >= -0x1p63L && x < 0x1p63L - 0.5L))
        return false;
    i = fistp(x);
    return true;
}

// Toward zero for 0 <= e < 2^62: the nearest (the FPU rounds to nearest), one
// less where that lies above.
inline long double truncPositiv(long double e) noexcept
{
    const long double n = static_cast<long double>(fistp(e));
    return n > e ? n - 1 : n;
}

// trunc of everything else but zeros (out of line: rare): negative, from 2^62
// on, infinite, NaN.
long double truncSonst(long double e) noexcept;

// Toward zero to a whole number, as std::trunc, with the FPU's rounding mode
// left alone: the x86-64 baseline has no truncating store (fisttp is SSE3),
// and switching the mode there and back made the table four times slower.
// Small, so that the money helpers around it are inlined still.
inline long double trunc(long double e) noexcept
{
    if (e > 0 && e < 0x1p62L) [[likely]]
        return truncPositiv(e);
    if (e == 0)
        return e;
    return truncSonst(e);
}

// The long double of given parts, at compile time (scaling by 2 is exact).
constexpr long double fromParts(soft::Parts p) noexcept
{
    long double v = static_cast<long double>(p.sig);
    for (int e = p.exp - 63; e > 0; --e)
        v *= 2;
    for (int e = p.exp - 63; e < 0; ++e)
        v /= 2;
    return p.negative ? -v : v;
}

} // namespace x87
#endif

#if MN_HARDWARE_EXTENDED

using Extended = long double;
inline constexpr bool kHardwareExtended = true;

consteval Extended operator""_ext(const char* text) { return x87::fromParts(detail::literalParts(text)); }

inline bool nearestInt64(Extended x, std::int64_t& i) noexcept { return x87::nearestInt64(x, i); }
inline Extended truncExtended(Extended x) noexcept { return x87::trunc(x); }

#else

using Extended = soft::SoftExtended;
inline constexpr bool kHardwareExtended = false;

consteval Extended operator""_ext(const char* text) { return Extended::fromParts(detail::literalParts(text)); }

inline bool nearestInt64(Extended x, std::int64_t& i) noexcept { return x.nearestInt64(i); }
inline Extended truncExtended(Extended x) noexcept { return x.truncated(); }

#endif

// For Extended of either kind (the soft type's are found by its argument).
using std::isfinite;
using std::isinf;
using std::isnan;
using std::ldexp;
using std::nearbyint;
using std::nextafter;
using std::signbit;

} // namespace zm

template <> class std::numeric_limits<zm::soft::SoftExtended> {
    using T = zm::soft::SoftExtended;

public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool has_signaling_NaN = false;
    static constexpr bool has_denorm_loss = false;
    static constexpr bool is_iec559 = false;
    static constexpr bool is_bounded = true;
    static constexpr bool is_modulo = false;
    static constexpr bool traps = false;
    static constexpr bool tinyness_before = false;
    static constexpr int digits = 64;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int radix = 2;
    static constexpr int min_exponent = -16381;
    static constexpr int min_exponent10 = -4931;
    static constexpr int max_exponent = 16384;
    static constexpr int max_exponent10 = 4932;
    static constexpr std::float_round_style round_style = std::round_to_nearest;
    static constexpr T min() noexcept { return T::fromParts({false, zm::soft::kMinExp, std::uint64_t{1} << 63}); }
    static constexpr T max() noexcept { return T::fromParts({false, zm::soft::kMaxExp, ~std::uint64_t{0}}); }
    static constexpr T lowest() noexcept { return -max(); }
    static constexpr T epsilon() noexcept { return T::fromParts({false, -63, std::uint64_t{1} << 63}); }
    static constexpr T round_error() noexcept { return T::fromParts({false, -1, std::uint64_t{1} << 63}); }
    static constexpr T infinity() noexcept { return T::infinity(); }
    static constexpr T quiet_NaN() noexcept { return T::nan(); }
    static constexpr T signaling_NaN() noexcept { return T::nan(); }
    static constexpr T denorm_min() noexcept { return T::fromParts({false, zm::soft::kMinExp, 1}); }
};
