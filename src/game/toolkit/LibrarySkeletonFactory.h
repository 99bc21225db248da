/*
 * Forwards each SkeletonFactory call unchanged to a SkeletonLibrary it owns, so code that holds
 * the interface needs no knowledge of the platform's library.
 */
#pragma once
#include <memory>

#include "game/toolkit/SkeletonFactory.h"
#include "platform/skeleton/SkeletonLibrary.h"

namespace gld {

// The game's skeleton factory: the platform's SkeletonLibrary behind the figures' interface. The
// composition root installs it with Assets::setFactoryMaker(LibrarySkeletonFactory::maker()).
class LibrarySkeletonFactory : public SkeletonFactory {
public:
    explicit LibrarySkeletonFactory(double resolution = 1) : library_(resolution) {}
    // Factories made here use the default resolution of 1; another one needs the constructor.
    static std::unique_ptr<SkeletonFactory> make() { return std::make_unique<LibrarySkeletonFactory>(); }

    void addSkeletonData(std::string_view name, const std::filesystem::path& file) override {
        library_.addSkeletonData(name, file);
    }
    std::shared_ptr<Armature> buildArmature(std::string_view armatureName) override {
        return library_.buildArmature(armatureName);
    }
    std::shared_ptr<Image> getTextureDisplay(std::string_view textureName) override {
        return library_.getTextureDisplay(textureName);
    }
    // The reference points into this factory and must not be kept beyond its life.
    SkeletonLibrary& library() { return library_; }

private:
    SkeletonLibrary library_;
};

}  // namespace gld
