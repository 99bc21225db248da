/*
 * Turns the text of a script into a list of commands, or into one error, without running anything.
 * The parse loop cuts the text into lines, drops blanks and comments and gives the rest to a fresh
 * LineParser, which reads the command word and then its operands from left to right with a cursor.
 * Expressions are read by mutual recursion between value, expression and args. A mismatch throws a
 * SyntaxError, which the loop pairs with the line number and returns in place of the commands read
 * so far.
 */
#include "platform/script/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "platform/script/ScriptExpression.h"
#include "platform/script/ScriptUtf8.h"
#include "platform/values/Json.h"

namespace gld {
namespace {

// Bounds the recursion value, expression, args, so that a long run of nested calls ends in a
// syntax error and not in a stack overflow.
constexpr int kMaxNesting = 32;
// Small enough that framesForMs can multiply by 60 in 64-bit integers: 1e12 x 60 is 6e13.
constexpr double kMaxDurationMs = 1e12;
constexpr double kMaxFrames = 1e12;
constexpr double kMaxCoordinate = 1e6;
constexpr int kMaxWindowSide = 65535;

// Carries no line number, because LineParser sees a single line; parse adds it on catching.
struct SyntaxError {
    std::string wanted;
    std::string found;
};

std::string jsonQuoted(std::string_view s) {
    std::string out;
    appendJsonString(out, s);
    return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A whole JSON number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    if (i >= t.size()) return false;
    // A leading zero stands alone: "0.5" goes on to the fraction, while for "012" i stops at 1 and
    // the length test at the end fails.
    if (t[i] == '0') {
        ++i;
    } else if (isDigit(t[i])) {
        while (i < t.size() && isDigit(t[i])) ++i;
    } else {
        return false;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (i >= t.size() || !isDigit(t[i])) return false;
        while (i < t.size() && isDigit(t[i])) ++i;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (i >= t.size() || !isDigit(t[i])) return false;
        while (i < t.size() && isDigit(t[i])) ++i;
    }
    return i == t.size();
}

// Strings, lists and records are missing here because value() recognises them by their first
// character.
bool isJsonScalar(std::string_view t) { return t == "true" || t == "false" || t == "null" || isJsonNumber(t); }

// The line without its comment: a '#' after a blank, outside a string.
std::string_view stripComment(std::string_view line) {
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            // Steps over the escaped character, so the quote in \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '#' && i > 0 && isBlank(line[i - 1])) {
            // Without a blank before it the '#' is kept as text, so "a#b" stays whole.
            return line.substr(0, i);
        }
    }
    // Runs before the command word is known, so an unpaired quote is an error for `type` lines
    // too.
    if (inString) throw SyntaxError{"a closing '\"'", "a string that runs to the end of the line"};
    return line;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Recursive-descent reader for one trimmed line without its comment. It holds a view, so the
// script text must outlive it; the commands it returns own copies. Methods start at p_ and leave
// it just after what they consumed.
class LineParser {
public:
    explicit LineParser(std::string_view s) : s_(s) {}

