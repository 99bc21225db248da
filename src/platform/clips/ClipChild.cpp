/*
 * Reads and changes what one named child of a clip instance shows, through a weakly held
 * ClipState. Methods that need the instance lock it first, and the returned pointer keeps it alive
 * until they finish; when the lock fails they return defaults or do nothing. Getters look up
 * stored state with stateOf(), where null means nothing has been set yet, while setters write
 * through edit(). Both use the node's path as the key, so two handles with the same path on one
 * instance see each other's changes. Setters reject or limit bad values before storing them.
 */
#include "platform/clips/ClipChild.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Trace.h"
#include "platform/clips/ClipRenderer.h"
#include "platform/clips/ClipState.h"

namespace gld {
namespace {

std::string quoted(const ClipState& s, const ClipNode& n) {
    return "child '" + n.path + "' of clip '" + s.document().name() + "'";
}

}  // namespace

ClipChild::ClipChild(std::weak_ptr<ClipState> state, ClipNode node)
    : state_(std::move(state)), node_(std::move(node)) {}

std::shared_ptr<ClipState> ClipChild::lock() const {
    // A default-constructed handle, or one from a failed child() lookup, has no node and counts as
    // gone even if a state were attached.
    if (!node_) return nullptr;
    return state_.lock();
}

bool ClipChild::valid() const { return lock() != nullptr; }

std::string ClipChild::name() const {
    // From the path, not the element: the element goes with the clip, the handle may outlive both.
    const std::size_t slash = node_.path.rfind('/');
    return slash == std::string::npos ? node_.path : node_.path.substr(slash + 1);
}

int ClipChild::totalFrames() const {
    const auto st = lock();
    return st ? st->timelineOf(node_).totalFrames() : 1;
}

int ClipChild::currentFrame() const {
    const auto st = lock();
    if (!st) return 1;
    const ClipChildState* s = st->stateOf(node_.path);
    // State is shared by path, so the stored frame may exceed this element's own timeline: a
    // stored 5 reads as 3 when the timeline has three frames.
    return s ? std::clamp(s->frame, 1, st->timelineOf(node_).totalFrames()) : 1;
}

std::string ClipChild::currentLabel() const {
    const auto st = lock();
    return st ? std::string(st->timelineOf(node_).labelAt(currentFrame())) : std::string();
}

std::vector<ClipLabel> ClipChild::labels() const {
    const auto st = lock();
    return st ? st->timelineOf(node_).labels : std::vector<ClipLabel>{};
}

bool ClipChild::gotoAndStop(int frame) {
    const auto st = lock();
    if (!st) return false;
    const int total = st->timelineOf(node_).totalFrames();
    // Checked before edit(), so a refused frame leaves the stored state untouched.
    if (frame < 1 || frame > total) {
        Trace::line("clips: " + quoted(*st, node_) + " has no frame " + std::to_string(frame) + " (it has " +
                    std::to_string(total) + ")");
        return false;
    }
    st->edit(node_.path).frame = frame;
    return true;
}

bool ClipChild::gotoAndStop(std::string_view label) {
    const auto st = lock();
    if (!st) return false;
    const int frame = st->timelineOf(node_).frameOf(label);
    // Frames count from 1, which leaves 0 free to mean that no frame carries the label.
    if (frame == 0) {
        Trace::line("clips: " + quoted(*st, node_) + " has no frame labelled '" + std::string(label) + "'");
        return false;
    }
    st->edit(node_.path).frame = frame;
    return true;
}

bool ClipChild::visible() const {
    const auto st = lock();
    const ClipChildState* s = st ? st->stateOf(node_.path) : nullptr;
    return s ? s->visible : true;
}

void ClipChild::setVisible(bool visible) {
    if (const auto st = lock()) st->edit(node_.path).visible = visible;
}

double ClipChild::scaleX() const {
    const auto st = lock();
    const ClipChildState* s = st ? st->stateOf(node_.path) : nullptr;
    return s ? s->scaleX : 1;
}

void ClipChild::setScaleX(double scaleX) {
    // NaN has to be refused here, because std::clamp would pass it through unchanged. Negative
    // scales are accepted down to -1e4.
    if (!std::isfinite(scaleX)) return;
    if (const auto st = lock()) st->edit(node_.path).scaleX = std::clamp(scaleX, -1e4, 1e4);
}

double ClipChild::width() const { return bounds().width; }

void ClipChild::setWidth(double width) {
    const auto st = lock();
    if (!st || !std::isfinite(width)) return;
    const double natural = ClipRenderer::bounds(*st, node_.path, true).width;
    // Written as a negated comparison so that NaN is refused along with zero, before the division
    // below.
    if (!(natural > 0)) {
        Trace::line("clips: " + quoted(*st, node_) + " draws nothing here to take a width from");
        return;
    }
    // With a natural width of 40, setWidth(100) stores a scale of 2.5, and a negative width stores
    // 0. The result replaces the old scale, so a negative scale set earlier loses its sign.
    st->edit(node_.path).scaleX = std::clamp(std::max(width, 0.0) / natural, 0.0, 1e4);
}

std::uint32_t ClipChild::tint() const {
    const auto st = lock();
    const ClipChildState* s = st ? st->stateOf(node_.path) : nullptr;
    return s ? s->tint : 0xFFFFFF;
}

void ClipChild::setTint(std::uint32_t rgb) {
    // Keeps the low 24 bits: 0xFF112233 is stored as 0x112233.
    if (const auto st = lock()) st->edit(node_.path).tint = rgb & 0xFFFFFF;
}

double ClipChild::alpha() const {
    const auto st = lock();
    const ClipChildState* s = st ? st->stateOf(node_.path) : nullptr;
    return s ? s->alpha : 1;
}

void ClipChild::setAlpha(double alpha) {
    if (!std::isfinite(alpha)) return;
    if (const auto st = lock()) st->edit(node_.path).alpha = std::clamp(alpha, 0.0, 1.0);
}

// The temporary from lock() lives until the whole expression ends, so the instance is still held
// while the document is queried.
bool ClipChild::isTextField() const { return lock() && node_.document->textField(node_.node) != nullptr; }

std::string ClipChild::text() const {
    const auto st = lock();
    if (!st) return {};
    const ClipChildState* s = st->stateOf(node_.path);
    // Tests whether a text was set, not whether it has characters: after setText("") this returns
    // an empty string, not the declared text.
    if (s && s->text) return *s->text;
    const ClipTextDeclaration* spec = node_.document->textField(node_.node);
    return spec ? spec->text : std::string();
}

void ClipChild::setText(std::string_view utf8) {
    const auto st = lock();
    if (!st) return;
    if (!node_.document->textField(node_.node)) {
        Trace::line("clips: " + quoted(*st, node_) + " is no text field; its text stays");
        return;
    }
    st->edit(node_.path).text = std::string(utf8);
}

std::uint32_t ClipChild::color() const {
    const auto st = lock();
    if (!st) return 0;
    const ClipChildState* s = st->stateOf(node_.path);
    if (s && s->color) return *s->color;
    const ClipTextDeclaration* spec = node_.document->textField(node_.node);
    // Black stands in when the element declares no fill that could be read as a colour.
    return spec && spec->color ? *spec->color : 0;
}

void ClipChild::setColor(std::uint32_t rgb) {
    const auto st = lock();
    if (!st) return;
    if (!node_.document->textField(node_.node)) {
        Trace::line("clips: " + quoted(*st, node_) + " is no text field; its colour stays");
        return;
    }
    st->edit(node_.path).color = rgb & 0xFFFFFF;
}

ClipRect ClipChild::bounds() const {
    const auto st = lock();
    return st ? ClipRenderer::bounds(*st, node_.path) : ClipRect{};
}

ClipChild ClipChild::child(std::string_view name) const {
    const auto st = lock();
    if (!st) return {};
    // Searches below this node only. A miss yields an empty handle, so chained child() calls can
    // go on without a check at each step.
    ClipNode found = st->find(name, &node_);
    if (!found) {
        Trace::line("clips: " + quoted(*st, node_) + " has no child '" + std::string(name) + "'");
        return {};
    }
    return ClipChild(state_, std::move(found));
}

}  // namespace gld
