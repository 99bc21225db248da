/*
 * Edits one line of text as a row of code points with a caret, and draws it scrolled inside its
 * box. Typing and keys change chars_ and caret_, then editedByTyping() writes the result back as
 * UTF-8 and announces it; text set from outside comes in the other way, through invalidate().
 * Layout waits for the next render() and leaves the line's texture, the scroll and the caret
 * position for it. The stage's focus object decides who has the focus and calls focusGained() and
 * focusLost(), so code here normally gives it up through the stage.
 */
#include "platform/display/TextInput.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayRenderer.h"
#include "platform/display/Stage.h"
#include "platform/display/TypedText.h"

namespace gld {
namespace {
// The room left of the box's edges, in units, so the caret and the first letter never touch them.
constexpr double kGutter = 2;
}  // namespace

TextInput::TextInput(double width, double height, std::string fontName, double fontSize, std::uint32_t color)
    : TextField(width, height, {}, std::move(fontName), fontSize, color) {
    TextStyle single = style();
    single.wrap = false;
    single.align = TextAlign::Left;
    single.valign = TextVAlign::Top;
    setStyle(single);
    // A field leaving the stage takes its focus with it.
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) {
        if (Stage* s = stage(); s && focused_) s->focus().clear();
    });
}

TextInput::~TextInput() = default;

void TextInput::invalidate() {
    TextField::invalidate();
    // Text set from outside (setText, a script's store) is read again.
    if (text() != charsOf_) {
        charsOf_ = text();
        chars_ = TypedText::codePoints(charsOf_);
        caret_ = std::clamp(caret_, 0, length());
    }
    dirty_ = true;
    changed();
}

// 0 means no limit beyond kMaxTypedChars. Lowering it does not trim text already there; it only
// stops more from being typed.
void TextInput::setMaxChars(int n) { maxChars_ = std::max(n, 0); }

void TextInput::setEditable(bool e) {
    if (e == editable_) return;
    // Set before the focus is dropped, so a focusOut listener that tries to give the focus back is
    // refused by the stage.
    editable_ = e;
    if (!e && focused_) {
        // On a stage, clear() calls back into focusLost(); going straight there would leave the
        // stage still pointing at this field.
        if (Stage* s = stage()) s->focus().clear();
        else focusLost();
    }
}

void TextInput::setCaretIndex(int index) {
    const int c = std::clamp(index, 0, length());
    if (c == caret_) return;
    caret_ = c;
    dirty_ = true;
    restartBlink();
    changed();
}

std::size_t TextInput::room() const {
    const std::size_t cap = maxChars_ > 0 ? static_cast<std::size_t>(maxChars_) : kMaxTypedChars;
    const std::size_t limit = std::min(cap, kMaxTypedChars);
    // With a limit of 10 and 4 characters present, 6 more fit. Text set from outside may exceed
    // the limit, and the test keeps the unsigned subtraction from wrapping.
    return chars_.size() >= limit ? 0 : limit - chars_.size();
}

void TextInput::editedByTyping() {
    // The order matters: charsOf_ must match before setText() triggers invalidate(), and the
    // change event goes last so listeners see the finished text and caret.
    charsOf_ = TypedText::toUtf8(chars_);
    setText(charsOf_);
    restartBlink();
    dispatchEventWith(std::string(CHANGE), true);
}

bool TextInput::typeText(std::string_view utf8) {
    if (!editable_) return false;
    const std::u32string in = TypedText::admitted(utf8, restriction_, room());
    // When nothing is admitted, because of the restriction or a full field, no change event is
    // sent and the unfinished text stays.
    if (in.empty()) return false;
    caret_ = std::clamp(caret_, 0, length());
    chars_.insert(static_cast<std::size_t>(caret_), in);
    caret_ += static_cast<int>(in.size());
    // The typed text takes the place of the input method's unfinished text.
    composition_.clear();
    editedByTyping();
    return true;
}

bool TextInput::editKey(std::string_view key, bool ctrl, std::string_view clipboard) {
    if (!editable_) return false;
    caret_ = std::clamp(caret_, 0, length());
    if (ctrl && (key == "V" || key == "v")) {
        // The key counts as taken even if nothing could be pasted, so it goes no further.
        typeText(clipboard);
        return true;
    }
    if (key == "Backspace" || key == "BackSpace") {
        // At the start of the text there is nothing to erase: the key is still taken, but no
        // change event is sent.
        if (caret_ > 0) {
            chars_.erase(static_cast<std::size_t>(caret_ - 1), 1);
            --caret_;
            editedByTyping();
        }
        return true;
    }
    if (key == "Delete") {
        if (caret_ < length()) {
            chars_.erase(static_cast<std::size_t>(caret_), 1);
            editedByTyping();
        }
        return true;
    }
    // Steps past either end are clamped by setCaretIndex(), so no bounds test is needed here.
    if (key == "Left") setCaretIndex(caret_ - 1);
    else if (key == "Right") setCaretIndex(caret_ + 1);
    else if (key == "Home") setCaretIndex(0);
    else if (key == "End") setCaretIndex(length());
    else return false;
    return true;
}

