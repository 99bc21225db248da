/*
 * Gives the program its view of one clip instance: a thin layer over a ClipState, through which it
 * reaches the shared, constant document. The frame jumps change that state; bounds, drawing and
 * SVG output read it and leave the work to ClipRenderer and ClipWriter. state_ is not null even
 * after a move, so the methods use it unchecked. Jumps and child lookups trace what they cannot
 * find, except hasChild, which only asks.
 */
#include "platform/clips/Clip.h"

#include "platform/base/Trace.h"
#include "platform/clips/ClipRenderer.h"
#include "platform/clips/ClipState.h"
#include "platform/clips/ClipWriter.h"

namespace gld {
namespace {

std::string quoted(const ClipState& s) { return "clip '" + s.document().name() + "'"; }

}  // namespace

Clip::Clip() : state_(std::make_shared<ClipState>(nullptr)) {}

Clip::Clip(std::shared_ptr<const ClipDocument> document) : state_(std::make_shared<ClipState>(std::move(document))) {}

Clip::Clip(const Clip& other) : state_(std::make_shared<ClipState>(*other.state_)) {}

Clip& Clip::operator=(const Clip& other) {
    // Puts a new state in place instead of writing into the old one, so a handle that was given
    // the old state does not reach the new one.
    if (this != &other) state_ = std::make_shared<ClipState>(*other.state_);
    return *this;
}

// The source gets a new empty state because its methods would otherwise follow a null pointer.
// That allocation can throw, so the move is not noexcept.
Clip::Clip(Clip&& other) : state_(std::move(other.state_)) { other.state_ = std::make_shared<ClipState>(nullptr); }

Clip& Clip::operator=(Clip&& other) {
    // Without this test a clip moved onto itself would end up with the empty state meant for the
    // source.
    if (this != &other) {
        state_ = std::move(other.state_);
        other.state_ = std::make_shared<ClipState>(nullptr);
    }
    return *this;
}

Clip::~Clip() = default;

const std::string& Clip::className() const { return state_->document().name(); }

int Clip::totalFrames() const { return state_->document().rootTimeline().totalFrames(); }

int Clip::currentFrame() const { return state_->frame(); }

std::string Clip::currentLabel() const {
    return std::string(state_->document().rootTimeline().labelAt(state_->frame()));
}

std::vector<ClipLabel> Clip::labels() const { return state_->document().rootTimeline().labels; }

bool Clip::gotoAndStop(int frame) {
    const int total = totalFrames();
    if (frame < 1 || frame > total) {
        Trace::line("clips: " + quoted(*state_) + " has no frame " + std::to_string(frame) + " (it has " +
                    std::to_string(total) + ")");
        return false;
    }
    state_->setFrame(frame);
    return true;
}

bool Clip::gotoAndStop(std::string_view label) {
    const int frame = state_->document().rootTimeline().frameOf(label);
    // Frames count from 1, which leaves 0 free to mean an unknown label.
    if (frame == 0) {
        Trace::line("clips: " + quoted(*state_) + " has no frame labelled '" + std::string(label) + "'");
        return false;
    }
    state_->setFrame(frame);
    return true;
}

ClipChild Clip::child(std::string_view name) const {
    ClipNode node = state_->find(name, nullptr);
    if (!node) {
        Trace::line("clips: " + quoted(*state_) + " has no child '" + std::string(name) + "'");
        return {};
    }
    return ClipChild(state_, std::move(node));
}

bool Clip::hasChild(std::string_view name) const { return static_cast<bool>(state_->find(name, nullptr)); }

ClipChild Clip::textField(std::string_view name) const {
    ClipNode node = state_->find(name, nullptr);
    // The node may lie in an embedded clip, so the document that came with it is asked, not this
    // clip's own.
    if (!node || !node.document->textField(node.node)) {
        Trace::line("clips: " + quoted(*state_) + " has no text field '" + std::string(name) + "'");
        return {};
    }
    return ClipChild(state_, std::move(node));
}

ClipRect Clip::bounds() const { return ClipRenderer::bounds(*state_); }

bool Clip::draw(Bitmap& target, const ClipMatrix& matrix, const ColorTransform& color, bool smoothing) const {
    return ClipRenderer::draw(*state_, target, matrix, color, smoothing);
}

Bitmap Clip::render(int width, int height, const ClipMatrix& matrix, const ColorTransform& color,
                    bool smoothing) const {
    Bitmap out(width, height);
    // A failed draw does not show in the returned bitmap's type or value; a caller that needs to
    // know uses draw itself.
    if (!out.empty()) draw(out, matrix, color, smoothing);
    return out;
}

std::string Clip::svgText(int width, int height, const ClipMatrix& matrix, bool smoothing) const {
    ClipWriteOptions o;
    o.smoothing = smoothing;
    // viewportFor is asked only with an invertible matrix; one that flattens the clip, such as a
    // scale of 0 across, gets an empty rectangle instead.
    o.viewport = matrix.invertible() ? ClipRenderer::viewportFor(width, height, matrix) : ClipRect{};
    return ClipWriter::write(*state_, o);
}

}  // namespace gld
