/*
 * Rasterises SVG files into textures and hands out images of them. The first request for a key
 * stores its result, a failure included, so the file is not read again for that key until the
 * cache is cleared. The joint's pixel offset is kept beside the texture and becomes the pivot of
 * each image.
 */
#include "platform/skeleton/SkeletonPictures.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/base/Trace.h"
#include "platform/clips/Clip.h"
#include "platform/clips/ClipDocument.h"

namespace gld {

// A resolution that is not finite or lies outside 0.25 to 8 becomes 1 and is not clamped to the
// nearer limit, so 10 gives 1.
SkeletonPictures::SkeletonPictures(double resolution)
    : resolution_(std::isfinite(resolution) && resolution >= 0.25 && resolution <= 8 ? resolution : 1) {}

SkeletonPictures::Picture SkeletonPictures::rasterise(const std::string& key, const std::filesystem::path& file) const {
    auto fail = [&](const std::string& why) {
        Trace::line("Skeleton picture " + key + " is not drawn: " + why);
        return Picture{};
    };
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec) return fail("no file " + file.string());
    if (bytes > kMaxFileBytes) return fail("the file is too large");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string problem;
    auto doc = ClipDocument::parse(text.str(), key, problem);
    if (!doc) return fail(problem);
    if (!doc->cleanupNote().empty()) Trace::line("Skeleton picture " + key + ": " + doc->cleanupNote());
    const Clip clip(doc);
    const ClipRect b = clip.bounds();
    Picture p;
    // Drawing nothing is not a failure: the texture is set, so the null test in image() lets it
    // through.
    if (b.empty()) {
        p.texture = Texture::empty(0, 0);
        return p;
    }
    const double r = resolution_;
    // Edges are rounded outward to whole pixels. With bounds from -10.3 to 20.2 and r = 2, x0 is
    // floor(-24.6) = -25 and x1 is ceil(44.4) = 45: the bitmap is 70 wide and the joint lies at
    // pixel 25.
    const double x0 = std::floor((b.x - kPad) * r), y0 = std::floor((b.y - kPad) * r);
    const double x1 = std::ceil((b.right() + kPad) * r), y1 = std::ceil((b.bottom() + kPad) * r);
    const double w = x1 - x0, h = y1 - y0;
    // Written as a negated test so that a NaN size is refused too, before the casts to int.
    if (!(w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide)) return fail("the picture is too large");
    Bitmap bitmap(static_cast<int>(w), static_cast<int>(h));
    if (!clip.draw(bitmap, ClipMatrix::scaleThenTranslate(r, r, -x0, -y0))) return fail("the clip runtime refused it");
    p.texture = Texture::fromBitmap(std::move(bitmap));
    p.pivotX = -x0;
    p.pivotY = -y0;
    return p;
}

std::shared_ptr<Image> SkeletonPictures::image(const std::string& key, const std::filesystem::path& file) {
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(key, rasterise(key, file)).first;
    const Picture& p = it->second;
    if (!p.texture) return nullptr;
    auto image = std::make_shared<Image>(p.texture);
    image->setName(key);
    image->setPivotX(p.pivotX);
    image->setPivotY(p.pivotY);
    if (resolution_ != 1) image->setScale(1 / resolution_);
    image->setTouchable(false);
    return image;
}

}  // namespace gld
