/*
 * Turns JSON text into a Value tree and a Value tree back into JSON text. Reading is a recursive
 * descent over one cursor: value() looks at the next character and hands over to the routine for
 * that form, and objects and arrays call value() again one level deeper. A routine that fails
 * records a message and returns nothing, which its callers pass up, so no partial tree comes out.
 * Writing walks the tree, bounded by depth, by a count of values and by the set of containers now
 * open, and puts null where it stops.
 */
#include "platform/values/Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "platform/values/NumberFormat.h"

namespace gld {
namespace {

// Bounds the recursion, and with it the call stack. The outermost value has depth 0, so 257 nested
// lists still parse when the innermost is empty, while a value inside that one is refused.
constexpr int kMaxParseDepth = 256;
// Past this depth the writer puts null instead of failing, since toJson returns only text and
// cannot report an error.
constexpr int kMaxWriteDepth = 512;

// Splits the code point into six-bit groups behind a lead byte that tells the length: U+00E9 gives
// C3 A9, U+20AC gives E2 82 AC. Surrogates must be resolved before the call, as string() does.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Holds a view of the text, so the text must outlive the parser. One instance serves one run,
// because the cursor and the first error are never reset.
class Parser {
public:
    explicit Parser(std::string_view t) : t_(t) {}

    std::optional<Value> run(std::string* error) {
        // Steps over a UTF-8 byte order mark, which is not JSON but may begin a file. It is
        // accepted only at the very start.
        if (t_.substr(0, 3) == "\xEF\xBB\xBF") p_ = 3;
        skipBlanks();
        std::optional<Value> v = value(0);
        if (v) {
            skipBlanks();
            // A complete value is not enough: "1 2" parses the 1 and is then refused at the 2.
            if (p_ != t_.size()) {
                fail("unexpected text after the value");
                v.reset();
            }
        }
        // Each path that returns no value has called fail() first, so there is a message to
        // report.
        if (!v && error) *error = where() + ": " + msg_;
        return v;
    }

private:
    std::string_view t_;
    // Never passes the end of the text; the unsigned subtraction in hex4 relies on that.
    std::size_t p_ = 0;
    std::size_t failAt_ = 0;
    std::string msg_;

    // Keeps the first message and its position, so a later failure cannot hide the original one.
    // It returns false so that the bool routines can fail in one statement.
    bool fail(std::string m) {
        if (msg_.empty()) {
            msg_ = std::move(m);
            failAt_ = p_;
        }
        return false;
    }

