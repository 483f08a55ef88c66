#include "effects/generators/framefit/FrameMesh.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::FrameFit {
namespace {

// The tiles of the centre along one axis. `count` is one more than the
// number of tiles, fractional when the last one is cut short; a stretched
// axis has one tile (count 2) spanning the whole inside.
struct TileAxis {
    float count = 2.0f;
    int points = 2; // tile corners: ceil(count)
    bool repeat = false;
};

// Tiles of `centre` pixels across `inside` pixels. A span that passes a
// whole number of tiles by less than a thousandth of a tile adds no sliver.
TileAxis tileAxis(float inside, float centre, bool repeat)
{
    TileAxis axis;
    if (!repeat || !(centre > 0.0f) || !(inside > 0.0f))
        return axis;
    float count = inside / centre + 1.0f;
    const float whole = std::trunc(count);
    if (count - whole < 0.001f)
        count = whole;
    // Less than a sliver of one tile, or more tiles than a frame should
    // cost: stretched.
    if (!(count > 1.0f) || static_cast<double>(count) - 1.0 > kMaxRepeatTiles)
        return axis;
    axis.count = count;
    axis.points = static_cast<int>(std::ceil(count));
    axis.repeat = true;
    return axis;
}

// Positions and texture coordinates of the grid lines along one axis:
// lines[0..3] are the outer edge, the two margins' inner edges and the far
// edge; tex[0..3] the texture coordinates there.
struct AxisGrid {
    float lines[4];
    float tex[4];
    float centre; // the texture's centre piece in pixels
    TileAxis tiles;

    // Tile corner j, clamped to the far inner edge where the tiles end.
    float corner(int j) const
    {
        if (!tiles.repeat)
            return j == 0 ? lines[1] : lines[2];
        if (tiles.count - static_cast<float>(j) < 1.0f)
            return lines[2];
        return lines[1] + static_cast<float>(j) * centre;
    }
    // The texture coordinate where tile j ends: the centre piece's far
    // edge, or part of the way there for a tile cut short.
    float tileEnd(int j) const
    {
        const float rest = tiles.count - 1.0f - static_cast<float>(j);
        if (!tiles.repeat || !(rest < 1.0f))
            return tex[2];
        return tex[1] + rest * (tex[2] - tex[1]);
    }
};

// Margins wider together than the rectangle would cross over and turn the
// frame inside out; one factor for all four keeps the corners' shape.
FrameMargins fittedOnScreen(const FrameMargins &m, const Rectf &frame)
{
    float factor = 1.0f;
    const auto fit = [&factor](float nearSide, float farSide, float span) {
        const float both = nearSide + farSide;
        if (both > span && both > 0.0f)
            factor = std::min(factor, std::max(span, 0.0f) / both);
    };
    fit(m.left, m.right, frame.width);
    fit(m.top, m.bottom, frame.height);
    if (factor == 1.0f)
        return m;
    return {m.top * factor, m.bottom * factor, m.left * factor, m.right * factor};
}

} // namespace

ReadRange readRange(float from, float to, float texels)
{
    // The first and the last texel wholly inside the span. At a preview a
    // margin may end inside a texel, which the host made the mean of a
    // block that the margin cuts: it holds both pieces' colours and is
    // neither's own. A repeated tile that began with it would draw a line
    // of the margin's colour at every tile, and a stretched centre would
    // smear it across a band.
    const float low = std::min(from, to);
    const float high = std::max(from, to);
    float first = std::ceil(low);
    float last = std::floor(high) - 1.0f;
    if (first > last)
        first = last = std::floor(0.5f * (low + high)); // the texel under the middle
    return {(first + 0.5f) / texels, (last + 0.5f) / texels};
}

