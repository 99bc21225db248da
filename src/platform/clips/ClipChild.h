#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clips/ClipLabel.h"
#include "platform/clips/ClipNode.h"
#include "platform/clips/ClipRect.h"

namespace gld {

class ClipState;

// A handle on one named child of a clip instance (see gld::Clip::child). It holds the instance
// weakly: once the clip is gone, or when no child had the name, every call does nothing and
// answers with the defaults (valid() tells which).
//
// A child's state belongs to the instance and is kept by name: setting it before the child's
// frame is shown, or on a child that appears in several frames, applies wherever it is drawn.
class ClipChild {
public:
    ClipChild() = default;
    ClipChild(std::weak_ptr<ClipState> state, ClipNode node);

    bool valid() const;
    // Its id, and its path from the clip ("hungerBar/barGradient").
    std::string name() const;
    const std::string& path() const { return node_.path; }

    // Its own timeline (a child without frame groups has one frame). Frames count from 1.
    int totalFrames() const;
    int currentFrame() const;
    std::string currentLabel() const;
    std::vector<ClipLabel> labels() const;
    // False (traced) for a frame outside 1..totalFrames or an unknown label; the frame stays.
    bool gotoAndStop(int frame);
    bool gotoAndStop(std::string_view label);

    bool visible() const;
    void setVisible(bool visible);
    // Its horizontal scale about its registration point: its own origin, or the point that
    // data-reg="x y" declares in its own coordinates.
    double scaleX() const;
    void setScaleX(double scaleX);
    // Its width in the clip's coordinates as drawn now (its bounds' width).
    double width() const;
    // Scales it horizontally so that its width in the clip's coordinates becomes `width`
    // (measured on the frame shown now). Nothing happens, with a trace, when it draws nothing.
    void setWidth(double width);
    // A colour multiplied into everything it draws (0xRRGGBB; 0xFFFFFF changes nothing).
    std::uint32_t tint() const;
    void setTint(std::uint32_t rgb);
    double alpha() const;
    void setAlpha(double alpha);  // clamped to 0..1

    // Text fields (<text id=... data-box=...>); on other children these do nothing (traced).
    bool isTextField() const;
    std::string text() const;
    void setText(std::string_view utf8);
    std::uint32_t color() const;  // 0xRRGGBB
    void setColor(std::uint32_t rgb);

    // Its bounds in the clip's coordinates on the frames shown now; empty when it draws nothing
    // there. A hidden child is measured as if it were shown.
    ClipRect bounds() const;
    // A child of this child, by name at any depth below it.
    ClipChild child(std::string_view name) const;

private:
    std::shared_ptr<ClipState> lock() const;

    std::weak_ptr<ClipState> state_;
    ClipNode node_;
};

}  // namespace gld
