// QX Tile Mosaic loaded through the reference host, with its parameters by
// index and the images the tests render.
#pragma once

#include "EffectSession.hpp"
#include "effects/generators/tilemosaic/MosaicParams.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Orvyn::Testing {

// Parameter indices as the effect declares them (kSizeParam, ...).
using namespace TileMosaic;

inline constexpr PF_PixelFormat k8Bit = PF_PixelFormat_ARGB32;
inline constexpr PF_PixelFormat k16Bit = PF_PixelFormat_ARGB64;

// Opaque colours drawn at random, every pixel its own; alpha drawn from
// [minAlpha, 255].
void fillRandom(Host::World &world, unsigned seed, int minAlpha = 255);

// Opaque, red 4x + 2 and green 4y + 2 (8-bit), blue 128: linear across the
// layer, so a linearly filtered sample anywhere inside it is the same
// formula at the sample point. Up to 64 x 64.
void fillGradient(Host::World &world);

// The red and green of fillGradient at a sample point (pixel units, the
// centre of pixel x at x + 0.5).
double gradientRed(double x);
double gradientGreen(double y);

// The same image in 16 bits: each 8-bit channel v as round(v * 32768 / 255).
std::unique_ptr<Host::World> deepCopy(const Host::World &world);

::testing::AssertionResult sameImage(const Host::World &a, const Host::World &b, double tolerance = 0.0);

class MosaicTest : public ::testing::Test {
protected:
    Host::ParamModel &params() { return session_.params(); }
    Host::Effect &effect() { return session_.effect(); }

    // Flat square tiles of `size` x ratio by `size`, nothing random, no
    // sweep, no feather, the input behind the tiles.
    void plainTiles(int size, double ratio = 1.0);

    void setPercent(PF_ParamIndex index, double percent);
    void setDirection(double degrees);
    void setRawDirection(PF_Fixed raw);

    // Renders `input` into a new output of its size and depth, expecting a
    // clean success.
    std::unique_ptr<Host::World> render(Host::World &input);

    EffectSession session_{"QX Tile Mosaic"};
};

} // namespace Orvyn::Testing
