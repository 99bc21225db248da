/*
 * Converts doubles to text and text to doubles, and narrows doubles to whole numbers and 32-bit
 * integers. The functions keep no state, so call order is free. formatFixed hands NaN-free values
 * of 1e21 and above, infinities included, to formatNumber. parseNumber checks the whole grammar
 * itself before decimalValue sees the text, and toInt32 reuses the wrapping of toUint32.
 */
#include "platform/values/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace gld {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A double for a decimal text that has already been checked (digits, optional point and
// exponent, no sign). Values beyond the double range become infinity or zero.
double decimalValue(const char* first, const char* last) {
    double d = 0;
    auto [p, ec] = std::from_chars(first, last, d, std::chars_format::general);
    // On a range error from_chars leaves d unmodified, so the 0 in it can't tell overflow from
    // underflow and the text has to be examined.
    if (ec == std::errc()) return d;
    // Out of range: decide by the decimal order of magnitude of the first non-zero digit.
    long long intDigits = 0, leadingFractionZeros = 0;
    bool nonZero = false, fraction = false;
    const char* q = first;
    for (; q < last && *q != 'e' && *q != 'E'; ++q) {
        if (*q == '.') {
            fraction = true;
            continue;
        }
        if (!nonZero) {
            if (*q != '0') nonZero = true;
            else if (fraction) ++leadingFractionZeros;
        }
        // Leading zeros are not counted: "0012" gives 2, so its first significant digit has order
        // 1.
        if (nonZero && !fraction) ++intDigits;
    }
    long long exp = 0;
    if (q < last) {
        ++q;
        bool negative = false;
        if (q < last && (*q == '+' || *q == '-')) negative = *q++ == '-';
        // The cap keeps a very long exponent from overflowing the integer while still lying far
        // outside the double range.
        for (; q < last; ++q) exp = std::min<long long>(exp * 10 + (*q - '0'), 1'000'000'000LL);
        if (negative) exp = -exp;
    }
    // Power of ten of the first non-zero digit: "1e400" gives 0 + 400, so infinity; "0.001e-400"
    // gives -3 - 400, so zero.
    const long long order = (intDigits > 0 ? intDigits - 1 : -(leadingFractionZeros + 1)) + exp;
    return (nonZero && order > 0) ? std::numeric_limits<double>::infinity() : 0.0;
}

}  // namespace

std::string formatNumber(double d) {
    if (std::isnan(d)) return "NaN";
    // Catches -0 as well, since it compares equal to 0, so no sign is written.
    if (d == 0) return "0";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    std::string out;
    if (d < 0) {
        out += '-';
        d = -d;
    }
    // Shortest round-trip digits in scientific form: "d.ddde+XX".
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(p - buf));
    const std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int exp10 = 0;
    // from_chars rejects a leading '+', so that sign is skipped, while a '-' is left in for it to
    // read.
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exp10);
    const int k = static_cast<int>(digits.size());
    // With k digits, n picks the layout: 123.45 has digits "12345" and n = 3, giving "123.45";
    // 1e-6 has n = -5, giving "0.000001"; 1.5e-7 has n = -6 and takes the exponent form "1.5e-7".
    const int n = exp10 + 1;  // the decimal point sits after n digits
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out.append(digits, 0, static_cast<std::size_t>(n));
        out += '.';
        out.append(digits, static_cast<std::size_t>(n), std::string::npos);
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += 'e';
        out += (n - 1 < 0) ? '-' : '+';
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