    std::string where() const {
        std::size_t line = 1, col = 1;
        for (std::size_t i = 0; i < failAt_ && i < t_.size(); ++i) {
            if (t_[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        return "line " + std::to_string(line) + " column " + std::to_string(col);
    }

    bool atEnd() const { return p_ >= t_.size(); }
    // Gives a zero character at the end, which matches no token, so callers can compare without a
    // bounds check. A real zero byte looks the same here; atEnd() tells the two apart.
    char peek() const { return atEnd() ? '\0' : t_[p_]; }

    void skipBlanks() {
        while (!atEnd() && (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r')) ++p_;
    }

    // Moves the cursor only on a full match, so "tru" is reported at its t. It does not look at
    // what follows: for "truex" the caller finds the x and refuses it.
    bool word(std::string_view w) {
        if (t_.substr(p_, w.size()) != w) return false;
        p_ += w.size();
        return true;
    }

    // Expects blanks to be skipped already and leaves the cursor just after the value. The first
    // character alone decides the form, so no backtracking is needed.
    std::optional<Value> value(int depth) {
        if (depth > kMaxParseDepth) {
            fail("nesting deeper than " + std::to_string(kMaxParseDepth));
            return std::nullopt;
        }
        switch (peek()) {
            case '{': return object(depth);
            case '[': return array(depth);
            case '"': {
                std::string s;
                if (!string(s)) return std::nullopt;
                return Value(std::move(s));
            }
            case 't':
                if (word("true")) return Value(true);
                break;
            case 'f':
                if (word("false")) return Value(false);
                break;
            case 'n':
                if (word("null")) return Value::null();
                break;
            default:
                if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return number();
                break;
        }
        // Also reached by a misspelled word, whose case breaks out of the switch.
        fail(atEnd() ? "unexpected end of text" : "unexpected character");
        return std::nullopt;
    }

    std::optional<Value> object(int depth) {
        ++p_;  // '{'
        Value out = Value::object();
        // Points into the object that `out` holds, so members set through it appear in the
        // returned value.
        ObjectData* o = out.objectData();
        skipBlanks();
        if (peek() == '}') {
            ++p_;
            return out;
        }
        for (;;) {
            skipBlanks();
            // Runs again after each comma, so a trailing comma as in {"a":1,} fails here on the
            // closing brace.
            if (peek() != '"') {
                fail("expected a member name");
                return std::nullopt;
            }
            std::string key;
            if (!string(key)) return std::nullopt;
            skipBlanks();
            if (peek() != ':') {
                fail("expected ':'");
                return std::nullopt;
            }
            ++p_;
            skipBlanks();
            std::optional<Value> v = value(depth + 1);
            if (!v) return std::nullopt;
            o->set(key, std::move(*v));
            skipBlanks();
            if (peek() == ',') {
                ++p_;
                continue;
            }
            if (peek() == '}') {
                ++p_;
                return out;
            }
            fail("expected ',' or '}'");
            return std::nullopt;
        }
    }

    std::optional<Value> array(int depth) {
        ++p_;  // '['
        Value out = Value::array();
        ArrayData* a = out.arrayData();
        skipBlanks();
        if (peek() == ']') {
            ++p_;
            return out;
        }
        for (;;) {
            skipBlanks();
            // After a comma a value is required: in [1,] the closing bracket reaches value(),
            // which refuses it.
            std::optional<Value> v = value(depth + 1);
            if (!v) return std::nullopt;
            a->dense.push_back(std::move(*v));
            skipBlanks();
            if (peek() == ',') {
                ++p_;
                continue;
            }
            if (peek() == ']') {
                ++p_;
                return out;
            }
            fail("expected ',' or ']'");
            return std::nullopt;
        }
    }

    // Reads exactly four hex digits as one number, most significant first: 00e9 gives 0xE9. The
    // cursor moves only on success, so an error points at the first digit.
    bool hex4(std::uint32_t& cp) {
        if (t_.size() - p_ < 4) return fail("short \\u escape");
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            char c = t_[p_ + i];
            std::uint32_t d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return fail("bad \\u escape");
            cp = cp * 16 + d;
        }
        p_ += 4;
        return true;
    }

    // Appends the decoded text to `out` and leaves the cursor after the closing quote. It serves
    // both member names and values.
    bool string(std::string& out) {
        ++p_;  // opening quote
        for (;;) {
            if (atEnd()) return fail("unterminated string");
            unsigned char c = static_cast<unsigned char>(t_[p_]);
            if (c == '"') {
                ++p_;
                return true;
            }
            // JSON requires control characters to be escaped, so a raw newline or tab inside the
            // quotes is refused.
            if (c < 0x20) return fail("control character in string");
            // Other bytes are copied one by one, so multi-byte UTF-8 sequences pass through
            // unchanged.
            if (c != '\\') {
                out += static_cast<char>(c);
                ++p_;
                continue;
            }
            ++p_;
            if (atEnd()) return fail("unterminated string");
            char e = t_[p_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t cp;
                    if (!hex4(cp)) return false;
                    if (cp >= 0xD800 && cp < 0xDC00) {
                        // A high surrogate pairs with a following low one; alone it is replaced.
                        std::uint32_t lo = 0;
                        if (t_.substr(p_, 2) == "\\u") {
                            std::size_t save = p_;
                            p_ += 2;
                            if (!hex4(lo)) return false;
                            if (lo >= 0xDC00 && lo < 0xE000) {
                                // Each half carries ten bits. D83D and DE00 give 0x10000 + (0x3D
                                // << 10) + 0x200 = 0x1F600.
                                cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                            } else {
                                p_ = save;
                                cp = 0xFFFD;
                            }
                        } else {
                            cp = 0xFFFD;
                        }
                    } else if (cp >= 0xDC00 && cp < 0xE000) {
                        // A low surrogate with no high one before it has no character of its own
                        // either.
                        cp = 0xFFFD;
                    }
                    appendUtf8(out, cp);
                    break;
                }
                // Steps back so that the reported column is that of the character after the
                // backslash.
                default: --p_; return fail("bad escape");
            }
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // First scans by the JSON grammar, then converts the scanned span. Anything with a fraction or
    // an exponent goes to parseNumber, even when its value is whole, as in 1e3.
    std::optional<Value> number() {
        const std::size_t start = p_;
        bool integral = true;
        if (peek() == '-') ++p_;
        // A leading zero stands alone: in 012 the number ends after the 0 and the caller then
        // refuses the 1.
        if (peek() == '0') {
            ++p_;
        } else if (isDigit(peek())) {
            while (isDigit(peek())) ++p_;
        } else {
            fail("bad number");
            return std::nullopt;
        }
        if (peek() == '.') {
            integral = false;
            ++p_;
            if (!isDigit(peek())) {
                fail("bad number");
                return std::nullopt;
            }
            while (isDigit(peek())) ++p_;
        }
        if (peek() == 'e' || peek() == 'E') {
            integral = false;
            ++p_;
            if (peek() == '+' || peek() == '-') ++p_;
            if (!isDigit(peek())) {
                fail("bad number");
                return std::nullopt;
            }
            while (isDigit(peek())) ++p_;
        }
        const char* first = t_.data() + start;
        const char* last = t_.data() + p_;
        // An integer has no negative zero, so exactly "-0" takes the floating-point path to keep
        // its sign.
        const bool negativeZero = (last - first == 2 && first[0] == '-' && first[1] == '0');
        if (integral && !negativeZero) {
            std::int64_t i = 0;
            auto [q, ec] = std::from_chars(first, last, i);
            // Digits beyond the 64-bit range make from_chars report an error, and the number falls
            // through to parseNumber.
            if (ec == std::errc() && q == last) return Value(i);
        }
        return Value(parseNumber(std::string_view(first, static_cast<std::size_t>(last - first))));
    }
};

// Appends to one string during the whole walk. The budget and the open path belong to a single
// document, so toJson makes a new writer for each call.
class Writer {
public:
    std::string out;

    void write(const Value& v, int depth) {
        // Counts each value handed to write(), containers included. The check for 0 keeps the
        // unsigned counter from wrapping; once it is spent, every further value is written as null
        // and nothing more is descended into, while commas and brackets still balance.
        if (budget_ > 0) --budget_;
        if (depth > kMaxWriteDepth || budget_ == 0) {
            out += "null";
            return;
        }
        switch (v.kind()) {
            case Value::Kind::Undefined:
            case Value::Kind::Null: out += "null"; return;
            case Value::Kind::Bool: out += v.asBool() ? "true" : "false"; return;
            case Value::Kind::Int: out += std::to_string(v.asInt()); return;
            case Value::Kind::Double: {
                double d = v.asDouble();
                if (std::isfinite(d)) out += formatNumber(d);
                else out += '"' + formatNumber(d) + '"';
                return;
            }
            case Value::Kind::String: appendJsonString(out, v.asString()); return;
            case Value::Kind::Bytes: {
                out += '[';
                bool first = true;
                for (std::uint8_t b : *v.bytesData()) {
                    if (!first) out += ',';
                    first = false;
                    out += std::to_string(b);
                }
                out += ']';
                return;
            }
            case Value::Kind::Array: {
                const ArrayData* a = v.arrayData();
                if (!enter(a)) return;
                // Only a list without named members can be a JSON array. One holding 5 and 6 with
                // a member x of 7 becomes {"0":5,"1":6,"x":7}, which reads back as an object.
                if (a->assoc.empty()) {
                    out += '[';
                    for (std::size_t i = 0; i < a->dense.size(); ++i) {
                        if (i) out += ',';
                        write(a->dense[i], depth + 1);
                    }
                    out += ']';
                } else {
                    out += '{';
                    bool first = true;
                    for (std::size_t i = 0; i < a->dense.size(); ++i) {
                        member(first, std::to_string(i));
                        write(a->dense[i], depth + 1);
                    }
                    for (const auto& [k, x] : a->assoc) {
                        member(first, k);
                        write(x, depth + 1);
                    }
                    out += '}';
                }
                leave(a);
                return;
            }
            case Value::Kind::Object: {
                const ObjectData* o = v.objectData();
                if (!enter(o)) return;
                out += '{';
                bool first = true;
                for (const auto& [k, x] : o->members) {
                    member(first, k);
                    write(x, depth + 1);
                }
                out += '}';
                leave(o);
                return;
            }
            case Value::Kind::Ref: {
                const ValueObject* r = v.ref().get();
                // A display object is written as its class and instance name only, without its
                // fields. As nothing is descended into, it needs no entry in the path.
                if (r->isDisplayObject()) {
                    out += "{\"class\":";
                    appendJsonString(out, r->className());
                    out += ",\"name\":";
                    appendJsonString(out, r->instanceName());
                    out += '}';
                    return;
                }
                if (!enter(r)) return;
                out += '{';
                bool first = true;
                for (const std::string& name : r->fieldNames()) {
                    member(first, name);
                    std::optional<Value> x = r->getField(name);
                    // A listed field that yields no value is still written, as null, so the member
                    // names stay complete.
                    write(x ? *x : Value(), depth + 1);
                }
                out += '}';
                leave(r);
                return;
            }
        }
    }

private:
    // The containers between the root and the current value, not all those seen: a list that
    // contains itself gets null at the inner place, while one shared by two siblings is written
    // out twice.
    std::unordered_set<const void*> path_;
    // A structure that shares its parts many times over is cut short after this many values.
    std::size_t budget_ = std::size_t{1} << 22;

    // On false the null is already written and the caller must return without leave(), which would
    // remove the entry of the outer visit still in progress.
    bool enter(const void* p) {
        if (!path_.insert(p).second) {
            out += "null";
            return false;
        }
        return true;
    }
    void leave(const void* p) { path_.erase(p); }

    // Writes the comma, name and colon before a value. `first` belongs to the enclosing object,
    // and the caller must write exactly one value afterwards.
    void member(bool& first, std::string_view name) {
        if (!first) out += ',';
        first = false;
        appendJsonString(out, name);
        out += ':';
    }
};

}  // namespace

std::optional<Value> parseJson(std::string_view text, std::string* error) { return Parser(text).run(error); }

std::string toJson(const Value& v) {
    Writer w;
    w.write(v, 0);
    return std::move(w.out);
}

void appendJsonString(std::string& out, std::string_view s) {
    static const char* const hex = "0123456789abcdef";
    out += '"';
    for (char ch : s) {
        // Made unsigned because plain char may be signed: bytes from 0x80 up would then be
        // negative, pass the test below 0x20 and index the digit table out of range.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

}  // namespace gld