    // Each branch reads its operands and leaves p_ behind them; the check after the chain then
    // rejects leftovers, so a branch need not test for surplus words itself.
    ScriptCommand command() {
        ScriptCommand c;
        c.source = std::string(s_);
        const std::string word(token());
        p_ += word.size();
        skipBlanks();
        using K = ScriptCommand::Kind;
        if (word == "wait") {
            c.kind = K::Wait;
            const double ms = number("a time in ms (a number from 0)", 0, kMaxDurationMs);
            c.numbers = {ms};
            c.frames = ScriptParser::framesForMs(ms);
        } else if (word == "frames") {
            c.kind = K::Frames;
            const double n = number("a number of frames (a whole number from 0)", 0, kMaxFrames, true);
            c.numbers = {n};
            c.frames = static_cast<std::int64_t>(n);
        } else if (word == "tap") {
            c.kind = K::Tap;
            c.name = wordOrString("a button name");
        } else if (word == "tap-at") {
            c.kind = K::TapAt;
            // The calls move the cursor, so their order matters; a braced list evaluates its
            // elements from left to right, which a plain argument list does not promise.
            c.numbers = {coordinate("x"), coordinate("y")};
        } else if (word == "drag") {
            c.kind = K::Drag;
            c.numbers = {coordinate("x1"), coordinate("y1"), coordinate("x2"), coordinate("y2")};
            // Used when no duration is written: 250 ms comes to 15 frames.
            double ms = 250;
            if (!atEnd()) ms = number("a duration in ms (a number from 0)", 0, kMaxDurationMs);
            c.numbers.push_back(ms);
            // A duration of 0 gives 0 frames, so it is raised to 1 here.
            c.frames = std::max<std::int64_t>(1, ScriptParser::framesForMs(ms));
        } else if (word == "wheel") {
            c.kind = K::Wheel;
            c.numbers = {number("a wheel delta (a number)", -kMaxCoordinate, kMaxCoordinate)};
            // The point is optional but not by halves: once anything follows the delta, both x and
            // y are required.
            if (!atEnd()) {
                c.numbers.push_back(coordinate("x"));
                c.numbers.push_back(coordinate("y"));
            }
        } else if (word == "touch-down" || word == "touch-move" || word == "touch-up") {
            c.kind = word == "touch-down" ? K::TouchDown : word == "touch-move" ? K::TouchMove : K::TouchUp;
            c.numbers = {coordinate("x"), coordinate("y")};
        } else if (word == "type") {
            c.kind = K::Type;
            c.characters = typedText();
            // typedText has taken the rest of the line, so there is nothing left for the check at
            // the end.
            return c;
        } else if (word == "key") {
            c.kind = K::Key;
            c.name = wordOrString("a key name");
        } else if (word == "app") {
            const std::string what(token());
            p_ += what.size();
            skipBlanks();
            if (what == "focus-lost") {
                c.kind = K::AppFocusLost;
            } else if (what == "focus-gained") {
                c.kind = K::AppFocusGained;
            } else if (what == "resize") {
                c.kind = K::AppResize;
                c.numbers = {number("a width in pixels (a whole number from 1)", 1, kMaxWindowSide, true),
                             number("a height in pixels (a whole number from 1)", 1, kMaxWindowSide, true)};
            } else {
                throw SyntaxError{"focus-lost, focus-gained or resize W H after app", found(what)};
            }
        } else if (word == "expect-screen") {
            c.kind = K::ExpectScreen;
            c.name = wordOrString("a screen class name");
        } else if (word == "expect") {
            c.kind = K::Expect;
            // The expression stops at the first character that cannot continue it, so blanks
            // around the operator are optional: `a.b>=3` reads as a.b, >= and 3.
            c.subject = expressionOperand();
            skipBlanks();
            c.op = comparisonOp();
            skipBlanks();
            c.value = value(false);
            // Checked at parse time for literals alone; what a word or an expression yields is not
            // known until the script runs.
            if (c.value.kind == ScriptOperand::Kind::Literal && !ScriptComparison::applies(c.op, c.value.literal)) {
                throw SyntaxError{"a comparison that applies to " + c.value.text,
                                  std::string(ScriptComparison::text(c.op))};
            }
        } else if (word == "set") {
            c.kind = K::Set;
            c.subject = expressionOperand();
            const ScriptExpression& path = *c.subject.expression;
            // The last step decides, or the root if there are no steps: `f()` and `a.b()` are
            // refused, while `f().x` can be set.
            const bool endsInCall =
                path.steps.empty() ? path.rootCall : path.steps.back().kind == ScriptExpression::Step::Kind::Call;
            if (endsInCall) throw SyntaxError{"a field or list entry to set", jsonQuoted(path.text)};
            requireBlank("a value to set");
            c.value = value(false);
        } else if (word == "call" || word == "dump") {
            c.kind = word == "call" ? K::Call : K::Dump;
            c.subject = expressionOperand();
        } else if (word == "shot") {
            c.kind = K::Shot;
            c.name = wordOrString("a file name ending in .png");
            // Compares a lower-cased copy of the last four characters, so "A.PNG" passes and the
            // stored name keeps its case. A bare ".png" has no stem and is refused below.
            std::string tail = c.name.size() >= 4 ? c.name.substr(c.name.size() - 4) : std::string();
            for (char& ch : tail) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
            if (tail != ".png" || c.name.size() == 4)
                throw SyntaxError{"a file name ending in .png", jsonQuoted(c.name)};
        } else if (word == "events") {
            c.kind = K::Events;
            c.name = wordOrString("an event name");
        } else if (word == "allow-errors") {
            c.kind = K::AllowErrors;
        } else if (word == "quit") {
            c.kind = K::Quit;
        } else {
            throw SyntaxError{
                "a command (wait, frames, tap, tap-at, drag, wheel, touch-down, touch-move, touch-up, type, key, app, "
                "expect-screen, expect, set, call, dump, shot, events, allow-errors, quit)",
                jsonQuoted(word)};
        }
        skipBlanks();
        // Also catches text stuck to an operand, such as the b in `tap "a"b`.
        if (!atEnd()) throw SyntaxError{"the end of the line", jsonQuoted(s_.substr(p_))};
        return c;
    }

private:
    std::string_view s_;
    std::size_t p_ = 0;
    // Argument lists open at the cursor; args() raises it on entry and lowers it on both normal
    // exits.
    int depth_ = 0;

