#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clips/ClipChild.h"
#include "platform/clips/ClipDocument.h"
#include "platform/clips/ClipLabel.h"
#include "platform/clips/ClipMatrix.h"
#include "platform/clips/ClipRect.h"
#include "platform/clips/ColorTransform.h"
#include "platform/render/Bitmap.h"

namespace gld {

class ClipState;

// One instance of a drawn clip class (made by gld::ClipLibrary::instantiate): a timeline of
// frames counted from 1, named children with frames, visibility, widths, tints and alphas of
// their own, and text fields. Drawing serialises only what is shown now and lets librsvg draw
// it, so a clip of a hundred frames costs what one frame costs.
//
// Copying a clip copies its state: the copy and the original change independently. Handles
// (ClipChild) belong to the instance they came from.
class Clip {
public:
    Clip();  // an empty clip: one frame, nothing drawn
    explicit Clip(std::shared_ptr<const ClipDocument> document);
    Clip(const Clip& other);
    Clip& operator=(const Clip& other);
    // A clip moved from is left empty.
    Clip(Clip&& other);
    Clip& operator=(Clip&& other);
    ~Clip();

    const std::string& className() const;

    int totalFrames() const;
    int currentFrame() const;
    // The label of the current frame, or of the nearest labelled frame before it ("" if none).
    std::string currentLabel() const;
    std::vector<ClipLabel> labels() const;
    // False (traced) for a frame outside 1..totalFrames or an unknown label; the frame stays.
    bool gotoAndStop(int frame);
    bool gotoAndStop(std::string_view label);

    // A named child at any depth, through every frame and into embedded clips; "a/b" names b
    // below a. An invalid handle (traced) when there is none.
    ClipChild child(std::string_view name) const;
    bool hasChild(std::string_view name) const;
    // A text field by name; an invalid handle (traced) when there is none or it is no text field.
    ClipChild textField(std::string_view name) const;

    // The bounds of what the current frame draws, in the clip's coordinates (strokes included,
    // filters and masks not); empty when it draws nothing.
    ClipRect bounds() const;

    // Draws the current state over what the bitmap holds. `matrix` maps the clip's coordinates to
    // the bitmap's pixels; `color` is applied to the clip's own pixels; smoothing off draws edges
    // and text without antialiasing. False (traced) when the clip could not be drawn.
    bool draw(Bitmap& target, const ClipMatrix& matrix = {}, const ColorTransform& color = {},
              bool smoothing = true) const;
    // A new bitmap of width × height with the clip drawn by `matrix`.
    Bitmap render(int width, int height, const ClipMatrix& matrix = {}, const ColorTransform& color = {},
                  bool smoothing = true) const;

    // The SVG text librsvg gets when the clip is drawn by `matrix` into a bitmap of that size.
    std::string svgText(int width, int height, const ClipMatrix& matrix = {}, bool smoothing = true) const;

private:
    std::shared_ptr<ClipState> state_;
};

}  // namespace gld