void TextInput::setComposition(std::string_view utf8) {
    // Shown only, so only what the text layer would draw on one line.
    std::u32string shown;
    for (char32_t c : TypedText::codePoints(utf8))
        if (c != U'\n' && shown.size() < 256) shown.push_back(c);
    std::string next = TypedText::toUtf8(shown);
    if (next == composition_) return;
    composition_ = std::move(next);
    invalidate();
}

void TextInput::focusGained() {
    if (focused_) return;
    focused_ = true;
    restartBlink();
    dispatchEventWith(std::string(FOCUS_IN), true);
}

void TextInput::focusLost() {
    // Losing the focus can be reported by more than one route; the flag lets only the first one
    // send the event.
    if (!focused_) return;
    focused_ = false;
    caretOn_ = false;
    // Unfinished text is dropped, not typed. All state is settled before the event, since a
    // listener may give the focus straight back.
    composition_.clear();
    timers_.cancelAll();
    blink_ = 0;
    invalidate();
    dispatchEventWith(std::string(FOCUS_OUT), true);
}

// Starts the blink over with the caret lit, so it stays visible while typing or moving. The timer
// does not set dirty_, so blinking alone costs no new layout.
void TextInput::restartBlink() {
    if (!focused_) return;
    if (blink_) timers_.cancel(blink_);
    caretOn_ = true;
    changed();
    blink_ = timers_.setInterval(kBlinkMs, [this] {
        caretOn_ = !caretOn_;
        changed();
    });
}

