/*
 * Works out, on the CPU, where red, green and blue are each sampled, so that a shader can split
 * them apart. The channel order becomes one sign per channel, the sign times the distance becomes
 * an offset, and each offset is joined with that channel's scale in one transform.
 */
#include "effects/filters/channelshift/ChannelTransforms.hpp"

#include "framework/math/Angles.hpp"

#include <cmath>

namespace Orvyn::ChannelShift {

std::array<int, 3> channelDirections(int channelOrder)
{
    // Rows follow the order's number, columns are always red, green, blue. For 3 (GBR) green comes
    // first and gets -1, blue stays at 0 and red gets +1.
    static constexpr std::array<std::array<int, 3>, 6> kDirections = {{
        {-1, 0, +1}, // RGB
        {-1, +1, 0}, // RBG
        {0, -1, +1}, // GRB
        {+1, -1, 0}, // GBR
        {0, +1, -1}, // BRG
        {+1, 0, -1}, // BGR
    }};
    if (channelOrder < 0 || channelOrder >= static_cast<int>(kDirections.size()))
        return {+1, +1, +1};
    return kDirections[static_cast<std::size_t>(channelOrder)];
}

std::array<Affine2D, 3> channelTransforms(const ChannelShiftGeometry &geometry, int width, int height)
{
    const std::array<int, 3> directions = channelDirections(geometry.channelOrder);
    const std::array<double, 3> scales = {geometry.channelScale.x, geometry.channelScale.y,
                                          geometry.channelScale.z};
    const Vector2d centre(width * 0.5, height * 0.5);
    const double radians = static_cast<double>(geometry.shiftAngle) * degreesToRadians;

    std::array<Affine2D, 3> transforms;
    for (std::size_t k = 0; k < transforms.size(); ++k) {
        Vector2d offset(directions[k] * static_cast<double>(geometry.shiftDistance), 0.0);
        if (geometry.shiftAngle != 0.0f)
            offset.set(offset.x * std::cos(radians), offset.x * std::sin(radians));
        // The transform maps output to input, so a scale of 2 becomes 0.5 and the channel looks
        // twice as large. A scale of 0 avoids the division and makes every pixel read one point.
        const float inverseScale = scales[k] != 0.0 ? static_cast<float>(1.0 / scales[k]) : 0.0f;
        const Vector2d translation(centre.x + offset.x, centre.y + offset.y);
        Affine2D::fromRotationScaleTranslation(transforms[k], centre, translation,
                                               Vector2d(inverseScale, inverseScale), 0.0);
    }
    return transforms;
}

} // namespace Orvyn::ChannelShift
