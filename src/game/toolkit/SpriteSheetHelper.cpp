/*
 * Packs cells of differing sizes into one square bitmap and writes the atlas text that names each
 * cell's place. consolidateSprites gathers the cells in sequence order, arrange finds their
 * positions through tryPlace, and one shared index then links a cell, its name and its rectangle
 * while they are copied and described. The sequences stay in the layout, so getOffset can still
 * answer by name after dispose has freed the bitmaps.
 */
#include "game/toolkit/SpriteSheetHelper.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "game/toolkit/AtlasText.h"
#include "game/toolkit/BitmapOps.h"

namespace gld {
namespace {

bool overlaps(const SpriteSheetHelper::PackedRect& a, const SpriteSheetHelper::PackedRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Places every rectangle (in the given order) in a square of that side; false when one does not fit.
bool tryPlace(std::vector<SpriteSheetHelper::PackedRect>& sorted, int side) {
    // Positions left in r by a failed smaller side do no harm: only rectangles placed during this
    // attempt are tested for overlap.
    std::vector<SpriteSheetHelper::PackedRect> placed;
    placed.reserve(sorted.size());
    for (auto& r : sorted) {
        if (r.width > side || r.height > side) return false;
        bool found = false;
        for (int x = 0; x <= side - r.width && !found; ++x) {
            for (int y = 0; y <= side - r.height;) {
                SpriteSheetHelper::PackedRect probe{x, y, r.width, r.height};
                const auto hit =
                    std::find_if(placed.begin(), placed.end(),
                                 [&](const SpriteSheetHelper::PackedRect& p) { return overlaps(probe, p); });
                if (hit == placed.end()) {
                    r.x = x;
                    r.y = y;
                    found = true;
                    break;
                }
                // Every y up to the bottom of the rectangle hit overlaps it too: skip them.
                y = hit->y + hit->height;
            }
        }
        if (!found) return false;
        placed.push_back(r);
    }
    return true;
}

}  // namespace

std::vector<std::string> SpriteSheetHelper::sequences() const {
    std::vector<std::string> names;
    names.reserve(sprite_sequences.size());
    for (const auto& s : sprite_sequences) names.push_back(s.sequence);
    return names;
}

int SpriteSheetHelper::arrange(std::vector<PackedRect>& rects) {
    // Indices are sorted instead of the rectangles, so the positions can be written back in the
    // caller's order. consolidateSprites relies on that to match rects[i] with items[i]. The
    // stable sort keeps rectangles of equal size in their given order.
    std::vector<std::size_t> order(rects.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Widened before the multiplication, so a large area does not overflow an int.
        const long long areaA = static_cast<long long>(rects[a].width) * rects[a].height;
        const long long areaB = static_cast<long long>(rects[b].width) * rects[b].height;
        if (areaA != areaB) return areaA > areaB;
        return rects[a].width > rects[b].width;
    });
    std::vector<PackedRect> sorted;
    sorted.reserve(rects.size());
    for (std::size_t i : order) sorted.push_back(rects[i]);
    // Three rectangles of 10 × 6 are too wide for 2, 4 and 8. At 16 two of them stack at y 0 and
    // 6, but the third fits neither below (12 + 6 > 16) nor beside them (10 + 10 > 16). At 32 they
    // stand at y 0, 6 and 12, and 32 is returned. An empty list gives 2.
    for (int side = 2; side <= SpriteSequence::kMaxBitmapSide; side *= 2) {
        if (tryPlace(sorted, side)) {
            for (std::size_t k = 0; k < order.size(); ++k) {
                rects[order[k]].x = sorted[k].x;
                rects[order[k]].y = sorted[k].y;
            }
            return side;
        }
    }
    throw std::length_error("the packed sprite sheet would be larger than " +
                            std::to_string(SpriteSequence::kMaxBitmapSide) + " pixels on a side");
}

SpriteSheetHelper SpriteSheetHelper::consolidateSprites(std::vector<SpriteSequence> sequences) {
    SpriteSheetHelper layout;
    layout.sprite_sequences = std::move(sequences);
    if (!layout.sprite_sequences.empty()) layout.pool = layout.sprite_sequences.front().pool;

    struct Item {
        const Bitmap* bitmap;
        const std::string* name;
    };
    // The items point into layout.sprite_sequences, so that vector and its cells must stay
    // unchanged until the copying loop is done.
    std::vector<Item> items;
    std::vector<PackedRect> rects;
    for (const auto& seq : layout.sprite_sequences) {
        for (const Bitmap& cell : seq.sprites) {
            items.push_back({&cell, &seq.sequence});
            rects.push_back({0, 0, seq.cell_width, seq.cell_height});
        }
    }
    // Without any cells this still gives a 2 × 2 sheet, described by an atlas with no entries.
    const int side = arrange(rects);
    Bitmap sheet(side, side, 0);
    std::string xml = "<TextureAtlas imagePath=''>";
    for (std::size_t i = 0; i < items.size(); ++i) {
        BitmapOps::copyPixels(*items[i].bitmap, sheet, rects[i].x, rects[i].y);
        const std::string name = *items[i].name + "_" + std::string(i + 1, 'a');
        xml += "<SubTexture name='" + AtlasText::attribute(name) + "' x='" + std::to_string(rects[i].x) + "' y='" +
               std::to_string(rects[i].y) + "' width='" + std::to_string(rects[i].width) + "' height='" +
               std::to_string(rects[i].height) + "' />";
    }
    xml += "</TextureAtlas>";
    layout.spritesheet = std::move(sheet);
    layout.sparrow_xml = std::move(xml);
    return layout;
}

std::optional<Point> SpriteSheetHelper::getOffset(std::string_view sequenceName) const {
    for (const auto& s : sprite_sequences) {
        if (s.sequence == sequenceName) return s.cell_offset;
    }
    return std::nullopt;
}

void SpriteSheetHelper::dispose() {
    for (auto& s : sprite_sequences) s.dispose();
    spritesheet.reset();
}

}  // namespace gld
