#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/FetchRequest.h"
#include "platform/render/Bitmap.h"

namespace gld {

class DisplayObjectContainer;
class Image;

// Loads images from addresses into containers, one at a time in the order asked. Each image
// becomes a smoothed Image fitted to a box by a scale mode and added to its container, which hears
// "progress" (data: bytesLoaded, bytesTotal), "ioError", "securityError", "cancelLoad" and
// "complete" as events. A load also serves the waiting requests for the same address (one fetch
// per address), and pixels can be cached by address. Deliveries always come on a later frame.
// A box side of 0 means no bound on that side (only EXACT gives that side the size 0).
class SmoothImageLoad {
public:
    static constexpr std::string_view CONSTRAIN = "constrain";
    static constexpr std::string_view CROP_TO_CENTER = "cropToCenter";
    static constexpr std::string_view CROP_TO_TOP_LEFT = "cropToTopLeft";
    static constexpr std::string_view STRETCH = "stretch";
    static constexpr std::string_view EXACT = "exact";
    static constexpr std::string_view CANCEL_LOAD = "cancelLoad";
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

    static inline double progress = 0;

    static void imageLoad(const std::string& myURL, std::shared_ptr<DisplayObjectContainer> target, double maxwidth = 0,
                          double maxheight = 0, std::string_view scale_type = CONSTRAIN,
                          bool requiresPolicyFile = false, bool cacheImage = false);
    static bool urlExistsInCue(std::string_view url);
    static bool hasCue();
    static void killCue();
    static std::optional<Bitmap> getFromCache(std::string_view url);
    static bool existsInCache(std::string_view url);
    static void killCache();

    // The fitted picture: the pixels (the cropped box for the crop modes) and the Image's scale.
    struct Fitted {
        Bitmap pixels;
        double scaleX = 1;
        double scaleY = 1;
    };
    static Fitted fit(const Bitmap& natural, double maxwidth, double maxheight, std::string_view scale_type);

    // Drops the queue and the cache without events (tests).
    static void reset();
    // Network fetches started so far (tests).
    static int fetches();

private:
    struct Request {
        std::string url;
        std::shared_ptr<DisplayObjectContainer> target;
        double maxwidth = 0, maxheight = 0;
        bool requiresPolicyFile = false;
        std::string scaletype;
        std::optional<Bitmap> bmpdata;
        bool cache = false;
        std::uint64_t watch = 0;
    };
    struct Shared;
    static Shared& shared();
    static void nextSlot();
    static void deliver(const Bitmap& natural, bool afterLoad);
    static void deliverWithoutLoad();
    static void moveOn();
    static void failed(const std::string& eventType, const std::string& why);
    static void unwatch(Request& r);
};

}  // namespace gld
