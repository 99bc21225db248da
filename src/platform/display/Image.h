#pragma once
#include <memory>

#include "platform/display/Quad.h"
#include "platform/display/Texture.h"

namespace gld {

// A textured quad, tinted by its colour (white shows the texture as it is). Its size is the
// texture's (frame included) when made; a new texture keeps the size until readjustSize(). A
// texture of another size than the image is stretched to it. Without a texture, or with an empty
// one, it draws nothing.
class Image : public Quad {
public:
    explicit Image(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture) {
        if (texture != texture_) DrawRevision::bump();
        texture_ = std::move(texture);
    }
    // Takes the texture's size.
    void readjustSize();

    // Smoothing belongs to the texture's pixels: setting it here sets it for every image that
    // shows the same source.
    bool smoothing() const { return texture_ ? texture_->smoothing() : true; }
    void setSmoothing(bool s) {
        if (texture_) texture_->setSmoothing(s);
    }

    void render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) override;
    // Lets go of the texture.
    void dispose() override;
    std::string className() const override { return "Image"; }

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace gld
