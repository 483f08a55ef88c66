#include "effects/filters/displacementmap/CellTable.hpp"

#include "effects/filters/displacementmap/DisplacementMapShaders.hpp"
#include "framework/math/Angles.hpp"
#include "framework/render/OpenglRenderTarget.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace gl;

namespace Orvyn::DisplacementMap {

namespace {

// The pattern reads the two cells each way about a pixel's own; one more
// each way covers the float rounding of the pass's cell index, which lies
// within a small fraction of a cell of this double-precision one.
constexpr int kCellsBeyond = 3;

} // namespace

CellRange cellsRead(const PatternParams &pattern, const Vector2d &viewSize)
{
    // The map pass's cell coordinate of a pixel at st (-0.5 to 0.5 across
    // the frame): (rotate(a) (st view) - offset view) / (view / (columns,
    // rows)). It is linear in st, so the frame's corners bound it.
    const double angle = pattern.rotation * degreesToRadians;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    double low[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    double high[2] = {-low[0], -low[1]};
    for (const double sx : {-0.5, 0.5}) {
        for (const double sy : {-0.5, 0.5}) {
            const double x = sx * viewSize.x;
            const double y = sy * viewSize.y;
            const double cell[2] = {
                (c * x + s * y - pattern.offset.x * viewSize.x) * pattern.columns / viewSize.x,
                (-s * x + c * y - pattern.offset.y * viewSize.y) * pattern.rows / viewSize.y,
            };
            for (int axis = 0; axis < 2; ++axis) {
                low[axis] = std::min(low[axis], cell[axis]);
                high[axis] = std::max(high[axis], cell[axis]);
            }
        }
    }
    // Indices a float holds exactly, and counts an int holds.
    constexpr double kLimit = 1 << 22;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(std::fabs(low[axis]) < kLimit && std::fabs(high[axis]) < kLimit))
            return {};
    }
    const int firstColumn = static_cast<int>(std::floor(low[0])) - kCellsBeyond;
    const int firstRow = static_cast<int>(std::floor(low[1])) - kCellsBeyond;
    return {firstColumn, firstRow, static_cast<int>(std::floor(high[0])) + kCellsBeyond - firstColumn + 1,
            static_cast<int>(std::floor(high[1])) + kCellsBeyond - firstRow + 1};
}

bool cellTablePays(const CellRange &cells, const Vector2d &viewSize, int maxTextureSize)
{
    return !cells.empty() && cells.columns <= maxTextureSize && cells.rows <= maxTextureSize &&
           static_cast<double>(cells.columns) * cells.rows <= viewSize.x * viewSize.y;
}

float seedUniform(int seed)
{
    return static_cast<float>(seed / 10000.0);
}

void CellTable::draw(OpenglRenderTarget &target, const CellRange &cells, const PatternParams &pattern)
{
    const Vector2d extent(cells.columns, cells.rows);
    const GLuint texture = target.keepTexture(table_, extent);
    if (!quad_.program)
        quad_.program = makeFullFrameQuadProgram(cellTableFragmentSource());
    // The quad writes every texel: the table is neither filled when made
    // nor cleared before the pass.
    target.beginRenderToTexture(texture, extent, 0, OpenglRenderTarget::contentsBefore(*quad_.program));
    if (quad_.begin()) {
        OpenglShader &program = *quad_.program;
        program.setUniform2f("cellOrigin", static_cast<float>(cells.firstColumn), static_cast<float>(cells.firstRow));
        program.setUniform1f("patternRandomSeed", seedUniform(pattern.positionSeed));
        program.setUniform1f("colorRandomSeed", seedUniform(pattern.colorSeed));
        quad_.draw();
    }
    target.endRenderToTexture();
}

} // namespace Orvyn::DisplacementMap
