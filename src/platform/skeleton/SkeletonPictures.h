#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace gld {

// The part pictures of the skeleton sets: each an SVG drawn around its joint (the origin of its
// user space), rasterised once through the clip runtime and kept. An image of a picture is placed
// so that the joint lies at the image's origin. `resolution` pixels are drawn per unit; the image
// is scaled back, so a figure keeps its size at any resolution.
class SkeletonPictures {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 2u << 20;
    static constexpr int kMaxSide = 4096;
    static constexpr double kPad = 2;

    explicit SkeletonPictures(double resolution = 1);

    // A new image of the picture in `file`, rasterised on first use and cached under `key`; null
    // (traced once per key) when the file is missing, too large or no drawable SVG. An SVG that
    // draws nothing gives an image that shows nothing.
    std::shared_ptr<Image> image(const std::string& key, const std::filesystem::path& file);
    bool cached(std::string_view key) const { return cache_.find(key) != cache_.end(); }
    std::size_t size() const { return cache_.size(); }
    void clear() { cache_.clear(); }
    double resolution() const { return resolution_; }

private:
    struct Picture {
        std::shared_ptr<Texture> texture;  // null: the picture could not be drawn
        double pivotX = 0, pivotY = 0;
    };
    Picture rasterise(const std::string& key, const std::filesystem::path& file) const;

    double resolution_;
    std::map<std::string, Picture, std::less<>> cache_;
};

}  // namespace gld