    bool atEnd() const { return p_ >= s_.size(); }
    // The '\0' at the end matches none of the characters the callers look for, so they can test
    // peek() without a bounds check.
    char peek() const { return atEnd() ? '\0' : s_[p_]; }
    void skipBlanks() {
        while (!atEnd() && isBlank(s_[p_])) ++p_;
    }
    // The text from here to the next blank.
    std::string_view token() const {
        std::size_t e = p_;
        while (e < s_.size() && !isBlank(s_[e])) ++e;
        // Does not move the cursor; callers advance by the token's size once they accept it.
        return s_.substr(p_, e - p_);
    }
    std::string found(std::string_view tok) const { return tok.empty() ? "the end of the line" : jsonQuoted(tok); }
    std::string foundHere() const { return found(token()); }

    void requireBlank(const std::string& wanted) {
        // Two separate demands: the previous operand must have ended at a blank, and something
        // must follow. `set a-5` fails the first, `set a` the second.
        if (!atEnd() && !isBlank(peek())) throw SyntaxError{wanted, foundHere()};
        skipBlanks();
        if (atEnd()) throw SyntaxError{wanted, "the end of the line"};
    }

    double number(const std::string& wanted, double lo, double hi, bool whole = false) {
        const std::string_view tok = token();
        // Tested first so that parseJson sees nothing but a number; words such as null stop here.
        if (!isJsonNumber(tok)) throw SyntaxError{wanted, found(tok)};
        std::optional<Value> v = parseJson(tok);
        const double d = v ? v->asDouble() : NAN;
        // Written as a negated range so that NAN, used when there is no parsed value, fails as
        // well. With `whole`, 2.0 and 1e3 pass and 2.5 does not.
        if (!(d >= lo && d <= hi) || (whole && d != std::trunc(d))) {
            throw SyntaxError{wanted + " up to " + Value(hi).toString(), found(tok)};
        }
        p_ += tok.size();
        skipBlanks();
        return d;
    }

    double coordinate(const char* what) {
        return number(std::string("a number ") + what, -kMaxCoordinate, kMaxCoordinate);
    }

