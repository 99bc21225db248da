#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/display/Image.h"
#include "platform/skeleton/Armature.h"

namespace gld {

// What the figures need of the skeletal-animation factory: it reads the game's skeleton sets
// (armatures, movements and the part pictures), builds an armature by name
// ("anims/characterAnims", "anims/horseAnims", …) and gives an image of a part by the texture
// name the part tables hold ("helmet/helmet7"). LibrarySkeletonFactory is the game's, over the
// platform's SkeletonLibrary.
class SkeletonFactory {
public:
    virtual ~SkeletonFactory() = default;
    // Reads one skeleton set; `name` is the name the game holds it under ("characterTexture",
    // "horseTexture", …). A bad set is traced and adds nothing.
    virtual void addSkeletonData(std::string_view name, const std::filesystem::path& file) = 0;
    // A new armature in its setup pose, or null (traced) when no set holds that armature.
    virtual std::shared_ptr<Armature> buildArmature(std::string_view armatureName) = 0;
    // A new image of a part picture, or null when no set holds that texture.
    virtual std::shared_ptr<Image> getTextureDisplay(std::string_view textureName) = 0;
};

}  // namespace gld
