// The jump-flood distance field on a real driver: both forms against the
// CPU replica of their passes (which catches inexact texel reads, a wrong
// centre, a wrong tie-break and ping-pong mistakes), against exact
// distances, at sizes the downscale does not divide, with seeds on the
// map's first row and column, without any seed, after a change of size and
// quality, smoothed, and on a second host thread's context.
#include "BlurTextures.hpp"
#include "JumpFloodReplica.hpp"
#include "ShapeImages.hpp"

#include "effects/looks/distancefield/JumpFloodDistanceField.hpp"
#include "framework/render/OpenglRenderTarget.hpp"
#include "tests/gl/GlTestSupport.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Orvyn::testing {
namespace {

using namespace gl;

using HeightField = JumpFloodDistanceField<DistanceFieldForm::Height>;
using NeonField = JumpFloodDistanceField<DistanceFieldForm::Neon>;

// Float rounding of the passes, relative to values above 1.
constexpr double kFieldTolerance = 1e-4;

const char *formName(DistanceFieldForm form)
{
    return form == DistanceFieldForm::Height ? "height" : "neon";
}

std::string describe(const ReplicaRun &run)
{
    std::ostringstream text;
    text << formName(run.form) << (run.form == DistanceFieldForm::Neon ? (run.inner ? " inner" : " outer") : "")
         << ", downscale " << run.downscale << ", " << run.levelCount << " levels, limit " << run.distLimit;
    return text.str();
}

::testing::AssertionResult sameField(const FloatImage &got, const FloatImage &want, double tolerance)
{
    if (got.width != want.width || got.height != want.height)
        return ::testing::AssertionFailure() << "size " << got.width << " x " << got.height << ", want "
                                             << want.width << " x " << want.height;
    for (int y = 0; y < got.height; ++y) {
        for (int x = 0; x < got.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                const double g = got.at(x, y)[c];
                const double w = want.at(x, y)[c];
                if (!(std::fabs(g - w) <= tolerance * std::max(1.0, std::fabs(w))))
                    return ::testing::AssertionFailure() << "at (" << x << ", " << y << ") channel " << c << ": "
                                                         << g << ", want " << w;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class DistanceFieldTest : public GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        // A layer on the stack, as when an effect's passes begin.
        OpenglRenderTarget::instance().resize(128, 96);
        OpenglRenderTarget::instance().bind();
    }

    // Runs `field` on `input` as `run` says and reads the result back.
    template <class Field>
    FloatImage runField(Field &field, const FloatImage &input, const ReplicaRun &run, double smooth = 0.0,
                        double smoothScale = 1.0)
    {
        const GlTexture texture = uploadFloatTexture(input);
        const Vector2d view(input.width, input.height);
        if constexpr (std::is_same_v<Field, HeightField>)
            field.run(texture.name(), view, run.downscale, run.levelCount, run.distLimit, smooth, smoothScale);
        else
            field.run(texture.name(), view, run.downscale, run.levelCount, run.inner ? 0 : 1, run.distLimit, smooth,
                      smoothScale);
        EXPECT_TRUE(drainErrors().empty());
        FloatImage result = readFloatTexture(field.resultTexture(), field.mapSize().width, field.mapSize().height);
        // The Height form keeps its one value in red alone; it writes the
        // same value to all three colour channels, and alpha 1.
        if constexpr (std::is_same_v<Field, HeightField>) {
            for (int y = 0; y < result.height; ++y) {
                for (int x = 0; x < result.width; ++x) {
                    auto &texel = result.at(x, y);
                    EXPECT_EQ(texel[1], 0.0f);
                    EXPECT_EQ(texel[2], 0.0f);
                    texel[1] = texel[2] = texel[0];
                }
            }
        }
        return result;
    }

    FloatImage runForm(const FloatImage &input, const ReplicaRun &run, double smooth = 0.0, double smoothScale = 1.0)
    {
        if (run.form == DistanceFieldForm::Height) {
            HeightField field;
            return runField(field, input, run, smooth, smoothScale);
        }
        NeonField field;
        return runField(field, input, run, smooth, smoothScale);
    }
};

// A disc with a notch on 97 x 61, which no downscale divides.
TEST_F(DistanceFieldTest, BothFormsMatchTheCpuReplicaOnSizesTheDownscaleDoesNotDivide)
{
    const FloatImage input = discWithNotch(97, 61);
    const ReplicaRun runs[] = {
        {DistanceFieldForm::Height, 1, 5, true, 20.0},
        {DistanceFieldForm::Height, 3, 3, true, 20.0},
        {DistanceFieldForm::Height, 2, 11, true, 7.0}, // the longest run: twelve jump passes
        {DistanceFieldForm::Height, 1.5, 4, true, 20.0}, // a preview's share of a quality
        {DistanceFieldForm::Neon, 1, 5, true, 20.0},
        {DistanceFieldForm::Neon, 1, 6, false, 30.0},
        {DistanceFieldForm::Neon, 3, 3, true, 20.0},
        {DistanceFieldForm::Neon, 4, 4, false, 50.0},
        {DistanceFieldForm::Neon, 4.0 / 3.0, 6, false, 30.0},
    };
    for (const ReplicaRun &run : runs) {
        SCOPED_TRACE(describe(run));
        // Every alpha the seed pass reads lies clear of its threshold, well
        // beyond the 1e-5 or so by which a linear read on the GPU may differ,
        // so rounding cannot turn a seed into none.
        ASSERT_GT(replicaSeeds(input, run).closestToThreshold, 2e-4);
        EXPECT_TRUE(sameField(runForm(input, run), replicaField(input, run), kFieldTolerance));
    }
}

// Jump flooding is an approximation, and candidates are compared from a
// point half a pixel off each centre (the final length is measured from the
// centre itself), which may pick a seed up to the square root of two
// farther than the nearest. On this shape nothing else goes wrong.
TEST_F(DistanceFieldTest, HeightsStayCloseToTheExactDistance)
{
    const double kChoiceBias = std::sqrt(2.0) + 1e-4;
    const FloatImage input = discWithNotch(97, 61);
    for (const double downscale : {1.0, 2.0}) {
        const ReplicaRun run{DistanceFieldForm::Height, downscale, 5, true, 10.0};
        const FloatImage got = runForm(input, run);
        const FloatImage seeds = replicaSeeds(input, run).texels;
        const std::vector<double> exact = exactSeedDistances(seeds);
        const double limit = run.distLimit / downscale;
        int inside = 0;
        for (int y = 0; y < got.height; ++y) {
            for (int x = 0; x < got.width; ++x) {
                const double alpha = seeds.at(x, y)[3];
                if (alpha < 0.01)
                    continue;
                ++inside;
                const double measured = got.at(x, y)[0] * limit / alpha;
                EXPECT_NEAR(measured, exact[static_cast<std::size_t>(y) * got.width + x], kChoiceBias)
                    << "(" << x << ", " << y << "), downscale " << downscale;
            }
        }
        EXPECT_GT(inside, 100);
    }
}

// A seed's stored coordinate is 0.5 in the first row or column; it still
// counts, and the pixels nearest it measure from it.
TEST_F(DistanceFieldTest, SeedsOnTheFirstRowAndColumnAreFound)
{
    const FloatImage input = openingsOnTheFirstRowAndColumn(40, 30, 17, 23);
    const ReplicaRun run{DistanceFieldForm::Height, 1, 6, true, 10.0};
    const FloatImage got = runForm(input, run);
    ASSERT_TRUE(sameField(got, replicaField(input, run), kFieldTolerance));

    const std::vector<double> exact = exactSeedDistances(replicaSeeds(input, run).texels);
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x)
            ASSERT_NEAR(got.at(x, y)[0] * run.distLimit, exact[static_cast<std::size_t>(y) * got.width + x],
                        std::sqrt(2.0) + 1e-4)
                << "(" << x << ", " << y << ")";
    EXPECT_EQ(got.at(0, 17)[0], 0.0f);
    EXPECT_EQ(got.at(23, 0)[0], 0.0f);
    EXPECT_NEAR(got.at(0, 18)[0], 0.1f, 1e-6);
    EXPECT_NEAR(got.at(24, 0)[0], 0.1f, 1e-6);
}

// A preview's seed pass reads the alpha at the map's border as the ramp its
// pixels sample, continued past the border from the pixel inside it: where
// that reaches 0.01 within the border pixel, or on the last column and row
// within half a pixel past it (the host's blocks may leave layer pixels
// out there), the border pixel is seeded at that point. The ramp rises by
// 0.04 a pixel inwards from the border pixel's alpha, so it reaches 0.01
// (end - 0.01) / 0.04 pixels out from that pixel's centre. One row or one
// column, so that every pixel measures to the one seed.
TEST_F(DistanceFieldTest, APreviewSeedsTheEndOfARampAtTheBorder)
{
    struct Case {
        const char *what;
        bool alongRow;    // the ramp runs along one row, or down one column
        bool towardsLast; // it falls towards the last pixel, or the first
        float end;        // the border pixel's alpha
        bool seeded;
    };
    const Case cases[] = {
        {"a quarter of a pixel past the last column's centre", true, true, 0.02f, true},
        {"three quarters past the last column's", true, true, 0.04f, true},
        {"beyond half a pixel past the last column", true, true, 0.06f, false},
        {"a quarter of a pixel before the first column's centre", true, false, 0.02f, true},
        {"beyond the first column", true, false, 0.04f, false},
        {"three quarters past the last row's centre", false, true, 0.04f, true},
        {"a quarter of a pixel before the first row's centre", false, false, 0.02f, true},
        {"beyond the first row", false, false, 0.04f, false},
    };
    constexpr int kLength = 20;
    constexpr double kLimit = 10.0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FloatImage input = uniformAlpha(c.alongRow ? kLength : 1, c.alongRow ? 1 : kLength, 1.0f);
        const auto inwards = [&](int i) { return c.towardsLast ? kLength - 1 - i : i; };
        const auto alphaAt = [&](int i) { return c.end + 0.04f * static_cast<float>(inwards(i)); };
        for (int i = 0; i < kLength; ++i)
            (c.alongRow ? input.at(i, 0) : input.at(0, i))[0] = alphaAt(i);

        HeightField field;
        const GlTexture texture = uploadFloatTexture(input);
        field.run(texture.name(), Vector2d(input.width, input.height), 1, 5, kLimit, 0.0, 1.0,
                  SeedRead::BorderRampEnds);
        ASSERT_TRUE(drainErrors().empty());
        const FloatImage got = readFloatTexture(field.resultTexture(), input.width, input.height);

        const double out = (c.end - 0.01) / 0.04;
        const double seed = c.towardsLast ? kLength - 0.5 + out : 0.5 - out;
        for (int i = 0; i < kLength; ++i) {
            const double height = (c.alongRow ? got.at(i, 0) : got.at(0, i))[0];
            if (!c.seeded) {
                ASSERT_GT(height, 1000.0) << i;
                continue;
            }
            const double want = std::fabs(seed - (i + 0.5)) / kLimit * alphaAt(i);
            ASSERT_NEAR(height, want, 1e-5) << i;
        }
    }
}