    // The text from here to the closing quote, decoded.
    std::string jsonString() {
        // Expects the cursor on the opening quote and keeps it in the slice, since parseJson needs
        // both quotes.
        const std::size_t start = p_;
        ++p_;
        while (!atEnd() && peek() != '"') {
            // A backslash takes the next character with it. One at the very end pushes p_ past the
            // size, which atEnd() still reports as the end.
            if (peek() == '\\') ++p_;
            ++p_;
        }
        if (atEnd()) throw SyntaxError{"a closing '\"'", "the end of the line"};
        ++p_;
        std::string err;
        std::optional<Value> v = parseJson(s_.substr(start, p_ - start), &err);
        if (!v || !v->isString())
            throw SyntaxError{"a JSON string", jsonQuoted(s_.substr(start, p_ - start)) + " (" + err + ")"};
        return v->asString();
    }

    // Finds the end of the list or record by counting brackets outside strings, then lets
    // parseJson judge the slice. Both kinds share one counter, so a mismatch such as "[1}" is left
    // for parseJson to reject.
    Value jsonComposite() {
        const std::size_t start = p_;
        int depth = 0;
        bool inString = false;
        for (; !atEnd(); ++p_) {
            const char c = peek();
            if (inString) {
                if (c == '\\') ++p_;
                else if (c == '"') inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}') {
                if (--depth == 0) {
                    // The break skips the loop's own increment, so the closing bracket is stepped
                    // over here.
                    ++p_;
                    break;
                }
            }
        }
        const std::string_view text = s_.substr(start, p_ - start);
        std::string err;
        std::optional<Value> v = depth == 0 ? parseJson(text, &err) : std::nullopt;
        if (depth != 0) err = "unclosed bracket";
        if (!v) throw SyntaxError{"a JSON list or record", jsonQuoted(text) + " (" + err + ")"};
        return *v;
    }

    std::string wordOrString(const std::string& wanted) {
        std::string out;
        if (peek() == '"') {
            out = jsonString();
            if (out.empty()) throw SyntaxError{wanted, "an empty string"};
        } else {
            const std::string_view tok = token();
            // A quote or '#' inside a bare word is refused; such names have to be written as a
            // JSON string.
            if (tok.find_first_of("\"#") != std::string_view::npos) throw SyntaxError{wanted, found(tok)};
            out = std::string(tok);
            p_ += tok.size();
        }
        if (out.empty()) throw SyntaxError{wanted, "the end of the line"};
        return out;
    }

    // The text is decoded only if one JSON string fills the rest of the line: `type "hi"` types
    // hi, but `type "hi" you` keeps its quotes. Outer blanks were trimmed earlier, so typing them
    // takes quotes.
    std::vector<std::string> typedText() {
        std::string_view rest = s_.substr(p_);
        if (rest.empty()) throw SyntaxError{"a text to type", "the end of the line"};
        std::string text(rest);
        if (peek() == '"') {
            const std::size_t save = p_;
            try {
                std::string decoded = jsonString();
                skipBlanks();
                if (atEnd()) text = std::move(decoded);
            } catch (const SyntaxError&) {
                // Not one JSON string: the rest of the line as it stands.
            }
            p_ = save;
        }
        p_ = s_.size();
        bool valid = true;
        // The line itself was validated in parse; this also covers text that was decoded from
        // escapes.
        std::vector<std::string> chars = ScriptUtf8::split(text, &valid);
        if (!valid) throw SyntaxError{"UTF-8 text to type", "bytes that are not UTF-8"};
        return chars;
    }

    ScriptComparison::Op comparisonOp() {
        // Takes the longest run of operator characters, so "<=" is not read as "<" followed by a
        // stray "=".
        std::size_t e = p_;
        while (e < s_.size() && std::string_view("=!<>~").find(s_[e]) != std::string_view::npos) ++e;
        const std::string_view t = s_.substr(p_, e - p_);
        std::optional<ScriptComparison::Op> op = ScriptComparison::parseOp(t);
        if (!op) throw SyntaxError{"a comparison (== != < <= > >= ~=)", found(t.empty() ? token() : t)};
        p_ = e;
        return *op;
    }

