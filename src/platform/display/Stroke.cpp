/*
 * Collects thick, coloured vertices and turns them into a triangle mesh only when the stroke is
 * drawn. Edits go through changed(), which marks the mesh stale, so render() rebuilds once however
 * many vertices arrived since the last frame. The point test and the bounds read the vertices
 * themselves and are right even before a rebuild. A rebuild lays two mesh vertices, left and
 * right, for each point of the line, then hands the strip over directly or has it cut into texture
 * copies.
 */
#include "platform/display/Stroke.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Trace.h"
#include "platform/display/DisplayRenderer.h"

namespace gld {
namespace {
// How far a mitre may reach, in half thicknesses, before the joint is cut short.
constexpr double kMiterLimit = 4;
}  // namespace

void Stroke::clear() {
    // An already empty stroke keeps its mesh state, so clearing it again costs no rebuild.
    if (points_.empty()) return;
    points_.clear();
    changed();
}

void Stroke::addVertex(double x, double y, double thickness, std::uint32_t rgb, double alpha) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        Trace::once("stroke '" + name() + "': a vertex that is not a finite number was refused");
        return;
    }
    if (points_.size() >= kMaxVertices) {
        Trace::once("stroke '" + name() + "': vertices past " + std::to_string(kMaxVertices) + " are refused");
        return;
    }
    // NaN fails the comparison and infinity fails isfinite, so either counts as 0 and cannot reach
    // the mesh.
    const double t = thickness > 0 && std::isfinite(thickness) ? thickness : 0.0;
    const float a = alpha > 0 ? static_cast<float>(std::min(alpha, 1.0)) : 0.0f;
    points_.push_back({x, y, t, rgb & 0xffffffu, a});
    changed();
}

void Stroke::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    changed();
}

bool Stroke::isOnLine(const Point& p) const {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    // Fewer than two vertices give no segment, so nothing is hit. Writing i + 1 < size() avoids
    // subtracting from an unsigned zero.
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const StrokePoint& a = points_[i];
        const StrokePoint& b = points_[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        // Projects the point on the segment, 0 at a and 1 at b. From (0,0) to (10,0) with
        // thickness 4 growing to 9, the point (4,3) gives t = 40 / 100 = 0.4, thickness 6 and half
        // 3; its distance is exactly 3, so it is on the line. A segment of no length is tested as
        // its first end.
        double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double nx = a.x + dx * t - p.x, ny = a.y + dy * t - p.y;
        const double half = (a.thickness + (b.thickness - a.thickness) * t) / 2;
        if (nx * nx + ny * ny <= half * half) return true;
    }
    return false;
}