// The seeds of a map thousands of pixels wide lie at coordinates far
// beyond the width of the strokes: the passes must carry them exactly, and
// carry the marker of pixels that find none (more than 1000 map pixels
// from the seed) through every step. One row, so every seed lies on the
// row of the pixels it serves; seeds only in the map's last column.
TEST_F(DistanceFieldTest, SeedsAtTheFarEdgeOfAWideMapAreCarriedExactly)
{
    struct Case {
        DistanceFieldForm form;
        int width;
        double downscale;
        int seedColumns; // of the layer, at its right edge
    };
    const Case cases[] = {
        {DistanceFieldForm::Height, 12000, 1, 1}, // seeds: the transparent last column
        // Outer Neon's: the opaque last columns, of which the map's last
        // reads alpha 1 and the one before 0.75.
        {DistanceFieldForm::Neon, 12001, 2, 3},
    };
    for (const Case &c : cases) {
        const ReplicaRun run{c.form, c.downscale, 10, false, c.downscale};
        SCOPED_TRACE(describe(run));
        FloatImage input = uniformAlpha(c.width, 1, c.form == DistanceFieldForm::Height ? 1.0f : 0.0f);
        for (int x = c.width - c.seedColumns; x < c.width; ++x)
            input.at(x, 0)[0] = c.form == DistanceFieldForm::Height ? 0.0f : 1.0f;
        const FloatImage got = runForm(input, run);
        ASSERT_EQ(got.width, static_cast<int>(std::ceil(c.width / c.downscale)));
        ASSERT_TRUE(sameField(got, replicaField(input, run), kFieldTolerance));

        // With a limit of one map pixel the field is the distance itself:
        // whole map pixels from the seed in the last column. Neon keeps the
        // square of the encoded distance in red.
        const auto distance = [&](int x) {
            const double value = got.at(x, 0)[0];
            return c.form == DistanceFieldForm::Height ? value : std::pow(value, 2.2 / 2.0);
        };
        const int last = got.width - 1;
        for (const int back : {0, 1, 2, 37, 500, 998}) {
            const double want = c.form == DistanceFieldForm::Neon && back == 0 ? 0.0 : back;
            EXPECT_NEAR(distance(last - back), want, 1e-4 * std::max(1.0, want)) << back << " from the last column";
        }
        // Out of reach: the marker, measured from the pixel's centre.
        for (const int x : {0, last / 2, last - 1100}) {
            const double marker = std::hypot(999999.0 - (x + 0.5), 999999.0 - 0.5);
            EXPECT_NEAR(distance(x), marker, marker * 1e-5) << "(" << x << ", 0)";
        }
    }
}

