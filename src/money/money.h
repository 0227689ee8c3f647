#pragma once
// The arithmetic model of money and Extended values.
//
// Currency holds an amount times 10000 in a signed 64-bit integer. Expressions
// that involve money values are evaluated in 80-bit Extended precision, one
// rounding per operation, in the order they are written. A money operand enters
// such an expression as its raw value; Scaled<S> is the intermediate result in
// units of 10000^-S of the amount (S = 1: raw units, S = 2: the product of two
// money values before its scaling division). The scaling happens only where a
// result leaves the expression:
//   - assigned to Currency: "storing as money", rounded to the nearest raw unit,
//     ties to even, outside the money range an ArithmeticError;
//   - assigned to Extended: divided by 10000 per scale step.
// A plain number (rate, count, constant) multiplies or divides in raw units; a
// plain Extended amount that is added to or subtracted from money, or divided
// by money, is multiplied by 10000 first. Decimal constants added to money are
// written as money literals (0.99_cur), which are exact in raw units.
//
// Double operands are refused: a decimal constant must be the nearest Extended
// (0.42_ext), never the nearest double.

#include "errors/errors.h"
#include "money/extended.h"

#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace zm {

static_assert(std::numeric_limits<Extended>::digits == 64 && std::numeric_limits<Extended>::radix == 2,
              "Extended must have a 64-bit binary significand");

template <int S> struct Scaled;

class Currency {
public:
    constexpr Currency() noexcept = default;

    // Whole amounts are exact.
    template <std::integral I> constexpr Currency(I whole) : raw_(checkedWhole(whole)) {}

    // Storing an Extended amount as money.
    Currency(Extended amount) : raw_(storeRaw(amount * 10000).raw_) {}

    Currency(double) = delete;
    Currency(float) = delete;

    static constexpr Currency fromRaw(std::int64_t raw) noexcept
    {
        Currency c;
        c.raw_ = raw;
        return c;
    }

    // Rounds a value in raw units to the nearest raw unit, ties to even; a
    // result outside the money range is an ArithmeticError.
    static Currency storeRaw(Extended raw)
    {
        std::int64_t r = 0;
        if (!nearestInt64(raw, r))
            throw ArithmeticError(ArithmeticError::Kind::InvalidOperation);
        return fromRaw(r);
    }

    constexpr std::int64_t raw() const noexcept { return raw_; }

    friend constexpr auto operator<=>(Currency, Currency) noexcept = default;
    friend constexpr bool operator==(Currency, Currency) noexcept = default;

    template <std::integral I> friend constexpr bool operator==(Currency c, I i) noexcept
    {
        return static_cast<__int128>(c.raw_) == static_cast<__int128>(i) * 10000;
    }
    template <std::integral I> friend constexpr std::strong_ordering operator<=>(Currency c, I i) noexcept
    {
        return static_cast<__int128>(c.raw_) <=> static_cast<__int128>(i) * 10000;
    }
    // Comparisons are exact: compare against Extended explicitly, never through a store.
    template <std::floating_point F> friend bool operator==(Currency, F) = delete;
    template <std::floating_point F> friend auto operator<=>(Currency, F) = delete;

private:
    template <std::integral I> static constexpr std::int64_t checkedWhole(I whole)
    {
        const __int128 r = static_cast<__int128>(whole) * 10000;
        if (r < std::numeric_limits<std::int64_t>::min() || r > std::numeric_limits<std::int64_t>::max())
            throw ArithmeticError(ArithmeticError::Kind::InvalidOperation);
        return static_cast<std::int64_t>(r);
    }

    std::int64_t raw_ = 0;
};

// A money constant written as a decimal with up to four places: 73158.96_cur.
consteval Currency operator""_cur(const char* text)
{
    std::int64_t raw = 0;
    int places = -1;
    for (const char* p = text; *p; ++p) {
        if (*p == '.') {
            places = 0;
            continue;
        }
        if (*p < '0' || *p > '9' || places == 4)
            throw "money literal: digits and up to four decimals only";
        raw = raw * 10 + (*p - '0');
        if (places >= 0)
            ++places;
    }
    for (int i = places < 0 ? 0 : places; i < 4; ++i)
        raw *= 10;
    return Currency::fromRaw(raw);
}