void Stroke::rebuildMesh() {
    // Cleared before the early returns: a line too short to draw leaves an empty mesh and is not
    // tried again until the next edit.
    meshDirty_ = false;
    strip_.clear();
    stripIndices_.clear();
    meshVertices_.clear();
    meshIndices_.clear();
    const std::size_t n = points_.size();
    if (n < 2) return;
    const bool textured = texture_ && !texture_->isEmpty() && texture_->contentWidth() > 0;
    const double texWidth = textured ? texture_->contentWidth() : 1;

    // Each segment's unit normal; a segment of no length borrows its neighbour's.
    auto normalOf = [&](std::size_t seg, double& nx, double& ny) {
        const double dx = points_[seg + 1].x - points_[seg].x, dy = points_[seg + 1].y - points_[seg].y;
        const double len = std::hypot(dx, dy);
        // Finite ends can still lie so far apart that the length overflows to infinity; such a
        // segment has no usable normal either. The outputs are left untouched on failure.
        if (!(len > 0) || !std::isfinite(len)) return false;
        // The side to the left of the direction of travel on a y-down screen (up, for a line drawn
        // rightwards): the texture's top row (v 0) runs along it.
        nx = dy / len;
        ny = -dx / len;
        return true;
    };
    // The incoming normal of each vertex: the last segment of some length before it (at the start,
    // the first segment of some length).
    double inX = 0, inY = -1;
    bool haveNormal = false;
    for (std::size_t s = 0; s + 1 < n && !haveNormal; ++s) haveNormal = normalOf(s, inX, inY);
    if (!haveNormal) return;  // every vertex in one place: nothing to draw

    double along = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double outX = inX, outY = inY;
        if (i + 1 < n && !normalOf(i, outX, outY)) {
            outX = inX;
            outY = inY;
        }
        // The mitre: halfway between the two normals, long enough to keep the thickness.
        double mx = inX + outX, my = inY + outY;
        const double ml = std::hypot(mx, my);
        double scale = 1;
        if (ml > 1e-9) {
            mx /= ml;
            my /= ml;
            // The cosine of half the turn. At a right angle it is about 0.707, so the joint
            // reaches 1.414 half thicknesses and both edges stay parallel to their segments. At
            // 0.25 or below the reach is held at 4, as it would otherwise grow without bound.
            const double cosHalf = mx * outX + my * outY;
            scale = cosHalf > 1.0 / kMiterLimit ? 1 / cosHalf : kMiterLimit;
        } else {
            // A full turn back: square the end off along the incoming normal.
            mx = inX;
            my = inY;
        }
        const StrokePoint& p = points_[i];
        // Distance travelled so far, which drives u: with a texture 64 wide, a vertex 160 along
        // the line gets u 2.5.
        if (i > 0) along += std::hypot(p.x - points_[i - 1].x, p.y - points_[i - 1].y);
        const double half = p.thickness / 2 * scale;
        MeshVertex left, right;
        left.x = p.x + mx * half;
        left.y = p.y + my * half;
        right.x = p.x - mx * half;
        right.y = p.y - my * half;
        left.rgb = right.rgb = p.rgb;
        left.alpha = right.alpha = p.alpha;
        left.u = right.u = static_cast<float>(along / texWidth);
        left.v = 0;
        right.v = 1;
        strip_.push_back(left);
        strip_.push_back(right);
        if (i > 0) {
            const int b = static_cast<int>(2 * (i - 1));
            // Two triangles join the previous pair (b, b + 1) to this one (b + 2, b + 3). For the
            // first segment that is 0, 1, 2 and 1, 3, 2.
            for (int k : {b, b + 1, b + 2, b + 1, b + 3, b + 2}) stripIndices_.push_back(k);
        }
        // A segment of no length passes the earlier normal on, so repeated points do not bend the
        // joint.
        inX = outX;
        inY = outY;
    }
    if (textured) {
        repeat_.cut(strip_, stripIndices_, texture_->uvMatrix(), meshVertices_, meshIndices_);
    } else {
        // Swapping avoids a copy and keeps both buffers' capacity; the start of each rebuild
        // empties all four, so what is swapped back does not matter.
        meshVertices_.swap(strip_);
        meshIndices_.swap(stripIndices_);
    }
}

Rectangle Stroke::getBounds(const DisplayObject* targetSpace) const {
    if (points_.empty()) return DisplayObject::getBounds(targetSpace);
    const Matrix m = getTransformationMatrix(targetSpace);
    std::vector<Point> corners;
    corners.reserve(points_.size() * 4);
    // Each vertex adds a square as wide as its thickness. The corners are transformed before they
    // are enclosed, so a rotated or scaled stroke is measured in the target space.
    for (const StrokePoint& s : points_) {
        const double h = s.thickness / 2;
        for (const Point& c :
             {Point{s.x - h, s.y - h}, Point{s.x + h, s.y - h}, Point{s.x - h, s.y + h}, Point{s.x + h, s.y + h}})
            corners.push_back(m.transformPoint(c));
    }
    return Rectangle::enclosing(corners);
}

DisplayObject* Stroke::hitTest(const Point& localPoint) {
    if (!visible() || !touchable() || !(alpha() > 0)) return nullptr;
    return isOnLine(localPoint) ? this : nullptr;
}

void Stroke::render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) {
    if (meshDirty_) rebuildMesh();
    if (meshIndices_.empty()) return;
    const bool textured = texture_ && !texture_->isEmpty();
    renderer.addTriangles(textured ? texture_->source() : nullptr, blend, world, meshVertices_, meshIndices_, alpha);
}

std::vector<std::string> Stroke::fieldNames() const {
    auto names = DisplayObject::fieldNames();
    names.emplace_back("numVertices");
    return names;
}

std::optional<Value> Stroke::getField(std::string_view name) const {
    if (name == "numVertices") return Value(static_cast<std::int64_t>(points_.size()));
    return DisplayObject::getField(name);
}

void Stroke::dispose() {
    texture_.reset();
    points_.clear();
    // With no points left, a later render() rebuilds to an empty mesh and draws nothing.
    changed();
    DisplayObject::dispose();
}

}  // namespace gld
