#pragma once
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace gld {

// One tile of a scrolling strip: the joust's green ("green") or its fence ("fence"), drawn into
// the owning screen's pool when the tile reaches the stage. Tiles placed layerWidth apart meet
// edge to edge (the picture less the 5-unit margin the asset hub adds on each side).
class BgLayer : public Sprite {
public:
    static std::shared_ptr<BgLayer> create(std::string bgType, std::string texPack);

    // Draws (or reuses) the tile's picture; run when the tile is added to the stage.
    void build();

    const std::string& bgType() const { return bgType_; }
    const std::string& texPack() const { return texPack_; }
    int layerWidth() const { return layerWidth_; }
    void setLayerWidth(int w) { layerWidth_ = w; }
    double parallax() const { return parallax_; }
    void setParallax(double p) { parallax_ = p; }
    const std::shared_ptr<Image>& bgImage() const { return bgImage_; }
    std::string className() const override { return "BgLayer"; }

private:
    BgLayer(std::string bgType, std::string texPack) : bgType_(std::move(bgType)), texPack_(std::move(texPack)) {}

    std::string bgType_;
    std::string texPack_;
    std::shared_ptr<Image> bgImage_;
    int layerWidth_ = 0;
    double parallax_ = 0;
};

}  // namespace gld
