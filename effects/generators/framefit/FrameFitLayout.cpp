/*
 * Places a frame and its content inside a view, in float pixels. Margins and insets are first
 * divided by the preview's divisor; both layout functions then read them from the settings and
 * take them off the view. The two repeat the same fit separately, so a change to one has to be
 * matched in the other or the content drifts out of its frame.
 */
#include "effects/generators/framefit/FrameFitLayout.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::FrameFit {

FrameMargins marginsAtPreview(int top, int bottom, int left, int right, float den)
{
    // Only the bottom and right margins round up: 5 on every side at den 2 gives 2.5 for top and
    // left, 3 for bottom and right.
    return {static_cast<float>(top) / den, std::ceil(static_cast<float>(bottom) / den),
            static_cast<float>(left) / den, std::ceil(static_cast<float>(right) / den)};
}

FrameMargins insetsAtPreview(int top, int bottom, int left, int right, float den)
{
    return {static_cast<float>(top) / den, static_cast<float>(bottom) / den, static_cast<float>(left) / den,
            static_cast<float>(right) / den};
}

Rectf frameRectFor(const FrameFitSettings &s, const Vector2f &view, const Vector2f &contentSize)
{
    if (s.contentScale != ContentScale::AspectFit)
        return {0.0f, 0.0f, view.x, view.y};
    const FrameMargins &m = s.margins;
    const FrameMargins &i = s.insets;
    const float nearX = m.left + i.left;
    const float nearY = m.top + i.top;
    const float availW = view.x - i.left - m.left - i.right - m.right;
    const float availH = view.y - i.top - m.top - i.bottom - m.bottom;
    // No room inside fits the content to nothing, not to a mirror image.
    const float scale = std::max(0.0f, std::min(availH / contentSize.y, availW / contentSize.x));
    const float w = contentSize.x * scale;
    const float h = contentSize.y * scale;
    // The sum in double, then back to float before the subtraction: the
    // frame lands on the same pixel edges as the content's fit below.
    const float x = static_cast<float>(static_cast<double>((availW - w) * 0.5f) + nearX) - nearX;
    const float y = static_cast<float>(static_cast<double>((availH - h) * 0.5f) + nearY) - nearY;
    // This is the outer rectangle, with margins and insets added back around the fitted content. A
    // 200x100 view, 100x100 content, margins of 10 and no insets give scale 0.8 and the frame {50,
    // 0, 100, 100}; contentQuadFor puts the content at {60, 10, 80, 80}, 10 inside each edge.
    return {x, y, m.left + i.left + i.right + m.right + w, m.top + i.top + i.bottom + m.bottom + h};
}

std::optional<ContentQuad> contentQuadFor(const FrameFitSettings &s, const Vector2f &view,
                                          const Vector2f &contentSize)
{
    const FrameMargins &m = s.margins;
    const FrameMargins &i = s.insets;
    ContentQuad q;
    Rectf &area = q.rect;
    area = {m.left + i.left, m.top + i.top, view.x - m.left - i.left - i.right - m.right,
            view.y - m.top - i.top - i.bottom - m.bottom};
    // Written as negated comparisons so that a NaN size is refused along with zero and negative
    // ones.
    if (!(area.width > 0.0f) || !(area.height > 0.0f))
        return std::nullopt;
    switch (s.contentScale) {
    case ContentScale::Stretch:
        break;
    case ContentScale::AspectFit: {
        const float scale = std::min(area.width / contentSize.x, area.height / contentSize.y);
        area.x += (area.width - contentSize.x * scale) * 0.5f;
        area.y += (area.height - contentSize.y * scale) * 0.5f;
        area.width = contentSize.x * scale;
        area.height = contentSize.y * scale;
        break;
    }
    case ContentScale::AspectFill: {
        // The rectangle stays whole and the texture is cropped instead. The larger ratio covers
        // both directions, leaving the excess in one: 100x100 content in a 200x100 area has scale
        // 2, g 0 and f 0.25, so v runs from 0.25 to 0.75.
        const double scale = std::max(area.width / contentSize.x, area.height / contentSize.y);
        const auto g = static_cast<float>((1.0 - area.width / (contentSize.x * scale)) * 0.5);
        const auto f = static_cast<float>((1.0 - area.height / (contentSize.y * scale)) * 0.5);
        q.uLeft = g;
        q.uRight = 1.0f - g;
        q.vBottom = f;
        q.vTop = 1.0f - f;
        break;
    }
    }
    return q;
}

} // namespace Orvyn::FrameFit
