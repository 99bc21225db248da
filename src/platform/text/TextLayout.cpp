/*
 * Splits text into lines that fit a width, asking the caller's measure for the widths. breakLines
 * cuts the text at newlines and gives each paragraph its own ParagraphBreaker, feeding it the
 * pieces between single blanks and then calling finish. The breaker grows one line in current_,
 * pushes it to the shared output when the next piece would not fit, and uses placeAlone for a
 * piece that starts a line. Whole candidate lines are measured instead of adding up word widths,
 * so spacing across words counts.
 */
#include "platform/text/TextLayout.h"

#include "platform/text/Utf8.h"

#include <algorithm>

namespace gld {
namespace {

// Byte offsets of the code point boundaries of `word`, the end included, the start excluded.
std::vector<std::size_t> boundaries(std::string_view word) {
    // For "aé" this gives 1 and 3, so cuts[k - 1] is the byte length of the first k code points.
    std::vector<std::size_t> cuts;
    std::size_t pos = 0;
    while (pos < word.size()) {
        pos += Utf8::sequenceLength(word, pos);
        cuts.push_back(pos);
    }
    return cuts;
}

class ParagraphBreaker {
public:
    ParagraphBreaker(int maxWidth, const TextLayout::Measure& widthOf, std::vector<TextLine>& out)
        : maxWidth_(maxWidth), widthOf_(widthOf), out_(out) {}

    void addWord(std::string_view word) {
        if (!started_) {
            if (wrapped_ && word.empty()) return;  // blanks that ended up at the start of a wrapped line
            placeAlone(word);
            return;
        }
        if (maxWidth_ <= 0) {  // no wrapping: the line is measured once, when it ends
            current_ += ' ';
            current_ += word;
            return;
        }
        std::string candidate = current_;
        candidate += ' ';
        candidate += word;
        const int w = widthOf_(candidate);
        if (w <= maxWidth_) {
            current_ = std::move(candidate);
            width_ = w;
            return;
        }
        // Blanks before the break came in as empty words and counted in the width. An empty word
        // can itself be what overflows; then no new line starts until a real word comes.
        trimTrailingBlanks();
        flush();
        wrapped_ = true;
        if (!word.empty()) placeAlone(word);
    }

    void finish() {
        // False only when a line was wrapped and nothing but blanks followed, which must not add
        // an empty line.
        if (started_ || !wrapped_) flush();
    }

private:
    void placeAlone(std::string_view word) {
        int w = widthOf_(word);
        if (maxWidth_ > 0 && w > maxWidth_) {
            const std::vector<std::size_t> cuts = boundaries(word);
            std::size_t from = 0;  // code points placed so far
            std::size_t fromByte = 0;
            // Stops with one code point left even if that one is too wide. The rest stays open as
            // the current line and can take further words.
            while (w > maxWidth_ && cuts.size() - from > 1) {
                // The longest run of code points from here that fits, at least one. Gallop, then
                // bisect, so that a long word costs a few measures per line, not per code point.
                const auto fits = [&](std::size_t count) {
                    return widthOf_(word.substr(fromByte, cuts[from + count - 1] - fromByte)) <= maxWidth_;
                };
                const std::size_t left = cuts.size() - from;  // code points left; all of them do not fit
                // With 10 code points left and room for 5: 2 and 4 fit and 8 does not, so lo is 4
                // and hi is 8; then 6 fails and 5 fits, leaving lo at 5.
                std::size_t lo = 1;
                std::size_t hi = 2;
                while (hi < left && fits(hi)) {
                    lo = hi;
                    hi = std::min(left, hi * 2);
                }
                if (hi > left) hi = left;
                while (lo + 1 < hi) {
                    const std::size_t mid = lo + (hi - lo) / 2;
                    if (fits(mid)) {
                        lo = mid;
                    } else {
                        hi = mid;
                    }
                }
                const std::size_t endByte = cuts[from + lo - 1];
                current_ = std::string(word.substr(fromByte, endByte - fromByte));
                width_ = widthOf_(current_);
                started_ = true;
                flush();
                wrapped_ = true;
                from += lo;
                fromByte = endByte;
                w = widthOf_(word.substr(fromByte));
            }
            word.remove_prefix(fromByte);
        }
        current_ = std::string(word);
        width_ = word.empty() ? 0 : w;
        started_ = true;
    }

    void trimTrailingBlanks() {
        const std::size_t keep = current_.find_last_not_of(' ');
        const std::size_t size = keep == std::string::npos ? 0 : keep + 1;
        if (size == current_.size()) return;
        current_.resize(size);
        width_ = widthOf_(current_);
    }

    void flush() {
        if (maxWidth_ <= 0) width_ = current_.empty() ? 0 : widthOf_(current_);
        out_.push_back(TextLine{std::move(current_), width_});
        current_.clear();
        width_ = 0;
        started_ = false;
    }

    int maxWidth_;
    const TextLayout::Measure& widthOf_;
    std::vector<TextLine>& out_;
    std::string current_;
    int width_ = 0;
    // Tells an open line whose text is still empty from no line at all.
    bool started_ = false;
    bool wrapped_ = false;
};

}  // namespace

std::vector<TextLine> TextLayout::breakLines(std::string_view text, int maxWidth, const Measure& widthOf) {
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        ParagraphBreaker breaker(maxWidth, widthOf, lines);
        std::size_t ws = 0;
        while (true) {
            const std::size_t sp = para.find(' ', ws);
            breaker.addWord(para.substr(ws, sp == std::string_view::npos ? std::string_view::npos : sp - ws));
            if (sp == std::string_view::npos) break;
            ws = sp + 1;
        }
        breaker.finish();
        // A text that ends in a newline gets one more, empty line: "a\n" gives "a" and "".
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace gld
