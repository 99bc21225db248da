/*
 * Keeps measured bounds and drawn pixels under binary keys built from a digest of the SVG text and
 * the other inputs of the result. Both kinds of entry share one list, ordered by last use, and one
 * index into it. A caller builds a key, tries the lookup, and stores its own result after a miss.
 * Storing evicts from the old end of the list first, so the byte count stays within the budget.
 */
#include "platform/clips/ClipRasterCache.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/clips/TextDigest.h"

namespace gld {
namespace {

// What an entry costs besides its key and pixels: the entry, its list and index nodes.
constexpr std::size_t kEntryOverhead = sizeof(std::string) * 2 + 128;

template <typename T>
void put(std::string& key, const T& value) {
    // Copying raw bytes is valid only for such types. The keys follow this machine's byte order
    // and type sizes, so they mean something only within the running process.
    static_assert(std::is_trivially_copyable_v<T>);
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

// The kind byte comes first because bounds and pixel entries share one index; it keeps a 'b' key
// from ever equalling a 'p' key.
void putDigest(std::string& key, char kind, std::string_view svg, std::uint64_t fonts) {
    const TextDigest d = TextDigest::of(svg);
    key.push_back(kind);
    put(key, d.first);
    put(key, d.second);
    put(key, d.length);
    put(key, fonts);
}

}  // namespace

ClipRasterCache::ClipRasterCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

ClipRasterCache& ClipRasterCache::shared() {
    static ClipRasterCache cache;
    return cache;
}

std::string ClipRasterCache::boundsKey(std::string_view svg, const std::string& target, bool targetUnscaled,
                                       const ClipRect& viewport, std::uint64_t fonts) {
    std::string key;
    key.reserve(80 + target.size());
    putDigest(key, 'b', svg, fonts);
    put(key, targetUnscaled);
    for (double v : {viewport.x, viewport.y, viewport.width, viewport.height}) put(key, v);
    key += target;  // last, so that no other field can run into it
    return key;
}

std::string ClipRasterCache::pixelsKey(std::string_view svg, int width, int height, const ClipMatrix& m,
                                       const ColorTransform& c, bool smoothing, std::uint64_t fonts) {
    std::string key;
    key.reserve(160);
    putDigest(key, 'p', svg, fonts);
    put(key, width);
    put(key, height);
    put(key, smoothing);
    // Doubles are compared by their bytes, so 0.0 and -0.0 make different keys; that costs a
    // redraw, not a wrong picture.
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) put(key, v);
    for (double v : {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier, c.redOffset,
                     c.greenOffset, c.blueOffset, c.alphaOffset})
        put(key, v);
    return key;
}

ClipRasterCache::Entry* ClipRasterCache::find(const std::string& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) {
        ++misses_;
        return nullptr;
    }
    ++hits_;
    // splice relinks the node without copying it, so the iterator and the key view held in the
    // index stay valid.
    order_.splice(order_.begin(), order_, it->second);
    return &*it->second;
}

std::optional<ClipRect> ClipRasterCache::bounds(const std::string& key) {
    const Entry* e = find(key);
    if (!e) return std::nullopt;
    return e->rect;
}

void ClipRasterCache::storeBounds(const std::string& key, const ClipRect& rect) {
    Entry e;
    e.key = key;
    e.rect = rect;
    store(std::move(e));
}

bool ClipRasterCache::copyPixels(const std::string& key, Bitmap& target) {
    const Entry* e = find(key);
    // The size is checked before copying, so on false the target is untouched. find has already
    // counted a held key as a hit by then.
    if (!e || e->width != target.width || e->height != target.height || e->pixels.size() != target.pixels.size())
        return false;
    std::copy(e->pixels.begin(), e->pixels.end(), target.pixels.begin());
    return true;
}

void ClipRasterCache::storePixels(const std::string& key, const Bitmap& picture) {
    // Checked before the pixels are copied: a picture too large to keep costs nothing.
    if (picture.pixels.size() * sizeof(std::uint32_t) + key.size() + kEntryOverhead > budget_ / 4) return;
    Entry e;
    e.key = key;
    e.width = picture.width;
    e.height = picture.height;
    e.pixels = picture.pixels;
    store(std::move(e));
}

void ClipRasterCache::store(Entry entry) {
    entry.cost = entry.key.size() * 2 + entry.pixels.size() * sizeof(std::uint32_t) + kEntryOverhead;
    // With the default 16 MiB budget the limit is 4 MiB: a 1024 x 1024 picture fills that with
    // pixels alone and is refused once key and overhead are added, while 1000 x 1000 fits.
    if (entry.cost > budget_ / 4) return;
    // Storing under a held key replaces the entry; its cost must come off before the node is
    // erased.
    if (const auto it = index_.find(entry.key); it != index_.end()) {
        bytes_ -= it->second->cost;
        order_.erase(it->second);
        index_.erase(it);
    }
    // The subtraction can't wrap, as the cost is at most a quarter of the budget. Making room
    // first keeps the total within the budget after the insert.
    evictTo(budget_ - entry.cost);
    order_.push_front(std::move(entry));
    // The index key is a view, so it must be taken from the string inside the list node, not from
    // the moved-from argument.
    index_.emplace(order_.front().key, order_.begin());
    bytes_ += order_.front().cost;
}

void ClipRasterCache::evictTo(std::size_t limit) {
    while (bytes_ > limit && !order_.empty()) {
        const Entry& last = order_.back();
        bytes_ -= last.cost;
        // The index entry goes before the node, because last.key lives in that node.
        index_.erase(last.key);
        order_.pop_back();
    }
}

bool ClipRasterCache::blank(const Bitmap& bitmap) {
    // Or-ing a block at a time lets the compiler use wide registers; a drawn-on bitmap usually
    // shows ink within its first blocks.
    constexpr std::size_t kBlock = 256;
    const std::uint32_t* p = bitmap.pixels.data();
    const std::size_t n = bitmap.pixels.size();
    std::size_t i = 0;
    // Whole blocks first, then the rest: 600 pixels are two blocks of 256 and 88 single ones. A
    // bitmap without pixels counts as blank.
    for (; i + kBlock <= n; i += kBlock) {
        std::uint32_t any = 0;
        for (std::size_t j = 0; j < kBlock; ++j) any |= p[i + j];
        if (any) return false;
    }
    std::uint32_t any = 0;
    for (; i < n; ++i) any |= p[i];
    return any == 0;
}

void ClipRasterCache::clear() {
    // The index is emptied first since its keys point into the entries. Hit and miss counts carry
    // on.
    index_.clear();
    order_.clear();
    bytes_ = 0;
}

}  // namespace gld
