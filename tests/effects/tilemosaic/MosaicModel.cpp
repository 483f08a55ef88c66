/*
 * Predicts on the CPU what the effect should draw, for tests to compare with its output. A pixel
 * is first mapped to its tile; the tile's clamped centre then gives a position along the sweep,
 * and that position with the progress decides whether the tile is gone. The functions share no
 * state.
 */
#include "MosaicModel.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::Testing {

namespace {

CellPoint clamped(CellPoint p, int layerWidth, int layerHeight)
{
    return {std::clamp(p.x, 1.0, layerWidth - 1.0), std::clamp(p.y, 1.0, layerHeight - 1.0)};
}

} // namespace

TileOf squareTileOf(int x, int y, double width, double height, int layerWidth, int layerHeight)
{
    const double kx = std::floor(x / width);
    const double ky = std::floor(y / height);
    const CellPoint point{kx * width + width / 2, ky * height + height / 2};
    // Ids stay distinct while kx is within 0 to 99999.
    return {static_cast<long>(ky) * 100000 + static_cast<long>(kx), point, clamped(point, layerWidth, layerHeight)};
}

TileOf triangleTileOf(int x, int y, double width, double height, int layerWidth, int layerHeight)
{
    const double shear = width / (2 * height);
    const double sx = x + y * shear;
    const double kx = std::floor(sx / width);
    const double ky = std::floor(y / height);
    const double ox = sx - kx * width;
    const double oy = y - ky * height;
    // Across the diagonal from (0, 0) to (width, height) of the sheared cell.
    const bool second = ox * height >= width * oy;
    const CellPoint inCell =
        second ? CellPoint{0.675 * width, 0.375 * height} : CellPoint{0.32 * width, 0.625 * height};
    const double py = ky * height + inCell.y;
    // Subtracting py * shear turns the sheared point back into layer coordinates. With base and
    // height 8, pixel (0, 0) gets (5.4 - 3 * 0.5, 3) = (3.9, 3).
    const CellPoint point{kx * width + inCell.x - py * shear, py};
    const long id = (static_cast<long>(ky) * 100000 + static_cast<long>(kx)) * 2 + (second ? 1 : 0);
    return {id, point, clamped(point, layerWidth, layerHeight)};
}

double sweepPosition(Sweep sweep, double degrees, CellPoint c, int layerWidth, int layerHeight)
{
    const double W = layerWidth, H = layerHeight;
    if (sweep != Sweep::Linear)
        return std::hypot(c.x - W / 2, c.y - H / 2) / std::hypot(W / 2, H / 2);
    const double a = degrees * 0.017453292519943;
    const double cx = std::cos(a), sy = std::sin(a);
    // From the corner the sweep meets first.
    const double start = std::min({0.0, W * cx, H * sy, W * cx + H * sy});
    // At 180 degrees and width 40, start is -40, so a centre at x = 2.5 lies at (-2.5 + 40) / 40 =
    // 0.9375.
    return (c.x * cx + c.y * sy - start) / (W * std::fabs(cx) + H * std::fabs(sy));
}

bool sweepRemoves(Sweep sweep, double progress, double position)
{
    // The outermost tiles go first: progress 0.38 takes those beyond 0.62.
    if (sweep == Sweep::RadialIn)
        return position > 1 - progress;
    return progress >= position;
}

} // namespace Orvyn::Testing
