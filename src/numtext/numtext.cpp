#include "numtext/numtext.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

namespace zm::numtext {

namespace {

// The pieces of a number text; digits without sign or separator.
struct Decimal {
    bool negative = false;
    std::string digits;  // integer and fraction digits, in order
    long long point = 0; // number of digits before the decimal point, after the exponent
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<Decimal> scan(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);

    Decimal d;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        d.negative = s[i++] == '-';
    std::size_t intDigits = 0;
    while (i < s.size() && isDigit(s[i])) {
        d.digits += s[i++];
        ++intDigits;
    }
    if (i < s.size() && s[i] == ',') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            d.digits += s[i++];
    }
    if (d.digits.empty())
        return std::nullopt;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negExp = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            negExp = s[i++] == '-';
        if (i == s.size() || !isDigit(s[i]))
            return std::nullopt;
        while (i < s.size() && isDigit(s[i])) {
            if (exponent < 100000) // far beyond every range; keeps the sum small
                exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (negExp)
            exponent = -exponent;
    }
    if (i != s.size())
        return std::nullopt;
    d.point = static_cast<long long>(intDigits) + exponent;
    return d;
}

} // namespace

Currency parseCurrency(std::string_view text)
{
    const auto d = scan(text);
    if (!d)
        throw ConversionError(text);
    // Raw units: the digits with the point moved four places to the right.
    const long long wholeDigits = d->point + 4;
    const long long n = static_cast<long long>(d->digits.size());
    constexpr __int128 limit = static_cast<__int128>(std::numeric_limits<std::int64_t>::max()) + 1;
    __int128 raw = 0;
    for (long long k = 0; k < wholeDigits; ++k) {
        const int digit = k < n ? d->digits[k] - '0' : 0;
        raw = raw * 10 + digit;
        if (raw > limit)
            throw ConversionError(text);
    }
    // Ties to even on the exact decimal rest.
    if (wholeDigits < n) {
        const long long first = std::max(wholeDigits, 0LL);
        const int lead = d->digits[first] - '0';
        const bool beyond = std::any_of(d->digits.begin() + first + 1, d->digits.end(),
                                        [](char c) { return c != '0'; });
        const bool below = wholeDigits < 0; // the first rest digit lies further down
        if (!below && (lead > 5 || (lead == 5 && (beyond || raw % 2 != 0))))
            ++raw;
    }
    if (d->negative)
        raw = -raw;
    if (raw >= limit || raw < -limit)
        throw ConversionError(text);
    return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

double parseDouble(std::string_view text)
{
    const auto d = scan(text);
    if (!d)
        throw ConversionError(text);
    const std::string c = (d->negative ? "-0." : "0.") + d->digits + "e" + std::to_string(d->point);
    double v = 0;
    const auto [end, ec] = std::from_chars(c.data(), c.data() + c.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Too small for a double is zero; too large is no value.
        const bool allZero = d->digits.find_first_not_of('0') == std::string::npos;
        if (!allZero && d->point > 0)
            throw ConversionError(text);
        return d->negative ? -0.0 : 0.0;
    }
    if (ec != std::errc() || end != c.data() + c.size())
        throw ConversionError(text);
    return v;
}

namespace {

// Writes the digits of an integer part with "." between groups of three.
void appendGrouped(std::string& out, std::string_view digits, bool grouped)
{
    if (!grouped) {
        out += digits;
        return;
    }
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += '.';
        out += digits[i];
    }
}

} // namespace

void appendMoney(std::string& out, Currency v)
{
    // Half away from zero to whole cents; the table's amounts are whole cents.
    const std::int64_t raw = v.raw();
    const __int128 cents = raw >= 0 ? (static_cast<__int128>(raw) + 50) / 100
                                    : (static_cast<__int128>(raw) - 50) / 100;
    const unsigned __int128 mag = cents < 0 ? -cents : cents;
    char buf[48];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(mag / 100));
    (void)ec;
    if (cents < 0)
        out += '-';
    appendGrouped(out, std::string_view(buf, end - buf), true);
    const unsigned frac = static_cast<unsigned>(mag % 100);
    out += ',';
    out += static_cast<char>('0' + frac / 10);
    out += static_cast<char>('0' + frac % 10);
}

std::string formatMoney(Currency v)
{
    std::string s;
    appendMoney(s, v);
    return s;
}

std::string formatMask(double v, std::string_view mask)
{
    const std::size_t dot = mask.find('.');
    const std::string_view intPart = mask.substr(0, dot);
    const std::string_view fracPart = dot == std::string_view::npos ? std::string_view{} : mask.substr(dot + 1);
    const bool grouped = intPart.find(',') != std::string_view::npos;
    const auto minInt = std::count(intPart.begin(), intPart.end(), '0');
    const int decimals = static_cast<int>(fracPart.size());

    std::string fixed = fmt::format("{:.{}f}", v, decimals);
    bool negative = false;
    if (!fixed.empty() && fixed.front() == '-') {
        negative = true;
        fixed.erase(0, 1);
    }
    const std::size_t point = fixed.find('.');
    std::string intDigits = fixed.substr(0, point);
    const std::string fracDigits = point == std::string::npos ? std::string{} : fixed.substr(point + 1);
    if (fixed.find_first_not_of("0.") == std::string::npos)
        negative = false; // no "-0,00"
    intDigits.erase(0, std::min(intDigits.find_first_not_of('0'), intDigits.size()));
    if (static_cast<long>(intDigits.size()) < minInt)
        intDigits.insert(0, minInt - intDigits.size(), '0');

    std::string out;
    if (negative)
        out += '-';
    appendGrouped(out, intDigits, grouped);
    if (decimals > 0) {
        out += ',';
        out += fracDigits;
    }
    return out;
}

std::string generalForm(double v)
{
    std::string s = fmt::format("{:.15g}", v);
    std::replace(s.begin(), s.end(), '.', ',');
    const std::size_t e = s.find('e');
    if (e != std::string::npos) {
        // "1e+20" is written "1E20", "1e-05" "1E-5".
        std::string exp = s.substr(e + 1);
        const bool neg = exp.front() == '-';
        exp.erase(0, 1);
        exp.erase(0, std::min(exp.find_first_not_of('0'), exp.size() - 1));
        s = s.substr(0, e) + "E" + (neg ? "-" : "") + exp;
    }
    return s;
}

std::string generalForm(Currency v)
{
    const std::int64_t raw = v.raw();
    const unsigned __int128 mag = raw < 0 ? -static_cast<__int128>(raw) : raw;
    std::string s = raw < 0 ? "-" : "";
    s += fmt::format("{}", static_cast<std::uint64_t>(mag / 10000));
    std::string frac = fmt::format("{:04}", static_cast<unsigned>(mag % 10000));
    frac.erase(frac.find_last_not_of('0') + 1);
    if (!frac.empty())
        s += "," + frac;
    return s;
}

Extended roundToSignificant(Extended e, int digits)
{
    // One exact decimal rounding (ties to even) for every backend, instead of
    // the C library's, which differs between platforms.
#if MN_HARDWARE_EXTENDED
    return x87::fromSoft(soft::roundToSignificant(x87::toSoft(e), digits));
#else
    return soft::roundToSignificant(e, digits);
#endif
}

std::string removeDots(std::string_view text, int count)
{
    std::string s(text);
    for (int i = 0; i < count; ++i) {
        const std::size_t p = s.find('.');
        if (p == std::string::npos)
            break;
        s.erase(p, 1);
    }
    return s;
}

} // namespace zm::numtext
