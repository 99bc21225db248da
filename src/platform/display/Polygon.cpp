/*
 * Holds an outline of coloured vertices and turns it into a drawable mesh in two cached stages:
 * the outline is cut into triangles, then those are copied or split along texture repeats. Setters
 * only mark stages as stale; triangles() and rebuildMesh() do the work when drawing, hit testing
 * or a field query needs it. Moving or adding a vertex stales both stages, while a new colour,
 * opacity or texture stales the mesh alone.
 */
#include "platform/display/Polygon.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Trace.h"
#include "platform/display/DisplayRenderer.h"

namespace gld {
namespace {
float unitAlpha(double a) { return a > 0 ? static_cast<float>(std::min(a, 1.0)) : 0.0f; }  // NaN gives 0
// NaN and negative numbers give black, and numbers past 0xffffff give white, so the cast is only
// reached with a value that fits.
std::uint32_t rgbOf(double v) {
    if (!(v >= 0)) return 0;
    if (v >= 16777215.0) return 0xffffff;
    return static_cast<std::uint32_t>(v);
}
// Positive when p lies on the inner side of edge a to b for a triangle that turns positively. For
// a (0, 0), b (10, 0) and p (5, 3) it is 10·3 - 0·5 = 30.
double cross(const Point& a, const Point& b, const Point& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}
}  // namespace

Polygon::Polygon(const std::vector<Point>& outline, std::uint32_t rgb) {
    for (const Point& p : outline) addVertex(p.x, p.y, rgb);
}

void Polygon::addVertex(double x, double y, std::uint32_t rgb, double alpha) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        Trace::once("polygon '" + name() + "': a vertex that is not a finite number was refused");
        return;
    }
    // The same limit as the triangulator's, so an outline built here is never cut short there.
    if (vertices_.size() >= PolygonTriangulator::kMaxPoints) {
        Trace::once("polygon '" + name() + "': vertices past " + std::to_string(PolygonTriangulator::kMaxPoints) +
                    " are refused");
        return;
    }
    MeshVertex v;
    v.x = x;
    v.y = y;
    v.rgb = rgb & 0xffffffu;
    v.alpha = unitAlpha(alpha);
    vertices_.push_back(v);
    outlineChanged();
}

bool Polygon::validIndex(int index, const char* what) const {
    if (index >= 0 && index < numVertices()) return true;
    Trace::line(std::string("polygon '") + name() + "': " + what + " of vertex " + std::to_string(index) +
                " out of 0.." + std::to_string(numVertices() - 1));
    return false;
}

void Polygon::setVertexPosition(int index, double x, double y) {
    if (!validIndex(index, "position")) return;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        Trace::once("polygon '" + name() + "': a vertex that is not a finite number was refused");
        return;
    }
    MeshVertex& v = vertices_[static_cast<std::size_t>(index)];
    // Setting the same place again must not cost a new triangulation.
    if (v.x == x && v.y == y) return;
    v.x = x;
    v.y = y;
    outlineChanged();
}

void Polygon::setVertexColor(int index, std::uint32_t rgb) {
    if (!validIndex(index, "colour")) return;
    vertices_[static_cast<std::size_t>(index)].rgb = rgb & 0xffffffu;
    // The triangles depend on positions only, so they stay valid; the mesh holds copies of the
    // colours and must be rebuilt.
    meshDirty_ = true;
    changed();
}

void Polygon::setVertexAlpha(int index, double alpha) {
    if (!validIndex(index, "opacity")) return;
    vertices_[static_cast<std::size_t>(index)].alpha = unitAlpha(alpha);
    meshDirty_ = true;
    changed();
}

void Polygon::setColor(std::uint32_t rgb) {
    for (MeshVertex& v : vertices_) v.rgb = rgb & 0xffffffu;
    meshDirty_ = true;
    changed();
}

void Polygon::clear() {
    vertices_.clear();
    outlineChanged();
}

MeshVertex Polygon::vertex(int index) const {
    // Spelled out because a default MeshVertex is white and opaque, not zero.
    if (index < 0 || index >= numVertices()) return MeshVertex{0, 0, 0, 0, 0, 0};
    return vertices_[static_cast<std::size_t>(index)];
}

void Polygon::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    meshDirty_ = true;
    changed();
}

void Polygon::outlineChanged() {
    trianglesDirty_ = true;
    meshDirty_ = true;
    changed();
}

// The outline is copied in vertex order, so the resulting indices apply directly to vertices_. The
// returned reference is to the cache, and its contents change with the next cut.
const std::vector<int>& Polygon::triangles() const {
    if (trianglesDirty_) {
        trianglesDirty_ = false;
        outline_.clear();
        for (const MeshVertex& v : vertices_) outline_.push_back({v.x, v.y});
        triangulator_.triangulate(outline_, triangles_);
    }
    return triangles_;
}