// Nothing to measure from: every pixel keeps the marker and its distance
// is measured to it, far beyond 1.
TEST_F(DistanceFieldTest, WithoutSeedsEveryPixelMeasuresToTheMarker)
{
    struct Case {
        DistanceFieldForm form;
        bool inner;
        float alpha;
    };
    const Case cases[] = {
        {DistanceFieldForm::Height, true, 1.0f}, // opaque to the edges
        {DistanceFieldForm::Neon, true, 1.0f},   // Inner Neon on an opaque layer
        {DistanceFieldForm::Neon, false, 0.0f},  // Outer Neon on a transparent one
    };
    for (const Case &c : cases) {
        const ReplicaRun run{c.form, 2, 3, c.inner, 40.0};
        SCOPED_TRACE(describe(run));
        const FloatImage input = uniformAlpha(33, 21, c.alpha);
        const FloatImage got = runForm(input, run);
        ASSERT_EQ(got.width, 17);
        ASSERT_EQ(got.height, 11);
        for (int y = 0; y < got.height; ++y) {
            for (int x = 0; x < got.width; ++x) {
                const double d = std::hypot(999999.0 - (x + 0.5), 999999.0 - (y + 0.5)) / 20.0;
                // Neon: the square of the encoded distance, unblurred as blurred.
                const double want = c.form == DistanceFieldForm::Height ? d : std::pow(d, 2.0 / 2.2);
                ASSERT_NEAR(got.at(x, y)[0], want, want * 1e-5) << "(" << x << ", " << y << ")";
            }
        }
    }
}

