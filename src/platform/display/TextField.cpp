/*
 * Keeps a text, a style and a box, and makes their pixels only when someone asks for them. Setters
 * call invalidate(), which marks the texture stale; texture() and renderedFontSize() redraw when
 * it is, and render() draws what texture() returns. Several changes between two frames therefore
 * cost one redraw. invalidate() is virtual, so a subclass hears of each such change as well.
 */
#include "platform/display/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayRenderer.h"

namespace gld {
namespace {
// NaN, infinite and negative sizes become 0, which redraw() treats as nothing to draw; the upper
// limit bounds the bitmap.
double boxSize(double v) { return v > 0 && std::isfinite(v) ? std::min(v, 8192.0) : 0.0; }
std::uint32_t rgbOf(double v) {
    // The negated test also catches NaN. Both ends are handled before the cast because converting
    // an out-of-range double to an integer is undefined.
    if (!(v >= 0)) return 0;
    if (v >= 16777215.0) return 0xffffff;
    return static_cast<std::uint32_t>(v);
}
}  // namespace

TextField::TextField(double width, double height, std::string text, std::string fontName, double fontSize,
                     std::uint32_t color, bool bold)
    : boxW_(boxSize(width)), boxH_(boxSize(height)), text_(std::move(text)) {
    style_.face = std::move(fontName);
    // A size that is not finite falls back to 12 here, whereas setFontSize() and setStyle() turn
    // it into 0.
    style_.size = static_cast<float>(std::clamp(std::isfinite(fontSize) ? fontSize : 12.0, 0.0, 2048.0));
    style_.color = color & 0xffffffu;
    style_.bold = bold;
}

void TextField::setText(std::string text) {
    // Setting the same text every frame keeps the finished pixels.
    if (text == text_) return;
    text_ = std::move(text);
    invalidate();
}

void TextField::setFontName(std::string face) {
    if (face == style_.face) return;
    style_.face = std::move(face);
    invalidate();
}

void TextField::setFontSize(double size) {
    // Narrowed to float before comparing, since the stored size is a float: 12.1 as a double would
    // never equal it and would force a redraw each time.
    const float s = static_cast<float>(std::clamp(std::isfinite(size) ? size : 0.0, 0.0, 2048.0));
    if (s == style_.size) return;
    style_.size = s;
    invalidate();
}

void TextField::setColor(std::uint32_t rgb) {
    rgb &= 0xffffffu;
    if (rgb == style_.color) return;
    style_.color = rgb;
    invalidate();
}

void TextField::setHAlign(TextAlign a) {
    if (a == style_.align) return;
    style_.align = a;
    invalidate();
}

void TextField::setVAlign(TextVAlign a) {
    if (a == style_.valign) return;
    style_.valign = a;
    invalidate();
}

void TextField::setBold(bool b) {
    if (b == style_.bold) return;
    style_.bold = b;
    invalidate();
}

void TextField::setAutoScale(bool a) {
    if (a == autoScale_) return;
    autoScale_ = a;
    invalidate();
}

void TextField::setStyle(const TextStyle& style) {
    // The new style is held to the same ranges as the single setters, but it is not compared with
    // the old one, so each call costs a redraw.
    TextStyle s = style;
    s.size = static_cast<float>(std::clamp(std::isfinite(s.size) ? static_cast<double>(s.size) : 0.0, 0.0, 2048.0));
    s.color &= 0xffffffu;
    style_ = std::move(s);
    invalidate();
}

void TextField::setWidth(double w) {
    const double v = boxSize(w);
    if (v == boxW_) return;
    boxW_ = v;
    invalidate();
}

void TextField::setHeight(double h) {
    const double v = boxSize(h);
    if (v == boxH_) return;
    boxH_ = v;
    invalidate();
}

double TextField::fittingSize() const {
    const double full = style_.size;
    if (!autoScale_ || text_.empty() || full <= 1) return full;
    auto fits = [&](double size) {
        TextStyle s = style_;
        s.size = static_cast<float>(size);
        const TextMetrics m = TextRasterizer::measure(s, text_, static_cast<float>(boxW_));
        return m.width <= boxW_ && m.height <= boxH_;
    };
    if (fits(full)) return full;
    // The largest whole size that fits, found by halving (at least 1).
    int lo = 1, hi = static_cast<int>(full);
    // The middle is rounded up, or lo = mid would loop forever once hi is lo + 1. With a full size
    // of 20 and 13 the largest that fits, it tries 11 (fits), 16 (no), 13 (fits) and 14 (no), and
    // ends at 13. Size 1 is returned even if it does not fit either.
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (fits(mid)) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

void TextField::redraw() {
    dirty_ = false;
    texture_.reset();
    // Worked out before the early return, so renderedFontSize() has an answer for an empty text or
    // box too.
    renderedSize_ = fittingSize();
    if (text_.empty() || !(boxW_ > 0) || !(boxH_ > 0)) return;
    TextStyle s = style_;
    s.size = static_cast<float>(renderedSize_);
    Bitmap bitmap = TextRasterizer::render(s, text_, static_cast<float>(boxW_), static_cast<float>(boxH_));
    texture_ = Texture::fromBitmap(std::move(bitmap));
}

double TextField::renderedFontSize() {
    if (dirty_) redraw();
    return renderedSize_;
}

// The reference is to the member, which the next redraw replaces; a caller that needs these pixels
// for longer must copy the pointer.
const std::shared_ptr<Texture>& TextField::texture() {
    if (dirty_) redraw();
    return texture_;
}

Rectangle TextField::getBounds(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return {0, 0, boxW_, boxH_};
    const Matrix m = getTransformationMatrix(targetSpace);
    // All four corners are needed, as a rotation can make any of them the outermost.
    const Point corners[4] = {m.transformPoint(0, 0), m.transformPoint(boxW_, 0), m.transformPoint(0, boxH_),
                              m.transformPoint(boxW_, boxH_)};
    return Rectangle::enclosing(corners);
}

void TextField::render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) {
    const auto& tex = texture();
    if (!tex || tex->isEmpty()) return;
    // The picture is drawn at its own pixel size from the box's corner.
    static const DisplayRenderer::CornerColors white{0xffffff, 0xffffff, 0xffffff, 0xffffff};
    const DisplayRenderer::Corners uv{tex->uvAt(0, 0), tex->uvAt(1, 0), tex->uvAt(0, 1), tex->uvAt(1, 1)};
    renderer.addQuad(tex->source(), blend, world, {0, 0, tex->width(), tex->height()}, uv, white, alpha);
}

bool TextField::setProperty(std::string_view name, double value) {
    if (name == "fontSize") {
        setFontSize(value);
        return true;
    }
    if (name == "color") {
        setColor(rgbOf(value));
        return true;
    }
    return DisplayObject::setProperty(name, value);
}

std::optional<double> TextField::getProperty(std::string_view name) const {
    if (name == "fontSize") return static_cast<double>(style_.size);
    if (name == "color") return static_cast<double>(style_.color);
    return DisplayObject::getProperty(name);
}

std::vector<std::string> TextField::propertyNames() const {
    auto names = DisplayObject::propertyNames();
    names.emplace_back("fontSize");
    names.emplace_back("color");
    return names;
}

std::vector<std::string> TextField::fieldNames() const {
    auto names = DisplayObject::fieldNames();
    names.emplace_back("text");
    return names;
}

std::optional<Value> TextField::getField(std::string_view name) const {
    if (name == "text") return Value(text_);
    return DisplayObject::getField(name);
}

bool TextField::setField(std::string_view name, const Value& v) {
    if (name == "text") {
        // A value of another type is refused and the text stays as it was.
        if (!v.isString()) return false;
        setText(v.asString());
        return true;
    }
    return DisplayObject::setField(name, v);
}

void TextField::dispose() {
    texture_.reset();
    // The text and style are still held, so asking for the texture afterwards would make it anew
    // rather than return a stale null.
    dirty_ = true;
    DisplayObject::dispose();
}

}  // namespace gld
