/*
 * Independent text helpers that work on their arguments and fixed word tables; the one state kept
 * between calls is the random stream behind getRandomPraise. Texts are handled as bytes, and only
 * escape reads them as UTF-8, through decodeUtf8. Number texts go through numberText, so they take
 * the same form as a Value. The record forms ask getClassVariables for the member names and then
 * read each field from the object.
 */
#include "framework/StringTools.h"

#include <array>
#include <cmath>

#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/values/Reflection.h"

namespace gld {
namespace {

constexpr std::string_view kLorem =
    "Lorem ipsum dolor sit amet, consectetuer adipiscing elit. Sed posuere interdum sem. Quisque ligula eros "
    "ullamcorper quis, lacinia quis facilisis sed sapien. Mauris varius diam. Sed arcu lectus auctor "
    "vitae, consectetuer et venenatis eget velit. Sed augue, laciniae eu tincidunt nec lacus. "
    "Donec ultricies nisl ut felis, suspendisse potenti. Lorem ipsum ligula ut hendrerit mollis, ipsum erat "
    "vehicula risus, eu suscipit sem libero nec erat. Excepteur sint occaecat cupidatat non proident, sunt in "
    "culpa qui deserunt mollit anim id est laborum";

constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "Decemeber"};
constexpr std::array<std::string_view, 12> kMonthsShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};
// The short names are not all three letters long: Thursday is "Thur".
constexpr std::array<std::string_view, 7> kDaysShort = {"Sun", "Mon", "Tue", "Wed", "Thur", "Fri", "Sat"};
constexpr std::array<std::string_view, 16> kPraise = {"Congratulations", "Well Done",  "Terrific Job", "Nice Work",
                                                      "Awesome Effort",  "Great Work", "Great Job",    "Well Played",
                                                      "Fine Work",       "Fine Job",   "Fine Effort",  "Nice Job",
                                                      "Good Going",      "Good Show",  "Amazing",      "Inspirational"};

// The ordinary text of a number: shortest decimal form, no point for whole numbers.
std::string numberText(double v) { return Value(v).toString(); }

// Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
double halfUpRound(double v) { return std::floor(v + 0.5); }

// With two decimals 1.236 becomes 123.6, then 124, then 1.24.
double roundTo(double v, int decimals) {
    const double f = std::pow(10.0, decimals);
    return halfUpRound(v * f) / f;
}

// Decodes one UTF-8 code point at `i`; 0 bytes consumed for a broken sequence.
std::size_t decodeUtf8(std::string_view s, std::size_t i, std::uint32_t& cp) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // The leading bits of the first byte give the length: 0xC3 starts two bytes. A continuation
    // byte in first place gives 0 and counts as broken.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) return 0;
    // Keeps the payload bits of the first byte; each further byte adds six. C3 A9 gives 3, then
    // 3·64 + 41 = 233, which is é.
    cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        if ((b(i + k) >> 6) != 2) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3f);
    }
    // Refuses code points written with more bytes than they need, and those above the Unicode
    // limit.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10ffff))) return 0;
    return static_cast<std::size_t>(len);
}

// Writes the highest digit first and pads with zeros; bits above the given number of digits are
// dropped, so callers pick a width that fits.
void appendHex(std::string& out, std::uint32_t v, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int d = digits - 1; d >= 0; --d) out += kHex[(v >> (4 * d)) & 15];
}

}  // namespace