// Equal distances: the neighbour visited first (lowest y offset, then
// lowest x) wins. Two seeds placed symmetrically about a column leave
// every pixel of that column a tie, which the replica resolves the same
// way; the stored coordinate shows which seed won.
TEST_F(DistanceFieldTest, TiesGoToTheNeighbourVisitedFirst)
{
    FloatImage input = uniformAlpha(31, 9, 1.0f);
    input.at(5, 4)[0] = 0.0f;
    input.at(25, 4)[0] = 0.0f;
    const ReplicaRun run{DistanceFieldForm::Height, 1, 5, true, 10.0};
    EXPECT_TRUE(sameField(runForm(input, run), replicaField(input, run), kFieldTolerance));
}

// The field object is kept from render to render: a new layer size and a
// new quality remake its textures at the new map size.
TEST_F(DistanceFieldTest, AChangeOfSizeAndQualityRemakesTheMap)
{
    HeightField field;
    const FloatImage square = discWithNotch(64, 64);
    const ReplicaRun first{DistanceFieldForm::Height, 1, 5, true, 12.0};
    EXPECT_TRUE(sameField(runField(field, square, first), replicaField(square, first), kFieldTolerance));
    EXPECT_EQ(field.mapSize(), PixelSize(64, 64));

    const FloatImage wide = discWithNotch(65, 33);
    const ReplicaRun second{DistanceFieldForm::Height, 2, 4, true, 12.0};
    EXPECT_TRUE(sameField(runField(field, wide, second), replicaField(wide, second), kFieldTolerance));
    EXPECT_EQ(field.mapSize(), PixelSize(33, 17));
    EXPECT_EQ(field.downscale(), 2);
    EXPECT_DOUBLE_EQ(field.distLimit(), 6.0);

    // Back to the first: the same field as before.
    EXPECT_TRUE(sameField(runField(field, square, first), replicaField(square, first), kFieldTolerance));
}