// Extended value of a money value (the raw value divided by 10000).
inline Extended ext(Currency c) noexcept
{
    // A whole amount divides exactly; the integer quotient is the same value, sooner.
    if (c.raw() % 10000 == 0)
        return static_cast<Extended>(c.raw() / 10000);
    return static_cast<Extended>(c.raw()) / 10000;
}

template <int S> struct Scaled {
    static_assert(S >= 0 && S <= 2, "money expression of an unexpected scale");
    Extended v;

    // Assigned to an Extended variable.
    operator Extended() const noexcept
    {
        if constexpr (S == 0)
            return v;
        else if constexpr (S == 1)
            return v / 10000;
        else
            return v / 10000 / 10000;
    }

    // Assigned to a money variable: storing as money.
    operator Currency() const
    {
        if constexpr (S == 0)
            return Currency::storeRaw(v * 10000);
        else if constexpr (S == 1)
            return Currency::storeRaw(v);
        else
            return Currency::storeRaw(v / 10000);
    }
};

namespace detail {

template <class T> struct ScaleOf {};
template <> struct ScaleOf<Currency> : std::integral_constant<int, 1> {};
template <int S> struct ScaleOf<Scaled<S>> : std::integral_constant<int, S> {};
template <> struct ScaleOf<Extended> : std::integral_constant<int, 0> {};
template <std::integral I> struct ScaleOf<I> : std::integral_constant<int, 0> {};

template <class T> struct IsScaled : std::false_type {};
template <int S> struct IsScaled<Scaled<S>> : std::true_type {};

template <class T>
concept MoneyExpr = std::same_as<T, Currency> || IsScaled<T>::value;
template <class T>
concept Operand = MoneyExpr<T> || std::same_as<T, Extended> || std::integral<T>;
template <class A, class B>
concept MoneyOperands = Operand<A> && Operand<B> &&(MoneyExpr<A> || MoneyExpr<B>);

inline Scaled<1> lift(Currency c) noexcept { return {static_cast<Extended>(c.raw())}; }
template <int S> inline Scaled<S> lift(Scaled<S> s) noexcept { return s; }
inline Scaled<0> lift(Extended e) noexcept { return {e}; }
template <std::integral I> inline Scaled<0> lift(I i) noexcept { return {static_cast<Extended>(i)}; }

template <int S> inline Scaled<S> checked(Extended v)
{
    if (isinf(v))
        throw ArithmeticError(ArithmeticError::Kind::Overflow);
    return {v};
}

// A plain amount added to money enters in raw units.
template <int A, int B> inline Extended alignedTo(Scaled<A> x) noexcept
{
    static_assert(A == B || (A == 0 && B == 1), "sum of money expressions of different scales");
    if constexpr (A == B)
        return x.v;
    else
        return x.v * 10000;
}

} // namespace detail

template <class A, class B>
requires detail::MoneyOperands<A, B>
inline auto operator*(A a, B b)
{
    const auto x = detail::lift(a);
    const auto y = detail::lift(b);
    constexpr int S = detail::ScaleOf<std::remove_cvref_t<decltype(x)>>::value
                      + detail::ScaleOf<std::remove_cvref_t<decltype(y)>>::value;
    return detail::checked<S>(x.v * y.v);
}

template <class A, class B>
requires detail::MoneyOperands<A, B>
inline auto operator/(A a, B b)
{
    const auto x = detail::lift(a);
    const auto y = detail::lift(b);
    constexpr int SA = detail::ScaleOf<std::remove_cvref_t<decltype(x)>>::value;
    constexpr int SB = detail::ScaleOf<std::remove_cvref_t<decltype(y)>>::value;
    // A plain amount divided by money enters in raw units, as it does in a sum:
    // the quotient is a plain number (ZVE / KZTAB).
    constexpr int SX = (SA == 0 && SB == 1) ? 1 : SA;
    constexpr int S = SX - SB;
    const Extended n = detail::alignedTo<SA, SX>(x);
    if (y.v == 0)
        throw ArithmeticError(n == 0 ? ArithmeticError::Kind::InvalidOperation : ArithmeticError::Kind::DivisionByZero);
    return detail::checked<S>(n / y.v);
}