void Polygon::rebuildMesh() const {
    meshDirty_ = false;
    const std::vector<int>& tris = triangles();
    // The size checks also protect the divisions below from a zero width or height.
    const bool textured =
        texture_ && !texture_->isEmpty() && texture_->contentWidth() > 0 && texture_->contentHeight() > 0;
    if (!textured) {
        meshVertices_ = vertices_;
        meshIndices_ = tris;
        return;
    }
    // Coordinates in texture copies from the origin, then cut at every copy's border.
    tiled_ = vertices_;
    const double tw = texture_->contentWidth(), th = texture_->contentHeight();
    // Only the copy gets texture coordinates. They count copies of the texture from the origin:
    // with a width of 64, x = 160 gives u = 2.5, which is two and a half copies across.
    for (MeshVertex& v : tiled_) {
        v.u = static_cast<float>(v.x / tw);
        v.v = static_cast<float>(v.y / th);
    }
    repeat_.cut(tiled_, tris, texture_->uvMatrix(), meshVertices_, meshIndices_);
}

Rectangle Polygon::getBounds(const DisplayObject* targetSpace) const {
    if (vertices_.empty()) return DisplayObject::getBounds(targetSpace);
    const Matrix m = getTransformationMatrix(targetSpace);
    std::vector<Point> corners;
    corners.reserve(vertices_.size());
    // Transforming the vertices rather than a local box keeps the result tight under rotation. If
    // (0, 0), (10, 0), (0, 10) land on (0, 0), (7.07, 7.07), (-7.07, 7.07), the box is 14.14 by
    // 7.07, where a turned 10 by 10 box would need 14.14 by 14.14.
    for (const MeshVertex& v : vertices_) corners.push_back(m.transformPoint(v.x, v.y));
    return Rectangle::enclosing(corners);
}

DisplayObject* Polygon::hitTest(const Point& p) {
    if (!visible() || !touchable() || !(alpha() > 0)) return nullptr;
    const std::vector<int>& tris = triangles();
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const MeshVertex& a = vertices_[static_cast<std::size_t>(tris[t])];
        const MeshVertex& b = vertices_[static_cast<std::size_t>(tris[t + 1])];
        const MeshVertex& c = vertices_[static_cast<std::size_t>(tris[t + 2])];
        const Point pa{a.x, a.y}, pb{b.x, b.y}, pc{c.x, c.y};
        // Relies on the triangulator giving only positively turning triangles; zero counts as
        // inside, so shared edges leave no gaps. In (0, 0), (10, 0), (0, 10), the point (3, 3)
        // gives 30, 40 and 30 and hits, while (8, 8) gives -60 on the second edge and misses.
        if (cross(pa, pb, p) >= 0 && cross(pb, pc, p) >= 0 && cross(pc, pa, p) >= 0) return this;
    }
    return nullptr;
}

void Polygon::render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) {
    // A hit test may already have refreshed the triangles and cleared their flag; meshDirty_ is
    // still set then, so the mesh catches up here.
    if (meshDirty_ || trianglesDirty_) rebuildMesh();
    if (meshIndices_.empty()) return;
    const bool textured = texture_ && !texture_->isEmpty();
    renderer.addTriangles(textured ? texture_->source() : nullptr, blend, world, meshVertices_, meshIndices_, alpha);
}

bool Polygon::setProperty(std::string_view name, double value) {
    if (name == "color") {
        setColor(rgbOf(value));
        return true;
    }
    return DisplayObject::setProperty(name, value);
}

std::optional<double> Polygon::getProperty(std::string_view name) const {
    // Vertices may differ in colour, so the first one stands for the whole, though setting "color"
    // paints them all.
    if (name == "color") return vertices_.empty() ? 0.0 : static_cast<double>(vertices_.front().rgb);
    return DisplayObject::getProperty(name);
}

std::vector<std::string> Polygon::propertyNames() const {
    auto names = DisplayObject::propertyNames();
    names.emplace_back("color");
    return names;
}

std::vector<std::string> Polygon::fieldNames() const {
    auto names = DisplayObject::fieldNames();
    names.emplace_back("numVertices");
    names.emplace_back("numTriangles");
    return names;
}

std::optional<Value> Polygon::getField(std::string_view name) const {
    if (name == "numVertices") return Value(static_cast<std::int64_t>(vertices_.size()));
    // Asking for this count may trigger the triangulation.
    if (name == "numTriangles") return Value(static_cast<std::int64_t>(triangles().size() / 3));
    return DisplayObject::getField(name);
}

void Polygon::dispose() {
    // The vertices are kept; marking the mesh stale makes a later rebuild follow the untextured
    // path.
    texture_.reset();
    meshDirty_ = true;
    DisplayObject::dispose();
}

}  // namespace gld
