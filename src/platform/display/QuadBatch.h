#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Texture.h"
#include "platform/render/BlendMode.h"

namespace gld {

class Image;
class Quad;

// A display object that draws a list of copies of quads and images without holding them: each
// copy records, at the moment it is added, the picture's texture, its transform relative to the
// batch, its corner colours, its opacity and a blend mode. Changing or dropping the original
// afterwards changes nothing in the batch; a copy keeps its texture alive until the batch is reset.
//
// Drawing sends the copies in the order they were added; consecutive copies with the same texture
// and blend mode go out in one draw call (the display renderer's runs), so a batch of one picture
// costs a single call however many copies it holds.
class QuadBatch : public DisplayObject {
public:
    QuadBatch() = default;

    // Adds a copy of the image as it stands now. `alpha` multiplies its own opacity; `transform`,
    // when given, replaces its transformation matrix (the copy's place in the batch's space);
    // `blend` kAuto takes the image's own mode, and a copy left at kAuto draws with the batch's.
    // An image without pixels adds a copy that draws nothing (it still counts and has bounds).
    void addImage(const Image& image, float alpha = 1, const Matrix* transform = nullptr,
                  BlendModes::Id blend = BlendModes::kAuto);
    // The same for a plain coloured quad (an Image given here is added as an image).
    void addQuad(const Quad& quad, float alpha = 1, const Matrix* transform = nullptr,
                 BlendModes::Id blend = BlendModes::kAuto);
    // Drops every copy (and its hold on its texture).
    void reset();

    int numQuads() const { return static_cast<int>(copies_.size()); }
    bool isEmpty() const { return copies_.empty(); }

    // The union of the copies' rectangles; an empty batch gives a rectangle of no size at its origin.
    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) override;
    // Drops the copies.
    void dispose() override;
    std::string className() const override { return "QuadBatch"; }

private:
    struct Copy {
        std::shared_ptr<Texture> texture;  // null: an untextured quad
        Matrix transform;                  // the copy's space into the batch's
        Rectangle size;                    // the quad from (0, 0), frame included (bounds)
        Rectangle drawn;                   // what is drawn, in the copy's space
        DisplayRenderer::Corners uv{};
        DisplayRenderer::CornerColors rgb{};
        float alpha = 1;
        BlendModes::Id blend = BlendModes::kAuto;
        bool draws = false;
    };

    void add(const Quad& quad, const Image* image, float alpha, const Matrix* transform, BlendModes::Id blend);

    std::vector<Copy> copies_;
};

}  // namespace gld