template <class A, class B>
requires detail::MoneyOperands<A, B>
inline auto operator+(A a, B b)
{
    const auto x = detail::lift(a);
    const auto y = detail::lift(b);
    constexpr int SA = detail::ScaleOf<std::remove_cvref_t<decltype(x)>>::value;
    constexpr int SB = detail::ScaleOf<std::remove_cvref_t<decltype(y)>>::value;
    constexpr int S = SA > SB ? SA : SB;
    return detail::checked<S>(detail::alignedTo<SA, S>(x) + detail::alignedTo<SB, S>(y));
}

template <class A, class B>
requires detail::MoneyOperands<A, B>
inline auto operator-(A a, B b)
{
    const auto x = detail::lift(a);
    const auto y = detail::lift(b);
    constexpr int SA = detail::ScaleOf<std::remove_cvref_t<decltype(x)>>::value;
    constexpr int SB = detail::ScaleOf<std::remove_cvref_t<decltype(y)>>::value;
    constexpr int S = SA > SB ? SA : SB;
    return detail::checked<S>(detail::alignedTo<SA, S>(x) - detail::alignedTo<SB, S>(y));
}

// Negating money is exact, except for the lowest value, whose negation lies
// outside the money range.
constexpr Currency operator-(Currency c)
{
    if (c.raw() == std::numeric_limits<std::int64_t>::min())
        throw ArithmeticError(ArithmeticError::Kind::InvalidOperation);
    return Currency::fromRaw(-c.raw());
}

template <class A>
requires detail::MoneyExpr<A>
inline auto operator-(A a)
{
    const auto x = detail::lift(a);
    return decltype(x){-x.v};
}

// A double constant is not the nearest Extended of its decimal: refuse it.
template <class A, std::floating_point F>
requires detail::MoneyExpr<A> &&(!std::same_as<F, Extended>)void operator*(A, F) = delete;
template <class A, std::floating_point F>
requires detail::MoneyExpr<A> &&(!std::same_as<F, Extended>)void operator*(F, A) = delete;
template <class A, std::floating_point F>
requires detail::MoneyExpr<A> &&(!std::same_as<F, Extended>)void operator/(A, F) = delete;
template <class A, std::floating_point F>
requires detail::MoneyExpr<A> &&(!std::same_as<F, Extended>)void operator+(A, F) = delete;
template <class A, std::floating_point F>
requires detail::MoneyExpr<A> &&(!std::same_as<F, Extended>)void operator+(F, A) = delete;
template <class A, std::floating_point F>
requires detail::MoneyExpr<A> &&(!std::same_as<F, Extended>)void operator-(A, F) = delete;
template <class A, std::floating_point F>
requires detail::MoneyExpr<A> &&(!std::same_as<F, Extended>)void operator-(F, A) = delete;

// Comparing an unstored expression would hide where it is stored.
template <int S, class B> bool operator<(Scaled<S>, B) = delete;
template <int S, class B> bool operator>(Scaled<S>, B) = delete;
template <int S, class B> bool operator<=(Scaled<S>, B) = delete;
template <int S, class B> bool operator>=(Scaled<S>, B) = delete;
template <int S, class B> bool operator==(Scaled<S>, B) = delete;

// trunc: toward zero to a whole number, as an Extended; a zero keeps its sign.
inline Extended trunc(Extended e) noexcept { return truncExtended(e); }
inline Extended trunc(Currency c) noexcept { return static_cast<Extended>(c.raw() / 10000); }
template <int S> inline Extended trunc(Scaled<S> s) noexcept { return trunc(static_cast<Extended>(s)); }

} // namespace zm
