/*
 * Registers the armatures and textures of skeleton sets under shared names and builds live objects
 * from them. Adding a set fills two name maps, and each armature entry also keeps the position of
 * its set in the list, so that building it can go back to that set for sub-armatures. Part
 * pictures are found through the shared texture map instead, whichever set the armature came from.
 */
#include "platform/skeleton/SkeletonLibrary.h"

#include "platform/base/Trace.h"
#include "platform/skeleton/SkeletonReader.h"

namespace gld {

SkeletonLibrary::SkeletonLibrary(double resolution) : pictures_(resolution) {}

bool SkeletonLibrary::addSkeletonData(std::string_view name, const std::filesystem::path& path) {
    std::optional<SkeletonSet> set = SkeletonReader::readFile(name, path);
    return set && addSet(std::move(*set));
}

bool SkeletonLibrary::addSet(SkeletonSet set) {
    // Taken before the push below, so it is the position this set will get. It stays valid because
    // sets are only ever appended.
    const std::size_t index = sets_.size();
    for (const auto& a : set.armatures) {
        if (!armatures_.emplace(a->name, ArmatureEntry{a, index}).second)
            Trace::line("Skeleton " + set.name + ": armature " + a->name + " is already read from another set");
    }
    for (const std::string& t : set.textures) {
        // The file is not opened here; that waits until an image of the texture is asked for.
        if (!textures_.emplace(t, set.folder / (t + ".svg")).second)
            Trace::line("Skeleton " + set.name + ": texture " + t + " is already read from another set");
    }
    // Moved last, because both loops above still read from the set.
    sets_.push_back(std::move(set));
    return true;
}

std::shared_ptr<const ArmatureData> SkeletonLibrary::armatureData(std::string_view name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second.data;
}

std::shared_ptr<Armature> SkeletonLibrary::buildArmature(std::string_view armatureName) {
    auto it = armatures_.find(armatureName);
    if (it == armatures_.end()) {
        Trace::once("Skeleton: no set holds the armature " + std::string(armatureName));
        return nullptr;
    }
    const SkeletonSet& set = sets_[it->second.set];
    // Searches the set itself and not the shared map, so a sub-armature whose name an earlier set
    // already took still resolves to the one in this set.
    auto lookup = [&set](std::string_view name) -> std::shared_ptr<const ArmatureData> {
        for (const auto& a : set.armatures)
            if (a->name == name) return a;
        return nullptr;
    };
    auto pictures = [this](std::string_view texture) { return getTextureDisplay(texture); };
    return Armature::build(it->second.data, pictures, lookup);
}

std::shared_ptr<Image> SkeletonLibrary::getTextureDisplay(std::string_view textureName) {
    auto it = textures_.find(textureName);
    if (it == textures_.end()) return nullptr;
    return pictures_.image(it->first, it->second);
}

std::vector<std::string> SkeletonLibrary::armatureNames() const {
    std::vector<std::string> out;
    for (const auto& [name, e] : armatures_) out.push_back(name);
    return out;
}

std::vector<std::string> SkeletonLibrary::textureNames() const {
    std::vector<std::string> out;
    for (const auto& [name, p] : textures_) out.push_back(name);
    return out;
}

}  // namespace gld
