/*
 * Serves picture requests from a single queue in process-wide shared state. imageLoad appends a
 * request, and the one that finds the queue empty schedules nextSlot for the next frame. nextSlot
 * then either fetches the head's address or, when pixels are at hand, goes through
 * deliverWithoutLoad. Both ways meet in deliver, which fits the picture, adds it to the container
 * and calls moveOn, and that starts the next request. The request being served stays at the front
 * until it is delivered, fails or is cancelled, and the fetch callbacks rely on this.
 */
#include "framework/SmoothImageLoad.h"

#include <algorithm>
#include <cmath>

#include "framework/FrameworkServices.h"
#include "framework/ImageDecoder.h"
#include "game/btween/BTween.h"
#include "platform/base/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace gld {
namespace {

void trace(const std::string& text) { Trace::line("[Skellow] SmoothImageLoad: " + text); }

// Bilinear sample of a premultiplied bitmap at (x, y) in its pixel units.
std::uint32_t sample(const Bitmap& b, double x, double y) {
    // Pixel centres lie at half units, hence the 0.5: x = 1.0 becomes 0.5, an even mix of pixels 0
    // and 1. The clamp repeats the border pixel at the edges. It needs a bitmap of at least 1 by
    // 1, which fit checks before it samples.
    x = std::clamp(x - 0.5, 0.0, b.width - 1.0);
    y = std::clamp(y - 0.5, 0.0, b.height - 1.0);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, b.width - 1), y1 = std::min(y0 + 1, b.height - 1);
    const double fx = x - x0, fy = y - y0;
    std::uint32_t out = 0;
    for (int s = 0; s < 32; s += 8) {
        // Premultiplied channels can be blended one by one, alpha like the colours, so the loop
        // needs no knowledge of the channel order.
        const auto ch = [&](int px, int py) { return static_cast<double>((b.at(px, py) >> s) & 0xff); };
        const double top = ch(x0, y0) * (1 - fx) + ch(x1, y0) * fx;
        const double bottom = ch(x0, y1) * (1 - fx) + ch(x1, y1) * fx;
        out |= static_cast<std::uint32_t>(std::lround(top * (1 - fy) + bottom * fy)) << s;
    }
    return out;
}

}  // namespace

// The state behind the static methods. A missing queue means nothing is waiting, and a missing
// cache means no request has asked for caching since the last killCache or reset.
struct SmoothImageLoad::Shared {
    std::optional<std::deque<Request>> queue;
    // Searched from front to back; deliver adds an address only when it is not there yet, so each
    // appears once.
    std::optional<std::vector<std::pair<std::string, Bitmap>>> cache;
    // Set while the head is being fetched. The removal listener reads it to tell whether slot 0 is
    // in use.
    std::shared_ptr<FetchRequest> loader;
    bool loaderMade = false;
    int fetches = 0;
};

SmoothImageLoad::Shared& SmoothImageLoad::shared() {
    static Shared s;
    return s;
}

int SmoothImageLoad::fetches() { return shared().fetches; }