void TextInput::layout() {
    dirty_ = false;
    line_.reset();
    const std::u32string before = chars_.substr(0, static_cast<std::size_t>(std::clamp(caret_, 0, length())));
    const std::u32string after = chars_.substr(before.size());
    const std::string head = TypedText::toUtf8(before);
    // The unfinished text is spliced in at the caret for display only; chars_ does not contain it.
    const std::string line = head + composition_ + TypedText::toUtf8(after);
    lineHeight_ = TextRasterizer::measure(style(), "Xg", 0).height;
    const double headWidth = head.empty() ? 0 : TextRasterizer::measure(style(), head, 0).width;
    const double composedWidth =
        composition_.empty() ? headWidth : TextRasterizer::measure(style(), head + composition_, 0).width;
    compositionStart_ = headWidth;
    compositionEnd_ = composedWidth;
    caretX_ = composedWidth;
    const double lineWidth = line.empty() ? 0 : TextRasterizer::measure(style(), line, 0).width;
    // Keep the caret inside the box: scroll just as far as needed, and no further than the line.
    const double inner = std::max(boxWidth() - 2 * kGutter, 1.0);
    // For a box 100 wide, inner is 96. With a line of 150 and the caret at 120, the scroll goes
    // from 0 to 24, putting the caret at the right edge; Home then brings it back to 0. The clamp
    // comes first so that a line made shorter does not leave empty room on its right.
    scrollX_ = std::clamp(scrollX_, 0.0, std::max(lineWidth - inner, 0.0));
    if (caretX_ - scrollX_ > inner) scrollX_ = caretX_ - inner;
    if (caretX_ < scrollX_) scrollX_ = caretX_;
    // A scrolled line shows no sliver of a letter at the box's left edge: it begins with the first
    // letter that fits whole.
    firstShownX_ = scrollX_;
    // Measures ever longer prefixes, stepping over UTF-8 continuation bytes so no letter is split.
    // With letter edges at 10, 21 and 33 and a scroll of 24, drawing begins at 33. The half unit
    // of tolerance keeps a rounding difference from dropping a whole letter.
    for (std::size_t i = 1; scrollX_ > 0 && i <= line.size(); ++i) {
        if (i < line.size() && (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;  // inside a letter
        const double w = TextRasterizer::measure(style(), line.substr(0, i), 0).width;
        if (w + 0.5 >= scrollX_) {
            firstShownX_ = std::max(w, scrollX_);
            break;
        }
    }
    // The caret and line height are already set, so an empty field can still show its caret.
    if (line.empty() || !(boxHeight() > 0) || !(boxWidth() > 0)) return;
    const float w = static_cast<float>(std::min(std::ceil(lineWidth) + 1, 16384.0));
    Bitmap bitmap = TextRasterizer::render(style(), line, w, static_cast<float>(boxHeight()));
    line_ = Texture::fromBitmap(std::move(bitmap));
}

void TextInput::render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) {
    if (dirty_) layout();
    static const DisplayRenderer::CornerColors white{0xffffff, 0xffffff, 0xffffff, 0xffffff};
    const double inner = std::max(boxWidth() - 2 * kGutter, 0.0);
    if (line_ && !line_->isEmpty() && inner > 0) {
        // The part of the line inside the box.
        const double tw = line_->width(), th = std::min(line_->height(), boxHeight());
        // The gap left by the partly hidden letter. With a scroll of 24 and a first shown edge of
        // 33 it is 9: the picture starts 9 further right and is 9 narrower at most, so letters
        // stay in step with the caret.
        const double skip = firstShownX_ - scrollX_;
        const double shown = std::min(inner - skip, tw - firstShownX_);
        if (shown > 0 && th > 0) {
            const double u0 = firstShownX_ / tw, u1 = (firstShownX_ + shown) / tw, v1 = th / line_->height();
            const DisplayRenderer::Corners uv{line_->uvAt(u0, 0), line_->uvAt(u1, 0), line_->uvAt(u0, v1),
                                              line_->uvAt(u1, v1)};
            renderer.addQuad(line_->source(), blend, world, {kGutter + skip, 0, shown, th}, uv, white, alpha);
        }
    }
    const DisplayRenderer::Corners none{};
    const DisplayRenderer::CornerColors ink{style().color, style().color, style().color, style().color};
    // Falls back to 1.2 times the font size when the measured height is 0.
    const double lineH = std::min(lineHeight_ > 0 ? lineHeight_ : style().size * 1.2, boxHeight());
    const double stroke = std::max(1.0, std::round(static_cast<double>(style().size) / 25));
    if (!composition_.empty()) {
        // The input method's unfinished text, underlined.
        const double x0 = std::max(compositionStart_ - scrollX_, 0.0), x1 = std::min(compositionEnd_ - scrollX_, inner);
        if (x1 > x0)
            renderer.addQuad(nullptr, blend, world, {kGutter + x0, std::max(lineH - stroke, 0.0), x1 - x0, stroke},
                             none, ink, alpha);
    }
    if (caretShown()) {
        // The caret is centred on its place; at the far left it spills into the gutter, not out of
        // the box, while its stroke is thin.
        const double x = std::clamp(caretX_ - scrollX_, 0.0, inner);
        renderer.addQuad(nullptr, blend, world, {kGutter + x - stroke / 2, 0, stroke, lineH}, none, ink, alpha);
    }
}

std::vector<std::string> TextInput::fieldNames() const {
    auto names = TextField::fieldNames();
    for (const char* n : {"maxChars", "restrict", "editable", "focused", "caretIndex", "caretShown", "length"})
        names.emplace_back(n);
    return names;
}

std::optional<Value> TextInput::getField(std::string_view name) const {
    if (name == "maxChars") return Value(maxChars_);
    if (name == "restrict") return Value(restriction_.pattern());
    if (name == "editable") return Value(editable_);
    if (name == "focused") return Value(focused_);
    if (name == "caretIndex") return Value(caret_);
    if (name == "caretShown") return Value(caretShown());
    if (name == "length") return Value(length());
    return TextField::getField(name);
}

bool TextInput::setField(std::string_view name, const Value& v) {
    if (name == "restrict") {
        if (!v.isString()) return false;
        setRestrict(v.asString());
        return true;
    }
    if (name == "maxChars" || name == "caretIndex") {
        if (!v.isNumber()) return false;
        const double n = v.toNumber();
        // Clamped before the cast, as a double beyond the range of int would be undefined to
        // convert. NaN and infinity become 0, which for maxChars means no limit of its own.
        const double d = std::isfinite(n) ? std::clamp(n, -1e9, 1e9) : 0.0;
        if (name == "maxChars") setMaxChars(static_cast<int>(d));
        else setCaretIndex(static_cast<int>(d));
        return true;
    }
    if (name == "editable") {
        if (!v.isBool()) return false;
        setEditable(v.toBool());
        return true;
    }
    return TextField::setField(name, v);
}

void TextInput::dispose() {
    // The focus is released first, so focusLost() and its event run while the field is still
    // whole.
    if (focused_) {
        if (Stage* s = stage()) s->focus().clear();
        else focusLost();
    }
    timers_.cancelAll();
    line_.reset();
    dirty_ = true;
    TextField::dispose();
}

}  // namespace gld
