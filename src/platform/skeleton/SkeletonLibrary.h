#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/Armature.h"
#include "platform/skeleton/SkeletonPictures.h"
#include "platform/skeleton/SkeletonSet.h"

namespace gld {

// The skeleton sets a game has read, and what it builds from them: armatures by name and images
// of part pictures by texture name. Names are shared across sets; the first set to bring a name
// keeps it (a later one is traced and ignored). Sub-armatures are found in the set of the
// armature that holds them.
class SkeletonLibrary {
public:
    explicit SkeletonLibrary(double resolution = 1);

    // Reads a skeleton file (or a folder holding skeleton.json) under a set name. A bad file is
    // traced and adds nothing; returns whether the set was added.
    bool addSkeletonData(std::string_view name, const std::filesystem::path& path);
    // Adds a set already read.
    bool addSet(SkeletonSet set);

    // A new armature in its setup pose, or null (traced) when no set holds that armature.
    std::shared_ptr<Armature> buildArmature(std::string_view armatureName);
    // A new image of a part picture, or null when no set declares the texture or its picture
    // cannot be drawn (traced once).
    std::shared_ptr<Image> getTextureDisplay(std::string_view textureName);

    bool hasArmature(std::string_view name) const { return armatures_.find(name) != armatures_.end(); }
    bool hasTexture(std::string_view name) const { return textures_.find(name) != textures_.end(); }
    std::shared_ptr<const ArmatureData> armatureData(std::string_view name) const;
    std::vector<std::string> armatureNames() const;
    std::vector<std::string> textureNames() const;
    const std::vector<SkeletonSet>& sets() const { return sets_; }
    SkeletonPictures& pictures() { return pictures_; }

private:
    struct ArmatureEntry {
        std::shared_ptr<const ArmatureData> data;
        std::size_t set = 0;
    };
    std::vector<SkeletonSet> sets_;
    std::map<std::string, ArmatureEntry, std::less<>> armatures_;
    std::map<std::string, std::filesystem::path, std::less<>> textures_;
    SkeletonPictures pictures_;
};

}  // namespace gld
