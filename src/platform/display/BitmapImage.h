#pragma once
#include <cstdint>
#include <optional>

#include "platform/display/Image.h"
#include "platform/render/Bitmap.h"

namespace gld {

// An image shown from a picture kept on the CPU, which can be read back where it is touched (a
// colour palette): colorAt() gives the colour of the pixel under a point of the image's own
// space, whatever size the image is shown at.
class BitmapImage : public Image {
public:
    explicit BitmapImage(Bitmap bitmap, bool smoothing = true);

    // 0xRRGGBB (straight colour, without the opacity) of the pixel under `local`; nothing outside
    // the picture (or for a point that is not finite).
    std::optional<std::uint32_t> colorAt(const Point& local) const;
    std::string className() const override { return "BitmapImage"; }
};

}  // namespace gld