bool StringTools::isValidEmailFormat(std::string_view email) {
    const std::size_t at = email.find('@');
    if (at == std::string_view::npos || at == 0) return false;
    if (email.size() < 6) return false;
    const std::size_t dot = email.find('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    if (email.rfind('.') == email.size() - 1) return false;
    if (email.find("@.") != std::string_view::npos || email.find(".@") != std::string_view::npos) return false;
    return true;
}

std::string StringTools::insertAt(std::string_view target_string, int pos, std::string_view insert_string) {
    // The negative case comes before the cast, which would otherwise turn -1 into a huge index and
    // insert at the end.
    const std::size_t p = pos < 0 ? 0 : std::min(static_cast<std::size_t>(pos), target_string.size());
    std::string out(target_string.substr(0, p));
    out += insert_string;
    out += target_string.substr(p);
    return out;
}

std::string StringTools::replaceAll(std::string_view target_string, std::string_view searchFor,
                                    std::string_view replaceWith) {
    // Tested before the empty search, so two empty texts are traced as well.
    if (searchFor == replaceWith) {
        Trace::line(
            "[Skellow] StringTools: Illegal replace call - searchFor and replaceWith params can not be the same");
        return {};
    }
    if (searchFor.empty()) return std::string(target_string);
    std::string out(target_string);
    // The search starts at 1 because the loop below resumes one character after each replacement's
    // start; a match at its very beginning (x→xy) is not met again.
    if (replaceWith.find(searchFor, 1) != std::string_view::npos) {
        // The replacement would match again inside itself for ever: one plain pass instead.
        std::string once;
        std::size_t from = 0;
        // Reads from out and writes to once, so replaced text is not searched again: x→xx turns
        // axa into axxa.
        for (std::size_t at; (at = out.find(searchFor, from)) != std::string::npos; from = at + searchFor.size()) {
            once.append(out, from, at - from);
            once += replaceWith;
        }
        once.append(out, from, std::string::npos);
        return once;
    }
    // Each step either leaves the replacement behind or eats text after it, so this ends.
    std::size_t from = 0;
    // After a shrinking replacement, from may lie past the end; find then reports no match and the
    // loop stops.
    for (std::size_t at; (at = out.find(searchFor, from)) != std::string::npos; from = at + 1)
        out.replace(at, searchFor.size(), replaceWith);
    return out;
}

std::string StringTools::shortenNumber(double value, int digits, int decimals, bool longForm) {
    // The smallest number with that many digits: the default 5 gives 10000, so 9999 stays as it is
    // and 12345 becomes 12K, or 12,000 in the long form.
    const double limit = digits <= 1 ? 1.0 : std::pow(10.0, digits - 1);
    // Negative numbers are below every limit and so are not shortened.
    if (value < limit) return numberText(value);
    if (value >= 1e9) return numberText(roundTo(value / 1e9, decimals)) + (longForm ? " Billion" : "B");
    // 1234567 with two decimals gives 1.23M. The thousands below ignore decimals and round to
    // whole ones.
    if (value >= 1e6) return numberText(roundTo(value / 1e6, decimals)) + (longForm ? " Million" : "M");
    if (value >= 1000) return numberText(halfUpRound(value / 1000)) + (longForm ? ",000" : "K");
    // Reached with a small digits argument: 500 with digits 2 passes the limit of 10 but is below
    // a thousand.
    return numberText(value);
}

std::string StringTools::convertToPlace(std::int64_t value) {
    const std::string text = std::to_string(value);
    // Zero and negative numbers get no ending.
    if (value < 1) return text;
    if (value >= 4 && value <= 20) return text + "th";
    // A tens digit of 1 takes "th" whatever follows: 111 gives 111th, while 121 goes on to the
    // switch and gives 121st.
    if ((value % 100) / 10 == 1) return text + "th";
    switch (value % 10) {
        case 1: return text + "st";
        case 2: return text + "nd";
        case 3: return text + "rd";
        default: return text + "th";
    }
}

std::string StringTools::toString(const Value& cl, std::string_view accessorType) {
    std::string out = "{";
    const Value names = getClassVariables(cl, accessorType);
    const std::shared_ptr<ValueObject>& object = cl.ref();
    // A value that holds no object, or names that are no array, leaves the braces empty.
    if (names.isArray() && object) {
        for (std::size_t i = 0; i < names.length(); ++i) {
            const std::string name = names.at(i).toString();
            if (i > 0) out += ", ";
            out += name + ":";
            // A name whose field cannot be read stays in the list with nothing after its colon.
            if (std::optional<Value> v = object->getField(name)) out += v->toString();
        }
    }
    return out + "}";
}

std::string StringTools::toString(const ValueObject& record, std::string_view accessorType) {
    // A reference that does not own the record: it lives only for this call.
    std::shared_ptr<ValueObject> view(std::shared_ptr<ValueObject>{}, const_cast<ValueObject*>(&record));
    // The pointer has no owner count: it neither deletes the record nor keeps it alive, so this
    // Value must not be stored beyond the call.
    return toString(Value(view), accessorType);
}

std::string StringTools::generateLoremIpsum(int max_chars) {
    // A negative count asks for the whole passage. Otherwise the result is one character shorter
    // than max_chars: 100 gives 99, and both 0 and 1 give an empty text. A count beyond the
    // passage returns all of it.
    if (max_chars < 0) return std::string(kLorem);
    if (max_chars <= 1) return {};
    return std::string(kLorem.substr(0, static_cast<std::size_t>(max_chars - 1)));
}

std::optional<std::string> StringTools::getMonthName(int month, bool shorten) {
    if (month < 0 || month > 11) return std::nullopt;
    return std::string(shorten ? kMonthsShort[static_cast<std::size_t>(month)]
                               : kMonths[static_cast<std::size_t>(month)]);
}

std::optional<std::string> StringTools::getDayName(int day, bool shorten) {
    if (day < 0 || day > 6) return std::nullopt;
    return std::string(shorten ? kDaysShort[static_cast<std::size_t>(day)] : kDays[static_cast<std::size_t>(day)]);
}

std::string StringTools::getRandomPraise(Random* random) {
    // Made on the first call that reaches it and kept, so later calls continue the stream. A
    // caller's own Random is advanced instead when given.
    static Random own = Random::derived(0x5eed'c0de);
    Random& r = random ? *random : own;
    return std::string(kPraise[static_cast<std::size_t>(r.between(0, kPraise.size() - 1))]);
}

std::string StringTools::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        // All of these are ASCII, so the byte test cannot match inside a multi-byte character.
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@' ||
                           c == '*' || c == '_' || c == '+' || c == '-' || c == '.' || c == '/';
        if (plain) {
            out += c;
            ++i;
            continue;
        }
        std::uint32_t cp = 0;
        std::size_t used = decodeUtf8(text, i, cp);
        if (used == 0) {
            // Overwrites whatever a failed decode left in cp, and moves on by one byte so that the
            // loop always advances.
            cp = static_cast<unsigned char>(c);
            used = 1;
        }
        i += used;
        // The code point decides, not the byte count: é is two bytes but one %E9, and the euro
        // sign becomes %u20AC.
        if (cp < 256) {
            out += '%';
            appendHex(out, cp, 2);
        } else if (cp < 0x10000) {
            out += "%u";
            appendHex(out, cp, 4);
        } else {
            // Outside the basic plane: the two UTF-16 halves, as the old runtime's texts held them.
            const std::uint32_t v = cp - 0x10000;
            out += "%u";
            appendHex(out, 0xd800 + (v >> 10), 4);
            out += "%u";
            appendHex(out, 0xdc00 + (v & 0x3ff), 4);
        }
    }
    return out;
}

}  // namespace gld
