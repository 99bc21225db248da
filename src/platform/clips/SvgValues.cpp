/*
 * Turns SVG attribute text into numbers and colours and back, and tells references inside the
 * document from those leading out. The number and colour readers trim blanks, must consume the
 * whole text, and return nullopt rather than a partial value. The writers have no failure result;
 * a number that cannot be written becomes 0. Numbers go through from_chars and to_chars, so the
 * locale never changes the decimal point.
 */
#include "platform/clips/SvgValues.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace gld {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Reads a number at the start of `s` and moves past it.
std::optional<double> take(std::string_view& s) {
    double v = 0;
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    if (begin != end && *begin == '+') ++begin;  // from_chars takes no plus sign
    const auto [ptr, ec] = std::from_chars(begin, end, v);
    // from_chars accepts inf and nan, hence the finite test. On failure s is left unmoved.
    if (ec != std::errc{} || ptr == begin || !std::isfinite(v)) return std::nullopt;
    // Measured from the start of s, so a skipped plus sign is removed as well.
    s.remove_prefix(static_cast<std::size_t>(ptr - s.data()));
    return v;
}

struct Named {
    std::string_view name;
    std::uint32_t rgb;
};
constexpr std::array<Named, 12> kNames{{{"black", 0x000000},
                                        {"white", 0xFFFFFF},
                                        {"red", 0xFF0000},
                                        {"lime", 0x00FF00},
                                        {"green", 0x008000},
                                        {"blue", 0x0000FF},
                                        {"yellow", 0xFFFF00},
                                        {"gray", 0x808080},
                                        {"grey", 0x808080},
                                        {"orange", 0xFFA500},
                                        {"purple", 0x800080},
                                        {"gold", 0xFFD700}}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<double> SvgValues::number(std::string_view text) {
    std::string_view s = trimmed(text);
    const auto v = take(s);
    if (!v) return std::nullopt;
    // The unit must follow directly: 12px gives 12, while 12 px leaves a blank before the unit and
    // is refused.
    if (s == "px") s = {};
    if (!trimmed(s).empty()) return std::nullopt;
    return v;
}

std::optional<std::vector<double>> SvgValues::numbers(std::string_view text, std::size_t count) {
    std::vector<double> out;
    std::string_view s = trimmed(text);
    while (!s.empty()) {
        if (out.size() == count) return std::nullopt;
        const auto v = take(s);
        if (!v) return std::nullopt;
        out.push_back(*v);
        std::size_t commas = 0;
        while (!s.empty() && (isBlank(s.front()) || s.front() == ',')) {
            if (s.front() == ',') ++commas;
            s.remove_prefix(1);
        }
        // One comma with blanks around it separates; two mean a missing number. No separator is
        // needed where a sign starts the next number: 10-5 reads as 10 and -5.
        if (commas > 1) return std::nullopt;
    }
    if (out.size() != count) return std::nullopt;
    return out;
}

std::optional<std::uint32_t> SvgValues::color(std::string_view text) {
    const std::string_view s = trimmed(text);
    // Four-letter names such as gold get in here too and fall through to the table.
    if (s.size() == 4 || s.size() == 7) {
        if (s.front() == '#') {
            std::uint32_t rgb = 0;
            for (std::size_t i = 1; i < s.size(); ++i) {
                const int d = hexDigit(s[i]);
                if (d < 0) return std::nullopt;
                rgb = rgb << 4 | static_cast<std::uint32_t>(d);
                // The short form doubles each digit: #fa0 grows through 0xff and 0xffaa to
                // 0xffaa00.
                if (s.size() == 4) rgb = rgb << 4 | static_cast<std::uint32_t>(d);
            }
            return rgb;
        }
    }
    if (s.size() > 5 && s.substr(0, 4) == "rgb(" && s.back() == ')') {
        // Drops the four opening characters and the closing bracket; percentages fail in numbers.
        const auto parts = numbers(s.substr(4, s.size() - 5), 3);
        if (!parts) return std::nullopt;
        std::uint32_t rgb = 0;
        for (double p : *parts) {
            if (p < 0 || p > 255) return std::nullopt;
            rgb = rgb << 8 | static_cast<std::uint32_t>(std::lround(p));
        }
        return rgb;
    }
    for (const Named& n : kNames) {
        if (n.name == s) return n.rgb;
    }
    return std::nullopt;
}

bool SvgValues::hasExternalUrl(std::string_view value) {
    std::size_t at = 0;
    while ((at = value.find("url(", at)) != std::string_view::npos) {
        at += 4;
        std::size_t p = at;
        while (p < value.size() && (isBlank(value[p]) || value[p] == '"' || value[p] == '\'')) ++p;
        // An empty or unfinished url( counts as external, and one local reference does not end the
        // search: url(#a) url(b.svg) is external.
        if (p >= value.size() || value[p] != '#') return true;
    }
    return false;
}

bool SvgValues::isLocalReference(std::string_view href) {
    const std::string_view s = trimmed(href);
    // A bare # names nothing and does not count as local.
    return s.size() > 1 && s.front() == '#';
}

std::string SvgValues::format(double v) {
    if (!std::isfinite(v)) return "0";
    if (v == 0) return "0";  // no "-0"
    std::array<char, 32> buf{};
    // The shortest form of a double needs at most 24 characters, so the buffer suffices. Large
    // values may come out with an exponent.
    const auto [ptr, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    if (ec != std::errc{}) return "0";
    return std::string(buf.data(), ptr);
}

std::string SvgValues::hexColor(std::uint32_t rgb) {
    std::array<char, 8> buf{};
    // The mask keeps high bits from adding digits: seven characters and the terminator fill the
    // buffer.
    std::snprintf(buf.data(), buf.size(), "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return std::string(buf.data());
}

void SvgValues::appendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"':
                if (attribute) {
                    out += "&quot;";
                } else {
                    out += c;
                }
                break;
            case '\n':
            case '\t':
            case '\r':
                if (attribute) {
                    out += ' ';
                } else {
                    out += c;
                }
                break;
            // The cast below keeps UTF-8 bytes from 0x80 up, which would be negative and dropped
            // where char is signed.
            default:
                // XML 1.0 has no place for other control characters; they are left out.
                if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
    }
}

}  // namespace gld
