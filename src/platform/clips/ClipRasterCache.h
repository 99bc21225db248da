#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/clips/ClipMatrix.h"
#include "platform/clips/ClipRect.h"
#include "platform/clips/ColorTransform.h"
#include "platform/render/Bitmap.h"

namespace gld {

// What librsvg made of an SVG text before: the measured bounds, and the pixels a draw into a
// blank bitmap produced. The SVG text a clip state is written as fixes what it measures and
// draws, so a screen that opens again gets its pictures without a parse or a rasterisation.
// Bounded in bytes (keys and pixels both count); the least recently used entries go first and
// an entry larger than a quarter of the budget is never kept. Single-threaded, like the rest of
// the clip runtime.
class ClipRasterCache {
public:
    // Most of what a long session reuses fits in this (a full-screen sky is under a quarter of
    // it); a larger cache buys few more hits and shows as resident memory that only grows.
    static constexpr std::size_t kDefaultBudget = 16u * 1024u * 1024u;

    explicit ClipRasterCache(std::size_t budgetBytes = kDefaultBudget);
    ClipRasterCache(const ClipRasterCache&) = delete;
    ClipRasterCache& operator=(const ClipRasterCache&) = delete;

    // The one the clip renderer uses.
    static ClipRasterCache& shared();

    // Keys. `fonts` is the font registry's revision: a face registered later may draw text differently.
    static std::string boundsKey(std::string_view svg, const std::string& target, bool targetUnscaled,
                                 const ClipRect& viewport, std::uint64_t fonts);
    static std::string pixelsKey(std::string_view svg, int width, int height, const ClipMatrix& matrix,
                                 const ColorTransform& color, bool smoothing, std::uint64_t fonts);

    // nullopt when the key is not held.
    std::optional<ClipRect> bounds(const std::string& key);
    void storeBounds(const std::string& key, const ClipRect& rect);
    // Copies the pixels held under the key into `target` when they are there and of its size.
    bool copyPixels(const std::string& key, Bitmap& target);
    void storePixels(const std::string& key, const Bitmap& picture);

    // True when every pixel is 0 (fully transparent black): the only pictures drawn from cache.
    static bool blank(const Bitmap& bitmap);

    void clear();
    std::size_t budget() const { return budget_; }
    std::size_t bytes() const { return bytes_; }
    std::size_t entries() const { return order_.size(); }
    std::uint64_t hits() const { return hits_; }
    std::uint64_t misses() const { return misses_; }

private:
    struct Entry {
        std::string key;
        ClipRect rect;
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
        std::size_t cost = 0;
    };
    using Order = std::list<Entry>;  // most recently used first

    Entry* find(const std::string& key);
    void store(Entry entry);
    void evictTo(std::size_t limit);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t hits_ = 0;
    std::uint64_t misses_ = 0;
    Order order_;
    std::unordered_map<std::string_view, Order::iterator> index_;  // views into the entries' keys
};

}  // namespace gld
