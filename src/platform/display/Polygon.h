#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/MeshVertex.h"
#include "platform/display/PolygonTriangulator.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureRepeat.h"

namespace gld {

// A filled simple polygon in its own space: an outline of vertices, each with a colour and an
// opacity, solid or textured. A texture repeats over the shape at its own size from the origin
// (one texture pixel a unit), multiplied by the vertex colours. The outline is cut into triangles
// once after its vertices change (ear clipping), and a textured one is cut again along the
// texture's borders, so the renderers, which clamp texture coordinates, still repeat it. Hit where
// it is drawn: inside one of its triangles.
class Polygon : public DisplayObject {
public:
    Polygon() = default;
    explicit Polygon(const std::vector<Point>& outline, std::uint32_t rgb = 0xffffff);

    // A vertex that is not finite is refused (traced), as is one past PolygonTriangulator::kMaxPoints.
    void addVertex(double x, double y, std::uint32_t rgb = 0xffffff, double alpha = 1);
    // Out-of-range indexes are ignored (traced).
    void setVertexPosition(int index, double x, double y);
    void setVertexColor(int index, std::uint32_t rgb);
    void setVertexAlpha(int index, double alpha);
    // Every vertex takes this colour.
    void setColor(std::uint32_t rgb);
    void clear();
    int numVertices() const { return static_cast<int>(vertices_.size()); }
    // The vertex (place, colour, opacity); a zero vertex for an index out of range.
    MeshVertex vertex(int index) const;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture);

    // The triangles of the outline, as index triples into the vertices (cut when asked after a change).
    const std::vector<int>& triangles() const;

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& localPoint) override;
    void render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) override;
    bool setProperty(std::string_view name, double value) override;  // adds "color"
    std::optional<double> getProperty(std::string_view name) const override;
    std::vector<std::string> propertyNames() const override;
    std::vector<std::string> fieldNames() const override;  // adds "numVertices", "numTriangles"
    std::optional<Value> getField(std::string_view name) const override;
    void dispose() override;
    std::string className() const override { return "Polygon"; }

private:
    bool validIndex(int index, const char* what) const;
    void outlineChanged();
    // Drawn state changed: the hook where the stage's redraw bookkeeping is told.
    void changed() {}
    void rebuildMesh() const;

    std::vector<MeshVertex> vertices_;
    std::shared_ptr<Texture> texture_;
    mutable std::vector<Point> outline_;
    mutable std::vector<int> triangles_;
    mutable bool trianglesDirty_ = true;
    mutable bool meshDirty_ = true;
    mutable std::vector<MeshVertex> tiled_, meshVertices_;
    mutable std::vector<int> meshIndices_;
    mutable PolygonTriangulator triangulator_;
    mutable TextureRepeat repeat_;
};

}  // namespace gld