SmoothImageLoad::Fitted SmoothImageLoad::fit(const Bitmap& natural, double maxw, double maxh, std::string_view mode) {
    Fitted f{natural, 1, 1};
    const double W = natural.width, H = natural.height;
    // With no bound on either side the picture keeps its own size in every mode, EXACT included.
    if ((maxw == 0 && maxh == 0) || W <= 0 || H <= 0) return f;
    if (mode == EXACT) {
        f.scaleX = maxw / W;
        f.scaleY = maxh / H;
    } else if (mode == STRETCH) {
        // Each side shrinks on its own and is not enlarged, so the proportions may change.
        if (maxh > 0 && H > maxh) f.scaleY = maxh / H;
        if (maxw > 0 && W > maxw) f.scaleX = maxw / W;
    } else if (mode == CROP_TO_CENTER || mode == CROP_TO_TOP_LEFT) {
        if (maxw <= 0 || maxh <= 0) {
            // One side unbounded: scale so the bounded side fits exactly, nothing to crop.
            const double s = maxw > 0 ? maxw / W : maxh / H;
            f.scaleX = f.scaleY = s;
            return f;
        }
        // After k steps the picture is 1 + 0.005·k·W wide and 1 + 0.005·k·H high.
        auto stepsFor = [](double box, double side) {
            // Smallest whole k with 1 + 0.005·k·side >= box. The 1e-9 keeps a rounding error from
            // pushing an exact result up by one step.
            return std::max(0.0, std::ceil((box - 1) / (0.005 * side) - 1e-9));
        };
        // The side needing more steps decides, so the picture covers the whole box. A 200x100
        // picture in a 100x100 box needs 99 and 198 steps; k = 198 makes it 199 by 100, and
        // centring puts its left edge at -49.5.
        double k = std::max(stepsFor(maxw, W), stepsFor(maxh, H));
        while (k > 0 && 1 + 0.005 * (k - 1) * W >= maxw && 1 + 0.005 * (k - 1) * H >= maxh) --k;
        const double w = 1 + 0.005 * k * W, h = 1 + 0.005 * k * H;
        const double px = mode == CROP_TO_CENTER ? (maxw - w) / 2 : 0;
        const double py = mode == CROP_TO_CENTER ? (maxh - h) / 2 : 0;
        const int bw = static_cast<int>(std::ceil(maxw)), bh = static_cast<int>(std::ceil(maxh));
        Bitmap box(std::min(bw, static_cast<int>(ImageDecoder::kMaxSide)),
                   std::min(bh, static_cast<int>(ImageDecoder::kMaxSide)), 0);
        const double sx = w / W, sy = h / H;
        for (int y = 0; y < box.height; ++y)
            for (int x = 0; x < box.width; ++x) {
                // Maps the centre of a box pixel back into the picture. Box pixels outside it stay
                // transparent, which can happen at the rim when a fractional box side was rounded
                // up.
                const double u = (x + 0.5 - px) / sx, v = (y + 0.5 - py) / sy;
                if (u < 0 || v < 0 || u >= W || v >= H) continue;
                box.set(x, y, sample(natural, u, v));
            }
        // The crop is already in the pixels, so the scale stays 1.
        f.pixels = std::move(box);
    } else {  // CONSTRAIN
        // Shrinks both sides together in steps of half a percent until both fit. A picture 300
        // wide in a box 100 wide stops at k = 134, scale 0.33, and is 99 wide, not exactly 100.
        const double bw = maxw > 0 ? maxw : INFINITY, bh = maxh > 0 ? maxh : INFINITY;
        int k = 0;
        while (k < 200 && (H * (1 - 0.005 * k) > bh || W * (1 - 0.005 * k) > bw)) ++k;
        f.scaleX = f.scaleY = 1 - 0.005 * k;
        if (k == 200) f.scaleX = f.scaleY = std::min(bw / W, bh / H);  // past 0 the stepping would flip it
    }
    return f;
}

// A handle of 0 means no listener, so calling this again does nothing.
void SmoothImageLoad::unwatch(Request& r) {
    if (r.watch && r.target) r.target->removeEventListener(Event::REMOVED, r.watch);
    r.watch = 0;
}