// The two seed textures, the field's and the blur's texture between its
// passes are kept while the map size stays, whatever the shape, and made
// anew at another; no pass clears them, so each run must draw over all
// that the last one left: every field is the replica's of its own shape.
TEST_F(DistanceFieldTest, TheMapsTexturesAreKeptWhileTheMapSizeStays)
{
    struct Step {
        const char *what;
        int width, height;
        double downscale;
        bool kept;
    };
    // 64 x 48 and 63 x 47 at downscale 2 both make a 32 x 24 map.
    const Step steps[] = {
        {"first", 64, 48, 1, false},
        {"another shape at the same size", 64, 48, 1, true},
        {"another downscale", 64, 48, 2, false},
        {"a layer whose map is the same size", 63, 47, 2, true},
        {"another layer size", 80, 48, 2, false},
    };
    auto field = std::make_unique<HeightField>();
    const auto names = [&field] {
        const std::array<GLuint, 2> seeds = field->seedTextures();
        return std::vector<GLuint>{seeds[0], seeds[1], field->resultTexture(), field->blurIntermediateTexture()};
    };
    std::vector<GLuint> previous(4, 0);
    int shape = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        // A shape of its own each run: what the last run left is stale.
        const FloatImage input = ++shape % 2 ? discWithNotch(step.width, step.height)
                                             : uniformAlpha(step.width, step.height, 0.0f);
        const ReplicaRun run{DistanceFieldForm::Height, step.downscale, 5, true, 12.0};
        EXPECT_TRUE(sameField(runField(*field, input, run, 2.0), referenceBlur(replicaField(input, run), 2.0, 6),
                              2e-3));
        const std::vector<GLuint> now = names();
        expectKeptOrRemade(now, previous, step.kept);
        previous = now;
    }
    field.reset();
    expectTexturesDeleted(previous, "field");
    EXPECT_TRUE(drainErrors().empty());
}

