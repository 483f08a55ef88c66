// The pattern map's random numbers, worked out once a cell instead of 21
// times a pixel.
//
// Every pixel of the pattern weighs the cells about its own by a point
// jittered in each and a value drawn for each, all hashed from the cell's
// index through a sine: three sines a cell, 63 a pixel, most of the frame's
// work, although a cell covers many pixels. A first pass writes them into a
// float texture, one texel a cell, for the cells the frame reaches; the map
// pass reads them there. The first pass hashes with the same GLSL on the
// same arguments (a cell's index is a whole number, exact in a float), so
// the map is the one the pass would compute for itself.
//
// Where the cells are so small that the table would hold more texels than
// the frame has pixels (or more than a texture may), the map pass hashes
// for itself.
#pragma once

#include "effects/filters/displacementmap/PatternParams.hpp"
#include "framework/gl/QuadObjects.hpp"
#include "framework/math/PixelSize.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/render/KeptTexture.hpp"

#include <glbinding/gl/types.h>

namespace Orvyn {
class OpenglRenderTarget;
}

namespace Orvyn::DisplacementMap {

// A block of cells by index, (firstColumn, firstRow) first; empty when it
// has no columns or rows.
struct CellRange {
    int firstColumn = 0;
    int firstRow = 0;
    int columns = 0;
    int rows = 0;

    bool empty() const { return columns <= 0 || rows <= 0; }
    friend bool operator==(const CellRange &, const CellRange &) = default;
};

// The cells whose numbers the pattern reads over a frame of `viewSize`
// pixels: the cell of every pixel and the two cells each way about it, and
// one more each way for the rounding of the pass's float arithmetic. Empty
// when the parameters reach no finite cell index.
CellRange cellsRead(const PatternParams &pattern, const Vector2d &viewSize);

// Whether the numbers of `cells` are worth a table: no more texels than the
// frame has pixels, and no side beyond `maxTextureSize`.
bool cellTablePays(const CellRange &cells, const Vector2d &viewSize, int maxTextureSize);

// The seed uniforms of the pattern (seed / 10000), the same in both passes.
float seedUniform(int seed);

// The table: a float texture of one texel a cell, (jitter x, jitter y,
// value, 0) before the jitter is scaled by "Position Random". Its texture
// is kept from render to render and remade only when the number of cells
// changes; its program and quad are kept until global set-down.
class CellTable {
public:
    // Writes the numbers of `cells` for the pattern's seeds, through a
    // render to texture that returns to the target's top layer.
    void draw(OpenglRenderTarget &target, const CellRange &cells, const PatternParams &pattern);

    // The texture the last draw wrote; 0 before the first.
    gl::GLuint texture() const { return table_.texture.name(); }
    PixelSize size() const { return PixelSize(table_.width, table_.height); }

private:
    QuadObjects quad_;
    KeptTexture table_;
};

} // namespace Orvyn::DisplacementMap
