// The layer placements against a CPU construction of R S (x - c) + T,
// checked by where the shader's transform sends output pixels.
#include "effects/filters/transitionpack/LayerTransform.hpp"
#include "effects/filters/transitionpack/WiggleNoise.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Orvyn::TransitionPack {
namespace {

struct Placement {
    double tx, ty, sx, sy, degrees;
};

// Maps a layer pixel to the output: R S (x - c) + T.
Vector2d place(const Placement &m, const Vector2d &c, const Vector2d &x)
{
    const double a = m.degrees * std::numbers::pi / 180.0;
    const double px = m.sx * (x.x - c.x), py = m.sy * (x.y - c.y);
    return {std::cos(a) * px - std::sin(a) * py + m.tx, std::sin(a) * px + std::cos(a) * py + m.ty};
}

Vector2d apply(const Affine2D &t, const Vector2d &p)
{
    return {t.e[0] * p.x + t.e[1] * p.y + t.e[2], t.e[3] * p.x + t.e[4] * p.y + t.e[5]};
}

// The transform given to the shader sends the placed layer pixel back.
void expectInverseOf(const std::optional<Affine2D> &shown, const Placement &m, const Vector2d &c)
{
    ASSERT_TRUE(shown.has_value());
    const Affine2D &transform = *shown;
    for (const Vector2d x : {Vector2d(0, 0), Vector2d(13.5, 7.25), Vector2d(-40, 90)}) {
        const Vector2d back = apply(transform, place(m, c, x));
        EXPECT_NEAR(back.x, x.x, 1e-9);
        EXPECT_NEAR(back.y, x.y, 1e-9);
    }
}

const Vector2d kView(200, 100);

TEST(LayerTransform, PlacementsFollowTheModesAndProgress)
{
    TransformParams p;
    p.center = Vector2d(80, 30);
    p.offsetX = 0.25;
    p.offsetY = -0.5;
    p.scaleX = 0.5;
    p.scaleY = -0.25;
    p.rotation = 30;

    struct Case {
        const char *what;
        EaseMode offset, scale, rotation;
        double progress;
        Layer layer;
        Placement expected;
    };
    // Ping Pong peaks at 50 %; Static End rises to 1 at 100 %.
    const Case cases[] = {
        {"start at rest", EaseMode::PingPong, EaseMode::PingPong, EaseMode::PingPong, 0.0, Layer::Start,
         {100, 50, 1, 1, 0}},
        {"start at the peak", EaseMode::PingPong, EaseMode::PingPong, EaseMode::PingPong, 0.5, Layer::Start,
         {150, 0, 1.5, 0.75, 30}},
        {"end moves with the start", EaseMode::PingPong, EaseMode::PingPong, EaseMode::PingPong, 0.25, Layer::End,
         {125, 25, 1.25, 0.875, 15}},
        {"static start halfway", EaseMode::StaticEnd, EaseMode::StaticEnd, EaseMode::StaticEnd, 0.5, Layer::Start,
         {125, 25, 1.25, 0.875, 15}},
        {"static end arrives at rest", EaseMode::StaticEnd, EaseMode::StaticEnd, EaseMode::StaticEnd, 1.0,
         Layer::End, {100, 50, 1, 1, 0}},
        {"static end starts opposite", EaseMode::StaticEnd, EaseMode::StaticEnd, EaseMode::StaticEnd, 0.0,
         Layer::End, {50, 100, 1 / 1.5, 1 / 0.75, -30}},
        {"static end, scale eased by Ping Pong", EaseMode::StaticEnd, EaseMode::PingPong, EaseMode::StaticEnd, 0.5,
         Layer::End, {75, 75, 1.5 / 1.5, 0.75 / 0.75, -15}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        p.offsetMode = c.offset;
        p.scaleMode = c.scale;
        p.rotationMode = c.rotation;
        p.progress = c.progress;
        expectInverseOf(layerTransform(p, c.layer, 0.0, kView), c.expected, p.center);
    }
}

// A placement scaled to zero on an axis cannot be inverted: the layer
// covers no area and is given no transform, on either axis and also when
// the wiggle takes the scale to zero. Under Static End a scale of -100 %
// has no reciprocal: the end layer stays unplaced (the identity).
TEST(LayerTransform, AZeroScaleLeavesNothingToDraw)
{
    const struct {
        const char *what;
        double scaleX, scaleY, wiggleScale;
    } zeroScales[] = {
        {"Scale X -100 %", -1.0, 0.0, 0.0},
        {"Scale Y -100 %", 0.0, -1.0, 0.0},
        {"a wiggle to zero", -0.75, 0.0, -0.25},
    };
    for (const auto &c : zeroScales) {
        SCOPED_TRACE(c.what);
        TransformParams p;
        p.center = Vector2d(100, 50);
        p.scaleX = c.scaleX;
        p.scaleY = c.scaleY;
        p.progress = 0.5;
        if (c.wiggleScale != 0) {
            // At rate 0 step 0 of a uniform wiggle: seed 0, digits 314159.
            p.uniformWiggle = true;
            p.wiggleScale = c.wiggleScale / -0.371682;
        }
        EXPECT_FALSE(layerTransform(p, Layer::Start, 0.0, kView).has_value());
        EXPECT_FALSE(layerTransform(p, Layer::End, 0.0, kView).has_value());
        // Just short of the middle the layer is a thin sliver, still placed.
        p.progress = 0.49;
        EXPECT_TRUE(layerTransform(p, Layer::Start, 0.0, kView).has_value());
    }

    TransformParams p;
    p.center = Vector2d(100, 50);
    p.scaleX = -1.0;
    p.offsetMode = EaseMode::StaticEnd;
    p.scaleMode = EaseMode::StaticEnd;
    for (double progress : {0.0, 0.3, 1.0}) {
        p.progress = progress;
        const std::optional<Affine2D> end = layerTransform(p, Layer::End, 0.0, kView);
        ASSERT_TRUE(end.has_value()) << progress;
        EXPECT_EQ(end->e, Affine2D().e) << progress;
    }
}

// The wiggle adds to the offset, scale and rotation, each at the rate its
// own factor scales, also at times before 0.
TEST(LayerTransform, TheWiggleAddsToThePlacement)
{
    TransformParams p;
    p.center = Vector2d(100, 50);
    p.progress = 0.5;
    p.wigglePosition = 12;
    p.wiggleScale = 0.2;
    p.wiggleRotation = 8;
    p.wiggleFrequency = 2;
    for (double t : {0.3, -1.7}) {
        SCOPED_TRACE(t);
        const std::array<double, 2> o = wiggle(t, 2, 12, 2);
        const std::array<double, 2> s = wiggle(t, 2, 0.2, 2);
        const double r = wiggle(t, 1, 8, 2)[0];
        expectInverseOf(layerTransform(p, Layer::Start, t, kView), {100 + o[0], 50 + o[1], 1 + s[0], 1 + s[1], r},
                        p.center);
    }
    p.uniformWiggle = true;
    const double o = wiggle(0.3, 1, 12, 2)[0];
    const double s = wiggle(0.3, 1, 0.2, 2)[0];
    const double r = wiggle(0.3, 1, 8, 2)[0];
    expectInverseOf(layerTransform(p, Layer::Start, 0.3, kView), {100 + o, 50 + o, 1 + s, 1 + s, r}, p.center);
}

} // namespace
} // namespace Orvyn::TransitionPack