void buildFrameMesh(const Rectf &frame, const Vector2f &textureSize, const FrameMargins &m, FrameScale scale,
                    std::vector<FrameVertex> &vertices)
{
    const float tw = textureSize.x;
    const float th = textureSize.y;
    const bool repeat = scale == FrameScale::Repeat;
    // The texture is cut by the margins as given; the screen by the
    // margins that fit.
    const FrameMargins screen = fittedOnScreen(m, frame);

    AxisGrid h{{frame.x, frame.x + screen.left, (frame.x + frame.width) - screen.right, frame.x + frame.width},
               {0.0f, m.left / tw, static_cast<float>(1.0 - static_cast<double>(m.right) / tw), 1.0f},
               tw - m.left - m.right,
               {}};
    // Texture v runs upwards: 1 on the frame layer's top row.
    const float bottomFromTop = static_cast<float>(1.0 - static_cast<double>(m.bottom) / th);
    AxisGrid v{{frame.y, frame.y + screen.top, (frame.y + frame.height) - screen.bottom, frame.y + frame.height},
               {1.0f, 1.0f - m.top / th, 1.0f - bottomFromTop, 0.0f},
               th - m.top - m.bottom,
               {}};
    h.tiles = tileAxis(frame.width - screen.left - screen.right, h.centre, repeat);
    v.tiles = tileAxis(frame.height - screen.top - screen.bottom, v.centre, repeat);
    // Both axes together may still ask for too many tiles.
    if (h.tiles.repeat && v.tiles.repeat &&
        static_cast<double>(h.tiles.points - 1) * static_cast<double>(v.tiles.points - 1) > kMaxRepeatTiles) {
        h.tiles = TileAxis{};
        v.tiles = TileAxis{};
    }
    const bool tiled = h.tiles.repeat || v.tiles.repeat;
    const int cx = h.tiles.points;
    const int cy = v.tiles.points;
    const float *x = h.lines;
    const float *y = v.lines;
    const float *s = h.tex;
    const float *t = v.tex;

    // What each of the three columns and rows of pieces may read, from the
    // pieces' edges in texels: whole margins give whole texels exactly,
    // which their texture coordinates, rounded, need not.
    const float columnEdges[4] = {0.0f, m.left, tw - m.right, tw};
    const float rowEdges[4] = {th, th - m.top, m.bottom, 0.0f}; // v upwards, as t
    ReadRange columns[3];
    ReadRange rows[3];
    for (int k = 0; k < 3; ++k) {
        columns[k] = readRange(columnEdges[k], columnEdges[k + 1], tw);
        rows[k] = readRange(rowEdges[k], rowEdges[k + 1], th);
    }

    // The centre's tiles, four a tile along each edge, and 24 more that
    // join the pieces and make the four corners.
    const std::size_t centreCount = tiled ? static_cast<std::size_t>(cy - 1) * (4 * (cx - 1) + 2) : 4;
    vertices.clear();
    vertices.reserve(centreCount + 8 * static_cast<std::size_t>(cx - 1) + 8 * static_cast<std::size_t>(cy - 1) + 24);
    // A vertex of the piece in column `c` and row `r` of the nine.
    const auto emit = [&](int c, int r, float px, float py, float ps, float pt) {
        vertices.push_back(
            FrameVertex{px, py, 1.0f, ps, pt, 1.0f, columns[c].low, rows[r].low, columns[c].high, rows[r].high});
    };

    // The centre, row by row; each row opens and closes with a repeated
    // vertex so the rows join through triangles of no area.
    if (!tiled) {
        emit(1, 1, x[1], y[1], s[1], t[1]);
        emit(1, 1, x[2], y[1], s[2], t[1]);
        emit(1, 1, x[1], y[2], s[1], t[2]);
        emit(1, 1, x[2], y[2], s[2], t[2]);
    } else {
        for (int i = 0; i + 1 < cy; ++i) {
            emit(1, 1, h.corner(0), v.corner(i), s[1], t[1]);
            for (int j = 0; j + 1 < cx; ++j) {
                emit(1, 1, h.corner(j), v.corner(i), s[1], t[1]);
                emit(1, 1, h.corner(j), v.corner(i + 1), s[1], v.tileEnd(i));
                emit(1, 1, h.corner(j + 1), v.corner(i), h.tileEnd(j), t[1]);
                emit(1, 1, h.corner(j + 1), v.corner(i + 1), h.tileEnd(j), v.tileEnd(i));
            }
            emit(1, 1, h.corner(cx - 1), v.corner(i + 1), h.tileEnd(cx - 2), v.tileEnd(i));
        }
    }
    emit(1, 1, x[1], y[2], s[1], t[2]);

    // Each corner is drawn from vertices of its own, joined to the strip
    // by triangles of no area. They meet the edges at the last tile
    // corners, where the inner edges of the margins end up (a sliver
    // snapped away leaves them short of x2 and y2).
    const float firstColumn = h.corner(0);
    const float lastColumn = h.corner(cx - 1);
    const float firstRow = v.corner(0);
    const float lastRow = v.corner(cy - 1);

    // Bottom edge, then the bottom-right corner's lower half: the corner
    // starts again from the texture's corner (s2, t2), not from the cut
    // coordinate of the edge's last tile. Then across to the top edge.
    for (int j = 0; j + 1 < cx; ++j) {
        emit(1, 2, h.corner(j), lastRow, s[1], t[2]);
        emit(1, 2, h.corner(j), y[3], s[1], t[3]);
        emit(1, 2, h.corner(j + 1), lastRow, h.tileEnd(j), t[2]);
        emit(1, 2, h.corner(j + 1), y[3], h.tileEnd(j), t[3]);
    }
    emit(2, 2, lastColumn, lastRow, s[2], t[2]);
    emit(2, 2, lastColumn, y[3], s[2], t[3]);
    emit(2, 2, x[3], y[3], s[3], t[3]);
    emit(2, 2, x[3], y[3], s[3], t[3]);
    emit(1, 0, x[1], y[0], s[1], t[0]);

    // Top edge and the top-right corner, again from the texture's corner.
    for (int j = 0; j + 1 < cx; ++j) {
        emit(1, 0, h.corner(j), y[0], s[1], t[0]);
        emit(1, 0, h.corner(j), firstRow, s[1], t[1]);
        emit(1, 0, h.corner(j + 1), y[0], h.tileEnd(j), t[0]);
        emit(1, 0, h.corner(j + 1), firstRow, h.tileEnd(j), t[1]);
    }
    emit(2, 0, lastColumn, y[0], s[2], t[0]);
    emit(2, 0, lastColumn, firstRow, s[2], t[1]);
    emit(2, 0, x[3], y[0], s[3], t[0]);
    emit(2, 0, x[3], y[1], s[3], t[1]);
    emit(2, 0, x[3], y[1], s[3], t[1]);

    // Right edge, then the bottom-right corner's upper half; then over to
    // the top-left corner.
    for (int i = 0; i + 1 < cy; ++i) {
        emit(2, 1, lastColumn, v.corner(i), s[2], t[1]);
        emit(2, 1, x[3], v.corner(i), s[3], t[1]);
        emit(2, 1, lastColumn, v.corner(i + 1), s[2], v.tileEnd(i));
        emit(2, 1, x[3], v.corner(i + 1), s[3], v.tileEnd(i));
    }
    emit(2, 2, lastColumn, lastRow, s[2], t[2]);
    emit(2, 2, x[3], lastRow, s[3], t[2]);
    emit(2, 2, x[3], y[3], s[3], t[3]);
    emit(2, 2, x[3], y[3], s[3], t[3]);
    emit(0, 0, x[0], y[0], s[0], t[0]);
    emit(0, 0, x[0], y[0], s[0], t[0]);
    emit(0, 0, x[1], y[0], s[1], t[0]);
    emit(0, 0, x[0], firstRow, s[0], t[1]);
    emit(0, 0, firstColumn, firstRow, s[1], t[1]);

    // Left edge, and the bottom-left corner from the texture's corner.
    for (int i = 0; i + 1 < cy; ++i) {
        emit(0, 1, x[0], v.corner(i), s[0], t[1]);
        emit(0, 1, firstColumn, v.corner(i), s[1], t[1]);
        emit(0, 1, x[0], v.corner(i + 1), s[0], v.tileEnd(i));
        emit(0, 1, firstColumn, v.corner(i + 1), s[1], v.tileEnd(i));
    }
    emit(0, 2, x[0], lastRow, s[0], t[2]);
    emit(0, 2, firstColumn, lastRow, s[1], t[2]);
    emit(0, 2, x[0], y[3], s[0], t[3]);
    emit(0, 2, x[1], y[3], s[1], t[3]);
}

} // namespace Orvyn::FrameFit