    std::string name() {
        const std::size_t start = p_;
        if (!isNameStart(peek())) throw SyntaxError{"a name", foundHere()};
        while (!atEnd() && isNameChar(peek())) ++p_;
        return std::string(s_.substr(start, p_ - start));
    }

    std::vector<ScriptOperand> args() {
        if (++depth_ > kMaxNesting)
            throw SyntaxError{"calls nested at most " + std::to_string(kMaxNesting) + " deep", "more"};
        ++p_;  // '('
        std::vector<ScriptOperand> out;
        skipBlanks();
        // An empty list is accepted only right after the bracket; after a comma value() needs a
        // value, so `f(1,)` is an error.
        if (peek() == ')') {
            ++p_;
            --depth_;
            return out;
        }
        for (;;) {
            skipBlanks();
            out.push_back(value(true));
            skipBlanks();
            if (peek() == ',') {
                ++p_;
                continue;
            }
            if (peek() == ')') {
                ++p_;
                break;
            }
            throw SyntaxError{"',' or ')'", foundHere()};
        }
        --depth_;
        return out;
    }

    ScriptExpression expression() {
        const std::size_t start = p_;
        ScriptExpression e;
        e.root = name();
        if (peek() == '(') {
            e.rootCall = true;
            e.rootArgs = args();
        }
        for (;;) {
            using Step = ScriptExpression::Step;
            // The dot is taken only if a name follows. In `a.5` the expression ends at a, and the
            // caller decides what the rest means.
            if (peek() == '.' && p_ + 1 < s_.size() && isNameStart(s_[p_ + 1])) {
                ++p_;
                Step step;
                step.name = name();
                if (peek() == '(') {
                    step.kind = Step::Kind::Call;
                    step.args = args();
                }
                e.steps.push_back(std::move(step));
            } else if (peek() == '[') {
                ++p_;
                skipBlanks();
                std::size_t b = p_;
                // Digits are counted from b, after any minus, so "[-]" is refused; from_chars
                // starts at p_ and so includes the sign. Its error code catches an index too large
                // for 64 bits.
                if (peek() == '-') ++b;
                std::size_t q = b;
                while (q < s_.size() && isDigit(s_[q])) ++q;
                std::int64_t index = 0;
                auto [ptr, ec] = std::from_chars(s_.data() + p_, s_.data() + q, index);
                if (q == b || ec != std::errc() || ptr != s_.data() + q)
                    throw SyntaxError{"a list index (a whole number)", foundHere()};
                p_ = q;
                skipBlanks();
                if (peek() != ']') throw SyntaxError{"']'", foundHere()};
                ++p_;
                Step step;
                step.kind = Step::Kind::Index;
                step.index = index;
                e.steps.push_back(std::move(step));
            } else {
                break;
            }
        }
        e.text = std::string(s_.substr(start, p_ - start));
        return e;
    }

    ScriptOperand expressionOperand() {
        if (!isNameStart(peek())) throw SyntaxError{"an expression", foundHere()};
        ScriptOperand o;
        o.kind = ScriptOperand::Kind::Expression;
        auto e = std::make_shared<ScriptExpression>(expression());
        // Copied before the next line moves the pointer away.
        o.text = e->text;
        o.expression = std::move(e);
        return o;
    }

    bool atTerminator(bool inArgs) const {
        return atEnd() || isBlank(peek()) || (inArgs && (peek() == ',' || peek() == ')'));
    }