void SmoothImageLoad::imageLoad(const std::string& myURL, std::shared_ptr<DisplayObjectContainer> target,
                                double maxwidth, double maxheight, std::string_view scale_type, bool requiresPolicyFile,
                                bool cacheImage) {
    if (!target) return;
    Shared& s = shared();
    if (cacheImage && !s.cache) s.cache.emplace();
    if (!s.queue) s.queue.emplace();
    Request r;
    r.url = myURL;
    r.target = target;
    // Negative and non-finite bounds become 0, which counts as unbounded.
    r.maxwidth = std::isfinite(maxwidth) ? std::max(0.0, maxwidth) : 0;
    r.maxheight = std::isfinite(maxheight) ? std::max(0.0, maxheight) : 0;
    r.scaletype = std::string(scale_type);
    r.requiresPolicyFile = requiresPolicyFile;
    r.cache = cacheImage;
    DisplayObjectContainer* raw = target.get();
    // One watch per target: its removal drops its first waiting request, then it is not watched.
    const bool watched = std::any_of(s.queue->begin(), s.queue->end(),
                                     [raw](const Request& q) { return q.target.get() == raw && q.watch; });
    if (!watched) {
        // The request holds the target strongly while the listener keeps only a bare pointer, so
        // the target's own listener does not keep it alive.
        r.watch = target->addEventListener(Event::REMOVED, [raw](Event& e) {
            if (e.target() != raw) return;  // a child of it left, not the target itself
            Shared& st = shared();
            if (!st.queue) return;
            for (Request& q : *st.queue)
                if (q.target.get() == raw && q.watch) unwatch(q);
            // While a fetch runs, slot 0 belongs to it and its callbacks read the front, so the
            // search starts behind it.
            for (std::size_t i = st.loader ? 1 : 0; i < st.queue->size(); ++i) {
                if ((*st.queue)[i].target.get() == raw) {
                    st.queue->erase(st.queue->begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
            if (st.queue->empty()) st.queue.reset();
        });
    }
    s.queue->push_back(std::move(r));
    // Only the request that starts a queue schedules the work; later ones are reached through
    // moveOn. A second start would run two passes over the same queue.
    if (s.queue->size() == 1) BTween::callOnNextFrame([] { nextSlot(); });
}

bool SmoothImageLoad::urlExistsInCue(std::string_view url) {
    const Shared& s = shared();
    if (!s.queue) return false;
    return std::any_of(s.queue->begin(), s.queue->end(), [&](const Request& r) { return r.url == url; });
}

bool SmoothImageLoad::hasCue() { return shared().queue && !shared().queue->empty(); }

std::optional<Bitmap> SmoothImageLoad::getFromCache(std::string_view url) {
    const Shared& s = shared();
    if (!s.cache) return std::nullopt;
    for (const auto& [u, b] : *s.cache)
        if (u == url) return b;
    return std::nullopt;
}

bool SmoothImageLoad::existsInCache(std::string_view url) {
    const Shared& s = shared();
    return s.cache && std::any_of(s.cache->begin(), s.cache->end(), [&](const auto& p) { return p.first == url; });
}

void SmoothImageLoad::killCache() { shared().cache.reset(); }

void SmoothImageLoad::nextSlot() {
    Shared& s = shared();
    s.loader.reset();
    // The queue may have been emptied between the scheduling and this frame.
    if (!s.queue || s.queue->empty()) return;
    Request& head = s.queue->front();
    // From here on, removing the head's target no longer drops any of the requests it has queued
    // so far.
    for (Request& q : *s.queue)
        if (q.target == head.target && q.watch) unwatch(q);
    // bmpdata was left by an earlier load of the same address. Waiting a frame here also keeps a
    // run of ready pictures from being delivered in one nested call.
    if (head.bmpdata || existsInCache(head.url)) {
        BTween::callOnNextFrame([] { deliverWithoutLoad(); });
        return;
    }
    ++s.fetches;
    FetchOptions options;
    options.maxBytes = kMaxBytes;
    s.loader = FrameworkServices::fetcher().fetch(
        head.url, options,
        [](std::size_t loaded, std::size_t total) {
            Shared& st = shared();
            if (!st.queue || st.queue->empty()) return;
            // A total of 0 would divide by zero, so progress stays at 0 then.
            progress = total == 0 ? 0.0 : static_cast<double>(loaded) / static_cast<double>(total);
            Value data = Value::object();
            data.set("bytesLoaded", Value(static_cast<double>(loaded)));
            data.set("bytesTotal", Value(static_cast<double>(total)));
            // The copy keeps the target alive even if a listener empties the queue during the
            // event.
            std::shared_ptr<DisplayObjectContainer> target = st.queue->front().target;
            target->dispatchEventWith("progress", false, data);
        },
        [](const FetchResult& r) {
            Shared& st = shared();
            if (!st.queue || st.queue->empty()) return;
            if (!r.ok) {
                failed("ioError", "Error loading image: " + r.error);
                return;
            }
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.body.data());
            std::optional<Bitmap> picture = ImageDecoder::decode(std::span<const std::uint8_t>(bytes, r.body.size()),
                                                                 Fetcher::withoutQuery(st.queue->front().url));
            if (!picture) {
                failed("ioError", "Error loading image: the answer is no picture that decodes");
                return;
            }
            deliver(*picture, true);
        });
}

// Needs a queue with a head, which the callers check. Waiting requests for the same address are
// not failed along with it; each gets its own attempt when its turn comes.
void SmoothImageLoad::failed(const std::string& eventType, const std::string& why) {
    Shared& s = shared();
    trace(why);
    s.loader.reset();
    std::shared_ptr<DisplayObjectContainer> target = s.queue->front().target;
    // The queue advances before the event, so a listener sees it without the failed request and
    // may add new ones.
    moveOn();
    target->dispatchEventWith(eventType, false, Value(why));
}

void SmoothImageLoad::deliver(const Bitmap& natural, bool afterLoad) {
    Shared& s = shared();
    // A copy, because moveOn removes the front while the target is still needed for the event.
    Request head = s.queue->front();
    const Fitted f = fit(natural, head.maxwidth, head.maxheight, head.scaletype);
    auto image = std::make_shared<Image>(Texture::fromBitmap(f.pixels, true));
    image->setScaleX(f.scaleX);
    image->setScaleY(f.scaleY);
    head.target->addChild(image);
    if (afterLoad) {
        // Passes on the fitted pixels, not the natural ones: after a crop mode the others get the
        // cropped box and fit that to their own bounds. In the other modes the pixels are
        // unchanged and only the scale differs.
        for (std::size_t i = 1; i < s.queue->size(); ++i)
            if ((*s.queue)[i].url == head.url) (*s.queue)[i].bmpdata = f.pixels;
        // The cache is tested again because killCache may have dropped it during the load.
        if (head.cache && s.cache && !existsInCache(head.url)) s.cache->emplace_back(head.url, f.pixels);
    }
    s.loader.reset();
    moveOn();
    head.target->dispatchEventWith(std::string(Event::COMPLETE));
}

void SmoothImageLoad::deliverWithoutLoad() {
    Shared& s = shared();
    if (!s.queue || s.queue->empty()) return;
    const Request& head = s.queue->front();
    // Takes a copy, so the pixels outlive the queue entry that deliver removes.
    std::optional<Bitmap> pixels = getFromCache(head.url);
    if (!pixels) pixels = head.bmpdata;
    // Reached when the head found on this frame is not the one nextSlot saw, or when the cache was
    // dropped in between.
    if (!pixels) {
        moveOn();
        return;
    }
    deliver(*pixels, false);
}

void SmoothImageLoad::moveOn() {
    Shared& s = shared();
    if (!s.queue) return;
    if (s.queue->size() > 1) {
        s.queue->pop_front();
        // Runs at once, so the next fetch may already have started when the finished request's
        // event goes out.
        nextSlot();
    } else {
        // Clearing the queue makes hasCue answer false and lets the next imageLoad start the work
        // again.
        s.queue.reset();
    }
}

void SmoothImageLoad::killCue() {
    trace("Called killCue()");
    Shared& s = shared();
    if (s.loader) s.loader->cancel();
    s.loader.reset();
    if (!s.queue) return;
    // The queue is moved out before any event, so a listener that calls imageLoad starts a fresh
    // queue and does not disturb this loop. The cache is kept.
    std::deque<Request> q = std::move(*s.queue);
    s.queue.reset();
    for (Request& r : q) {
        unwatch(r);
        r.target->dispatchEventWith(std::string(CANCEL_LOAD));
    }
}

void SmoothImageLoad::reset() {
    Shared& s = shared();
    if (s.loader) s.loader->cancel();
    if (s.queue)
        for (Request& r : *s.queue) unwatch(r);
    // Also sets the fetch count back to 0, which killCue leaves alone.
    s = Shared{};
    progress = 0;
}

}  // namespace gld
