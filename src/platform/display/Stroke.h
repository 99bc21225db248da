#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/MeshVertex.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureRepeat.h"

namespace gld {

// A polyline in its own space whose vertices carry a thickness, a colour and an opacity, drawn as
// a strip of triangles with mitred joints (a very sharp joint is cut short at twice its
// thickness). Optionally textured: u runs along the line, one texture width a copy, repeating;
// v runs across it, the texture's height fitted to the thickness, its top row on the line's left
// (the upper side of a line drawn rightwards). Rebuilt each frame with clear()
// and addVertex(): its buffers keep their size, so a steady frame allocates nothing.
//
// Its point test: a point is on the line when its distance to a segment is at most half the
// thickness interpolated at the segment's nearest point. Touches hit it there and nowhere else.
class Stroke : public DisplayObject {
public:
    Stroke() = default;

    void clear();
    // A place that is not finite is refused (traced); a thickness that is not a positive number
    // counts as 0, an opacity is kept within 0..1.
    void addVertex(double x, double y, double thickness = 1, std::uint32_t rgb = 0xffffff, double alpha = 1);
    int numVertices() const { return static_cast<int>(points_.size()); }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture);

    // The point test above, in the stroke's own space.
    bool isOnLine(const Point& localPoint) const;

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& localPoint) override;
    void render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) override;
    std::vector<std::string> fieldNames() const override;  // adds "numVertices"
    std::optional<Value> getField(std::string_view name) const override;
    void dispose() override;
    std::string className() const override { return "Stroke"; }

    // Vertices past this many are refused (traced).
    static constexpr std::size_t kMaxVertices = 1 << 20;

private:
    struct StrokePoint {
        double x, y, thickness;
        std::uint32_t rgb;
        float alpha;
    };
    // Drawn state changed: the hook where the stage's redraw bookkeeping is told.
    void changed() { meshDirty_ = true; }
    void rebuildMesh();

    std::vector<StrokePoint> points_;
    std::shared_ptr<Texture> texture_;
    bool meshDirty_ = true;
    std::vector<MeshVertex> strip_, meshVertices_;
    std::vector<int> stripIndices_, meshIndices_;
    TextureRepeat repeat_;
};

}  // namespace gld
