// Where QX Frame Fit puts the frame and the content, in output pixels from
// the top-left corner (y downwards): pure arithmetic, no GL.
#pragma once

#include "effects/generators/framefit/FrameMesh.hpp"
#include "framework/math/Rectf.hpp"
#include "framework/math/Vector2f.hpp"

#include <optional>

namespace Orvyn::FrameFit {

enum class ContentScale { AspectFill, AspectFit, Stretch };

struct FrameFitSettings {
    FrameMargins margins; // the frame's border, render pixels
    FrameMargins insets;  // the content's further distance from the border
    FrameScale frameScale = FrameScale::Stretch;
    ContentScale contentScale = ContentScale::AspectFill;
    bool contentBehind = false;
};

// The sliders' full-resolution pixels at a preview divided by `den`: the
// bottom and right margins are rounded up to whole pixels, the others kept
// as they come out.
FrameMargins marginsAtPreview(int top, int bottom, int left, int right, float den);
FrameMargins insetsAtPreview(int top, int bottom, int left, int right, float den);

// The rectangle the frame covers: the whole view, or in Aspect Fit the
// fitted content with the margins and insets wrapped round it. Where
// margins and insets leave no room inside, the content is fitted to
// nothing and the frame wraps just the margins and insets, centred.
Rectf frameRectFor(const FrameFitSettings &s, const Vector2f &view, const Vector2f &contentSize);

// The content's quad: its rectangle and the texture coordinates at its
// left, right, bottom and top (v = 1 on the layer's top row). Aspect Fill
// covers the inside and shows the content's middle; Aspect Fit shows all
// of it, centred; Stretch fills the inside. None when margins and insets
// leave no room inside (wider or taller together than the view): the
// content is not shown then, rather than drawn mirrored.
struct ContentQuad {
    Rectf rect;
    float uLeft = 0, uRight = 1, vBottom = 0, vTop = 1;
};
std::optional<ContentQuad> contentQuadFor(const FrameFitSettings &s, const Vector2f &view, const Vector2f &contentSize);

} // namespace Orvyn::FrameFit
