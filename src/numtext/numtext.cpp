#include "numtext/numtext.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

namespace zm::numtext {

namespace {

// The WebAssembly build's libc++ reads no floating point with from_chars;
// there musl's strtod, which rounds exactly as well and knows only the C
// locale, stands in. `text` is a plain decimal of this file's own making.
std::errc leseDouble(const std::string& text, double& v)
{
#ifdef __EMSCRIPTEN__
    char* end = nullptr;
    errno = 0;
    v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size())
        return std::errc::invalid_argument;
    if (errno == ERANGE && (std::isinf(v) || v == 0))
        return std::errc::result_out_of_range;
    return std::errc();
#else
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return end == text.data() + text.size() || ec != std::errc() ? ec : std::errc::invalid_argument;
#endif
}

// The pieces of a number text; digits without sign or separator, as views
// into the text, so that parsing allocates nothing.
struct Decimal {
    bool negative = false;
    std::string_view ganz;  // integer digits
    std::string_view bruch; // fraction digits
    long long point = 0;    // number of digits before the decimal point, after the exponent

    std::size_t size() const { return ganz.size() + bruch.size(); }
    char operator[](std::size_t k) const { return k < ganz.size() ? ganz[k] : bruch[k - ganz.size()]; }
    std::string digits() const { return std::string(ganz) + std::string(bruch); }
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
    const std::size_t ganzAb = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    d.ganz = s.substr(ganzAb, i - ganzAb);
    if (i < s.size() && s[i] == ',') {
        const std::size_t bruchAb = ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i;
        d.bruch = s.substr(bruchAb, i - bruchAb);
    }
    if (d.size() == 0)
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
    d.point = static_cast<long long>(d.ganz.size()) + exponent;
    return d;
}

// The common text, digits with at most four decimals and nothing else, in
// raw units at once; nullopt for any other text (lists parse millions).
std::optional<std::int64_t> schlicht(std::string_view s)
{
    constexpr std::size_t kGanzHoechstens = 14; // below 10^14, in raw units below 10^18: no overflow
    std::int64_t raw = 0;
    std::size_t i = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        if (i == kGanzHoechstens)
            return std::nullopt;
        raw = raw * 10 + (s[i] - '0');
    }
    const std::size_t ganz = i;
    int nachkomma = 0;
    if (i < s.size() && s[i] == ',')
        for (++i; i < s.size() && isDigit(s[i]) && nachkomma < 4; ++i, ++nachkomma)
            raw = raw * 10 + (s[i] - '0');
    if (i != s.size() || ganz + nachkomma == 0)
        return std::nullopt;
    for (; nachkomma < 4; ++nachkomma)
        raw *= 10;
    return raw;
}

} // namespace

Currency parseCurrency(std::string_view text)
{
    if (const auto raw = schlicht(text))
        return Currency::fromRaw(*raw);
    const auto d = scan(text);
    if (!d)
        throw ConversionError(text);
    // Raw units: the digits with the point moved four places to the right.
    const long long wholeDigits = d->point + 4;
    const long long n = static_cast<long long>(d->size());
    constexpr __int128 limit = static_cast<__int128>(std::numeric_limits<std::int64_t>::max()) + 1;
    __int128 raw = 0;
    if (wholeDigits <= 18) {
        // Below 10^18, far from the limit: plain 64-bit arithmetic (lists parse millions).
        std::int64_t klein = 0;
        for (long long k = 0; k < wholeDigits; ++k)
            klein = klein * 10 + (k < n ? (*d)[k] - '0' : 0);
        raw = klein;
    } else {
        for (long long k = 0; k < wholeDigits; ++k) {
            const int digit = k < n ? (*d)[k] - '0' : 0;
            raw = raw * 10 + digit;
            if (raw > limit)
                throw ConversionError(text);
        }
    }
    // Ties to even on the exact decimal rest.
    if (wholeDigits < n) {
        const long long first = std::max(wholeDigits, 0LL);
        const int lead = (*d)[first] - '0';
        bool beyond = false;
        for (long long k = first + 1; k < n && !beyond; ++k)
            beyond = (*d)[k] != '0';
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
    const std::string digits = d->digits();
    const std::string c = (d->negative ? "-0." : "0.") + digits + "e" + std::to_string(d->point);
    double v = 0;
    const std::errc ec = leseDouble(c, v);
    if (ec == std::errc::result_out_of_range) {
        // Too small for a double is zero; too large is no value.
        const bool allZero = digits.find_first_not_of('0') == std::string::npos;
        if (!allZero && d->point > 0)
            throw ConversionError(text);
        return d->negative ? -0.0 : 0.0;
    }
    if (ec != std::errc())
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
    // The magnitude in unsigned arithmetic, where 2^63 + 50 still fits.
    const std::int64_t raw = v.raw();
    const std::uint64_t betrag = raw >= 0 ? static_cast<std::uint64_t>(raw) : 0 - static_cast<std::uint64_t>(raw);
    const std::uint64_t cents = (betrag + 50) / 100;
    // Written backwards into a buffer, two digits at a time, and appended at
    // once: lists write millions of amounts.
    static constexpr char kPaare[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    const auto paar = [](char*& p, unsigned n) {
        p -= 2;
        p[0] = kPaare[2 * n];
        p[1] = kPaare[2 * n + 1];
    };
    char buf[32];
    char* p = buf + sizeof buf;
    paar(p, static_cast<unsigned>(cents % 100));
    *--p = ',';
    std::uint64_t ganz = cents / 100;
    while (ganz >= 1000) {
        const auto gruppe = static_cast<unsigned>(ganz % 1000);
        ganz /= 1000;
        paar(p, gruppe % 100);
        *--p = static_cast<char>('0' + gruppe / 100);
        *--p = '.';
    }
    if (ganz >= 10) {
        paar(p, static_cast<unsigned>(ganz % 100));
        ganz /= 100;
        if (ganz > 0)
            *--p = static_cast<char>('0' + ganz);
    } else
        *--p = static_cast<char>('0' + ganz);
    if (raw < 0 && cents != 0)
        *--p = '-';
    out.append(p, static_cast<std::size_t>(buf + sizeof buf - p));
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
    std::string s;
    s.reserve(text.size());
    for (const char c : text) {
        if (c == '.' && count > 0) {
            --count;
            continue;
        }
        s += c;
    }
    return s;
}

} // namespace zm::numtext
