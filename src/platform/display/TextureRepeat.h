#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "platform/display/Matrix.h"
#include "platform/display/MeshVertex.h"

namespace gld {

// Makes a texture repeat over a triangle mesh although the renderers clamp texture coordinates to
// the texture (SDL's geometry call does): the mesh comes in with coordinates in texture tiles (u = 2.5
// is half-way across the third copy), and every triangle is cut along the tiles' borders, each piece
// getting coordinates inside its own tile, mapped into the source by the texture's `uvMatrix`.
// Places, colours and opacities are interpolated along the cuts.
class TextureRepeat {
public:
    // Pieces one mesh may be cut into; past it the remaining triangles are drawn with their
    // coordinates pinned into one tile (traced), so a tiny texture over a huge shape stays cheap.
    static constexpr std::size_t kMaxPieces = 1 << 18;

    // Replaces `outVertices` and `outIndices` with the cut mesh. Triangles naming missing vertices
    // are skipped.
    void cut(std::span<const MeshVertex> vertices, std::span<const int> indices, const Matrix& uvMatrix,
             std::vector<MeshVertex>& outVertices, std::vector<int>& outIndices);

private:
    std::vector<MeshVertex> poly_, scratch_;
};

}  // namespace gld