    // A literal, an expression or a bare word, up to a blank (and in arguments up to ',' or ')').
    ScriptOperand value(bool inArgs) {
        ScriptOperand o;
        const std::size_t start = p_;
        if (peek() == '"') {
            o.literal = Value(jsonString());
        } else if (peek() == '[' || peek() == '{') {
            o.literal = jsonComposite();
        } else {
            std::size_t end = p_;
            while (end < s_.size() && !isBlank(s_[end]) && !(inArgs && (s_[end] == ',' || s_[end] == ')'))) ++end;
            // Cut off before expression() moves the cursor, because the bare-word case below needs
            // the whole token. For `f(1, 2)` outside arguments it is just "f(1,", which does no
            // harm: the expression finds its own end.
            const std::string_view tok = s_.substr(p_, end - p_);
            if (tok.empty()) throw SyntaxError{"a value", foundHere()};
            // Comes before the name test so that true, false and null become literals and not
            // words.
            if (isJsonScalar(tok)) {
                o.literal = *parseJson(tok);
                p_ = end;
            } else if (isNameStart(peek())) {
                auto e = std::make_shared<ScriptExpression>(expression());
                if (atTerminator(inArgs)) {
                    // A dotted name stays undecided as a Word, with its spelling kept as the
                    // literal; a call or an index makes it an Expression for certain.
                    o.kind = e->isPlainName() ? ScriptOperand::Kind::Word : ScriptOperand::Kind::Expression;
                    o.literal = Value(e->text);
                    o.expression = std::move(e);
                } else if (e->isPlainName() && tok.find_first_of("\"#") == std::string_view::npos) {
                    // The expression stopped at the '-' after Town, so the token is taken whole as
                    // a string.
                    o.literal = Value(std::string(tok));  // a bare word such as Town-Menu
                    p_ = end;
                } else {
                    throw SyntaxError{"the end of the value " + jsonQuoted(e->text), foundHere()};
                }
            } else {
                if (tok.find_first_of("\"#") != std::string_view::npos) throw SyntaxError{"a value", found(tok)};
                // Neither a scalar nor the start of a name, as in "12px": the token is a string.
                o.literal = Value(std::string(tok));
                p_ = end;
            }
        }
        o.text = std::string(s_.substr(start, p_ - start));
        return o;
    }
};

}  // namespace

std::int64_t ScriptParser::framesForMs(double ms) {
    // The negated test sends NaN to 0 along with zero and negative times.
    if (!(ms > 0)) return 0;
    if (ms > kMaxDurationMs) ms = kMaxDurationMs;
    if (ms == std::trunc(ms)) {
        const auto whole = static_cast<std::int64_t>(ms);
        // Adding 999 rounds up in exact integer arithmetic: 17 ms gives (1020 + 999) / 1000 = 2
        // frames, and 100 ms gives 6999 / 1000 = 6.
        return (whole * 60 + 999) / 1000;
    }
    return static_cast<std::int64_t>(std::ceil(ms * 60.0 / 1000.0));
}

ScriptParser::Result ScriptParser::parse(std::string_view text) {
    Result result;
    // Skips a UTF-8 byte order mark, which would otherwise become part of the first command word.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNo = 0;
    std::size_t pos = 0;
    // With <= an empty script still makes one pass over an empty line. The last line sets pos to
    // size + 1, which ends the loop.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        // Position and line number move on before the try block, so the `continue` for blank lines
        // cannot stall the loop or upset the count.
        pos = nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        try {
            // Covers comment lines too, as it comes before they are skipped.
            if (!ScriptUtf8::isValid(line)) throw SyntaxError{"UTF-8 text", "bytes that are not UTF-8"};
            std::string_view body = trim(line);
            if (body.empty() || body.front() == '#') continue;
            body = trim(stripComment(body));
            ScriptCommand c = LineParser(body).command();
            c.line = lineNo;
            result.commands.push_back(std::move(c));
        } catch (const SyntaxError& e) {
            result.error = Error{lineNo, e.wanted, e.found};
            // A failed parse hands back no commands, so a caller cannot run the first half of a
            // broken script.
            result.commands.clear();
            return result;
        }
    }
    return result;
}

}  // namespace gld