// Smooth 3 blurs the finished field: at 3 map pixels, and on a preview's
// map coarser by 2 or 3 at 1.5 or 1 reaching 4 or 3 map pixels, as wide
// and as far in layer pixels as the full render's blur. The height form
// keeps the blurred height in red, green and blue; the Neon form's blur
// turns the encoded (e, e, e, 1) into (s^2, s^2, s, s) for the blurred s.
TEST_F(DistanceFieldTest, SmoothingBlursTheFieldWithEachFormsEnding)
{
    struct Smoothing {
        double scale;
        double sigma; // in this map's pixels
        int reach;    // the full render's 8 for sigma 3, scaled
    };
    constexpr double kSmooth = 3.0;
    // Linear reads of the merged taps, as the blur's own tests allow.
    constexpr double kBlurTolerance = 2e-3;
    const FloatImage input = discWithNotch(97, 61);
    const ReplicaRun height{DistanceFieldForm::Height, 1, 5, true, 30.0};
    const ReplicaRun neon{DistanceFieldForm::Neon, 2, 6, false, 30.0};

    for (const Smoothing c : {Smoothing{1.0, 3.0, 8}, Smoothing{0.5, 1.5, 4}, Smoothing{1.0 / 3.0, 1.0, 3}}) {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        const FloatImage heightWant = referenceBlur(replicaField(input, height), c.sigma, c.reach);
        EXPECT_TRUE(sameField(runForm(input, height, kSmooth, c.scale), heightWant, kBlurTolerance));

        const FloatImage blurred = referenceBlur(replicaField(input, neon, true), c.sigma, c.reach);
        FloatImage neonWant(blurred.width, blurred.height);
        for (std::size_t i = 0; i < blurred.texels.size(); ++i) {
            const float s = blurred.texels[i][0];
            ASSERT_NEAR(blurred.texels[i][3], 1.0f, 1e-6);
            neonWant.texels[i] = {s * s, s * s, s, s};
        }
        EXPECT_TRUE(sameField(runForm(input, neon, kSmooth, c.scale), neonWant, kBlurTolerance));
    }

    // Below 1 nothing is blurred. The Neon form then holds the encoded
    // distance in the blurred field's form, its square in red.
    EXPECT_TRUE(sameField(runForm(input, height, 0.9), replicaField(input, height), kFieldTolerance));
    EXPECT_TRUE(sameField(runForm(input, neon, 0.9), replicaField(input, neon), kFieldTolerance));
}

// A render on another host thread runs in that thread's context, which
// needs a vertex array of its own for the field's quad and the blur.
TEST_F(DistanceFieldTest, AnotherThreadsContextMakesTheSameField)
{
    HeightField field;
    const FloatImage input = discWithNotch(97, 61);
    const ReplicaRun run{DistanceFieldForm::Height, 1, 5, true, 20.0};
    const FloatImage here = runField(field, input, run, 2.0);

    RenderThread other;
    FloatImage there(0, 0);
    other.run([&] {
        there = runField(field, input, run, 2.0);
        EXPECT_TRUE(drainErrors().empty());
    });
    EXPECT_TRUE(sameField(there, here, 0.0));
    // And back here again.
    EXPECT_TRUE(sameField(runField(field, input, run, 2.0), here, 0.0));
}

// Everything a field makes (textures at each map size, programs, the
// quad, the blur's) goes with it.
TEST_F(DistanceFieldTest, AFieldLeavesNoGlObjectsBehind)
{
    const FloatImage input = discWithNotch(40, 30);
    const GlTexture texture = uploadFloatTexture(input);
    const LiveObjects before = liveObjects();
    {
        NeonField field;
        field.run(texture.name(), Vector2d(40, 30), 2, 4, 0, 10.0, 2.0);
        field.run(texture.name(), Vector2d(40, 30), 1, 5, 1, 10.0, 3.0);
        EXPECT_FALSE(liveObjects().textures == before.textures);
    }
    const LiveObjects after = liveObjects();
    EXPECT_EQ(after.textures, before.textures);
    EXPECT_EQ(after.buffers, before.buffers);
    EXPECT_EQ(after.programs, before.programs);
    EXPECT_EQ(after.shaders, before.shaders);
    EXPECT_EQ(after.framebuffers, before.framebuffers);
    EXPECT_EQ(after.vertexArrays, before.vertexArrays);
    EXPECT_TRUE(drainErrors().empty());
}

} // namespace
} // namespace Orvyn::testing
