// The frame layer cut into nine pieces and laid over a rectangle as one
// triangle strip: the four corners keep their pixel size, the edges run
// along the sides and the centre fills the inside, each either stretched
// or repeated at the texture's own size (the last tile of a row or column
// cut short, showing the matching part of the texture). Pure geometry, no
// GL.
#pragma once

#include "framework/math/Rectf.hpp"
#include "framework/math/Vector2f.hpp"

#include <cstddef>
#include <vector>

namespace Orvyn::FrameFit {

// x, y in output pixels from the top-left corner (y downwards), then u, v
// of the frame texture (v = 1 on the frame layer's top row); z and w are 1.
// Last, the texture coordinates the vertex's piece may be read at: a pixel
// that a piece covers only in part is shaded at its centre, which may lie
// outside the piece, so its coordinate is clamped into these before the
// texture is read. All three vertices of a triangle that covers anything
// belong to one piece and carry the same range.
struct FrameVertex {
    float x = 0, y = 0, z = 1;
    float u = 0, v = 0, w = 1;
    float uLow = 0, vLow = 0;
    float uHigh = 1, vHigh = 1;
};
static_assert(sizeof(FrameVertex) == 40);

// The range of texture coordinates at which a bilinear read of a texture
// `texels` wide mixes only texels of the span [from, to] (in texels from
// the texture's edge, either order): from the centre of its first texel to
// the centre of its last, the texels that lie wholly inside the span. A
// span that holds no texel whole reads the texel under its middle.
struct ReadRange {
    float low = 0;
    float high = 1;
};
ReadRange readRange(float from, float to, float texels);

// Pixels cut off each side of the frame texture, which are also the
// border's width on screen.
struct FrameMargins {
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;
};

enum class FrameScale { Stretch, Repeat };

// A repeated centre of more tiles than this is stretched instead: a centre
// a pixel wide would otherwise ask for a tile per output pixel, millions
// of vertices a frame.
inline constexpr double kMaxRepeatTiles = 65536;

// Replaces `vertices` with the strip for `frame`, a texture of `textureSize`
// pixels (both above 0) cut by `margins`. Along an axis whose inside (the
// rectangle less both margins) or whose texture centre is not positive,
// the centre and the edges along it are stretched even in repeat mode.
// Each corner shows the texture's corner whole, also where the tiles next
// to it are cut short. Margins that do not fit across the rectangle are
// all narrowed on screen by one factor until they do (the texture is cut
// as before): the frame is never turned inside out.
void buildFrameMesh(const Rectf &frame, const Vector2f &textureSize, const FrameMargins &margins, FrameScale scale,
                    std::vector<FrameVertex> &vertices);

} // namespace Orvyn::FrameFit
