// The per-channel transforms on their own: which way each order moves each
// channel, and where a transform sends a pixel.
#include "effects/filters/channelshift/ChannelTransforms.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvyn::ChannelShift {
namespace {

Vector2d apply(const Affine2D &t, double x, double y)
{
    return {t.e[0] * x + t.e[1] * y + t.e[2], t.e[3] * x + t.e[4] * y + t.e[5]};
}

TEST(ChannelTransforms, EachOrderMovesItsFirstChannelBackAndItsLastForward)
{
    const struct {
        int order;
        std::array<int, 3> directions;
    } cases[] = {
        {0, {-1, 0, 1}}, {1, {-1, 1, 0}}, {2, {0, -1, 1}}, {3, {1, -1, 0}},
        {4, {0, 1, -1}}, {5, {1, 0, -1}}, {6, {1, 1, 1}},  {-1, {1, 1, 1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(channelDirections(c.order), c.directions) << "order " << c.order;
}

TEST(ChannelTransforms, ATransformReadsScaledAboutTheCentreAndOffsetAlongTheAngle)
{
    ChannelShiftGeometry geometry;
    geometry.channelOrder = 0; // red -1, green 0, blue +1
    geometry.shiftDistance = 10.0f;
    geometry.shiftAngle = 90.0f;
    geometry.channelScale = Vector3d(2.0, 1.0, 0.0);
    const std::array<Affine2D, 3> t = channelTransforms(geometry, 40, 20);

    // Red: half-size steps about (20, 10), read 10 pixels before along y.
    const Vector2d red = apply(t[0], 30.5, 14.5);
    EXPECT_NEAR(red.x, 20 + 0.5 * 10.5, 1e-5);
    EXPECT_NEAR(red.y, 10 + 0.5 * 4.5 - 10, 1e-5);
    // Green: where it is.
    const Vector2d green = apply(t[1], 3.5, 7.5);
    EXPECT_NEAR(green.x, 3.5, 1e-9);
    EXPECT_NEAR(green.y, 7.5, 1e-9);
    // Blue, scale 0: one point, the centre moved 10 along y, for any pixel.
    for (const Vector2d p : {Vector2d(0.5, 0.5), Vector2d(39.5, 19.5)}) {
        const Vector2d blue = apply(t[2], p.x, p.y);
        EXPECT_NEAR(blue.x, 20.0, 1e-5);
        EXPECT_NEAR(blue.y, 20.0, 1e-5);
    }
}

} // namespace
} // namespace Orvyn::ChannelShift