std::string formatFixed(double d, int digits) {
    digits = std::clamp(digits, 0, 100);
    if (std::isnan(d)) return "NaN";
    // Infinities also leave here, so the code below only meets finite values with at most 21 whole
    // digits.
    if (std::fabs(d) >= 1e21) return formatNumber(d);
    // The exact decimal expansion (a double below 1e21 has at most 1074 fraction digits), then
    // rounded by hand so that an exact half goes away from zero.
    std::vector<char> buf(1200);
    const int len = std::snprintf(buf.data(), buf.size(), "%.1080f", std::fabs(d));
    std::string s(buf.data(), static_cast<std::size_t>(std::max(len, 0)));
    const std::size_t point = s.find('.');
    std::string whole = s.substr(0, point);
    std::string frac = s.substr(point + 1);
    // As the expansion is exact, this one digit decides: '5' or more means at least half. For
    // 0.125 with 2 digits it is the final '5', so "012" becomes "013" and then "0.13".
    const bool roundUp = frac[static_cast<std::size_t>(digits)] >= '5';
    std::string kept = whole + frac.substr(0, static_cast<std::size_t>(digits));
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[static_cast<std::size_t>(i)] == '9') {
                kept[static_cast<std::size_t>(i)] = '0';
            } else {
                ++kept[static_cast<std::size_t>(i)];
                break;
            }
        }
        // The carry ran past the first digit: 9.99 with 1 digit keeps "99", which turns to "00"
        // and then "100", printed as "10.0". wholeLen is taken afterwards so that it includes the
        // new digit.
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    const std::size_t wholeLen = kept.size() - static_cast<std::size_t>(digits);
    std::string out;
    if (d < 0) out += '-';
    out.append(kept, 0, wholeLen);
    if (digits > 0) {
        out += '.';
        out.append(kept, wholeLen, std::string::npos);
    }
    return out;
}

double parseNumber(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    if (s.empty()) return 0;
    // Runs before the sign is stripped, so "-0x10" is not read as hexadecimal and ends as NaN. A
    // bare "0x" fails the length test and also ends as NaN.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        double v = 0;
        for (char c : s.substr(2)) {
            int h;
            if (c >= '0' && c <= '9') h = c - '0';
            else if (c >= 'a' && c <= 'f') h = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') h = c - 'A' + 10;
            else return std::numeric_limits<double>::quiet_NaN();
            v = v * 16 + h;
        }
        return v;
    }
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // digits [. digits] or . digits, then an optional exponent
    std::size_t i = 0, intDigits = 0, fracDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++fracDigits;
    }
    // Requires a digit on at least one side of the point, which rejects ".", "-" and "e5".
    if (intDigits + fracDigits == 0) return std::numeric_limits<double>::quiet_NaN();
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return std::numeric_limits<double>::quiet_NaN();
    }
    // Anything left over, such as the "px" of "12px", makes the whole text NaN instead of yielding
    // a prefix.
    if (i != s.size()) return std::numeric_limits<double>::quiet_NaN();
    // from_chars wants a digit before an exponent; "5." and ".5" are fine for it.
    const double v = decimalValue(s.data(), s.data() + s.size());
    return negative ? -v : v;
}

double roundHalfUp(double d) {
    if (!std::isfinite(d)) return d;
    // The general path would give +0 here, because floor is -1 and adding 1 loses the sign.
    if (d < 0 && d >= -0.5) return -0.0;
    const double f = std::floor(d);
    // Comparing the fraction avoids floor(d + 0.5), whose addition can itself round up:
    // 0.49999999999999994 would become 1.
    return (d - f >= 0.5) ? f + 1 : f;
}

std::uint32_t toUint32(double d) {
    if (!std::isfinite(d)) return 0;
    double t = std::trunc(d);
    double m = std::fmod(t, 4294967296.0);
    // fmod keeps the sign of its first operand, so -1 stays -1 and becomes 4294967295 here. The
    // cast needs this, as converting a negative double to an unsigned type is undefined.
    if (m < 0) m += 4294967296.0;
    return static_cast<std::uint32_t>(m);
}

// The upper half of the unsigned range maps to negatives: 4294967295 becomes -1.
std::int32_t toInt32(double d) { return static_cast<std::int32_t>(toUint32(d)); }

}  // namespace gld
