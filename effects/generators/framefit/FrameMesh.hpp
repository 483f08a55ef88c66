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
struct FrameVertex {
    float x = 0, y = 0, z = 1;
    float u = 0, v = 0, w = 1;
};
static_assert(sizeof(FrameVertex) == 24);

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
// to it are cut short.
void buildFrameMesh(const Rectf &frame, const Vector2f &textureSize, const FrameMargins &margins, FrameScale scale,
                    std::vector<FrameVertex> &vertices);

} // namespace Orvyn::FrameFit
