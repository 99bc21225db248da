#pragma once
#include <memory>
#include <optional>

#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"
#include "platform/render/Bitmap.h"
#include "platform/render/TextureSource.h"

namespace gld {

// A picture to draw: a region of a texture source (the pixels), possibly rotated in it, and an
// optional frame that places the region inside a larger picture (trimmed atlas entries keep their
// untrimmed size). Reference counted: images hold their textures, textures hold their source, so
// pixels live as long as something shows them.
//
// Sizes are in stage units, one pixel a unit. An empty texture (no pixels) is allowed and draws
// nothing.
class Texture {
public:
    static std::shared_ptr<Texture> fromBitmap(Bitmap bitmap, bool smoothing = true);
    static std::shared_ptr<Texture> fromSource(std::shared_ptr<TextureSource> source);
    // A picture of width × height whose pixels the painter makes when they are first needed.
    static std::shared_ptr<Texture> fromPainter(int width, int height, TextureSource::Painter painter,
                                                bool smoothing = true);
    // A transparent picture of that size.
    static std::shared_ptr<Texture> empty(int width, int height);

    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The frame's size when there is a frame, otherwise the region's (as shown, after rotation).
    double width() const { return frame_ ? frame_->width : contentWidth_; }
    double height() const { return frame_ ? frame_->height : contentHeight_; }
    // The size of the pixels shown, without the frame.
    double contentWidth() const { return contentWidth_; }
    double contentHeight() const { return contentHeight_; }
    // Where the pixels sit inside the frame (frameX and frameY are usually zero or negative).
    const std::optional<Rectangle>& frame() const { return frame_; }
    bool rotated() const { return rotated_; }
    // Nothing to draw: no pixels or no size.
    bool isEmpty() const;

    const std::shared_ptr<TextureSource>& source() const { return source_; }
    // Maps the content's unit square (0..1 both ways, as shown) to the source's texture coordinates.
    const Matrix& uvMatrix() const { return uvMatrix_; }
    Point uvAt(double u, double v) const { return uvMatrix_.transformPoint(u, v); }

    bool smoothing() const { return source_ ? source_->smoothing() : true; }
    void setSmoothing(bool s) {
        if (source_) source_->setSmoothing(s);
    }

protected:
    Texture(std::shared_ptr<TextureSource> source, double contentWidth, double contentHeight, Matrix uvMatrix,
            std::optional<Rectangle> frame, bool rotated);

private:
    std::shared_ptr<TextureSource> source_;
    double contentWidth_;
    double contentHeight_;
    Matrix uvMatrix_;
    std::optional<Rectangle> frame_;
    bool rotated_;
};

}  // namespace gld
