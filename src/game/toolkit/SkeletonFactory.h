#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"

namespace gld {

// What the figures need of the skeletal-animation factory: it reads the game's packed skeleton
// files (skeletons, movements and the atlas of part pictures), builds an armature by name
// ("anims/characterAnims", "anims/horseAnims", …) and gives an image of a part by the texture
// name the part tables hold ("helmet/helmet7"). The skeletal runtime provides the implementation.
class SkeletonFactory {
public:
    virtual ~SkeletonFactory() = default;
    // Reads one packed skeleton file; `name` is the name the game holds it under
    // ("characterTexture", "horseTexture", …). A bad file is traced and adds nothing.
    virtual void addSkeletonData(std::string_view name, const std::filesystem::path& file) = 0;
    // A new armature's display, or null (traced) when no file holds that armature.
    virtual std::shared_ptr<DisplayObject> buildArmature(std::string_view armatureName) = 0;
    // An image of a part picture, or null when no file holds that texture.
    virtual std::shared_ptr<Image> getTextureDisplay(std::string_view textureName) = 0;
};

}  // namespace gld
