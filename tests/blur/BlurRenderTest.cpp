// The blur's two passes on a real driver against the CPU's separable
// Gaussian with clamped edges, with both endings; what the passes leave
// behind; and images whose result is known without arithmetic.
#include "BlurTextures.hpp"

#include "framework/render/OpenglRenderTarget.hpp"
#include "tests/gl/GlTestSupport.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace gl;

namespace Orvyn::testing {
namespace {

using BlurRenderTest = GlFixture;

constexpr float k16BitMultiplier = 65535.0f / 32768.0f;

// What the converting ending makes of a raw sum: scaled, host order (alpha
// first) turned into red, green, blue, alpha, premultiplied.
FloatImage converted(const FloatImage &raw, float multiplier)
{
    FloatImage out(raw.width, raw.height);
    for (std::size_t i = 0; i < raw.texels.size(); ++i) {
        const auto &c = raw.texels[i];
        const float a = c[0] * multiplier;
        out.texels[i] = {c[1] * multiplier * a, c[2] * multiplier * a, c[3] * multiplier * a, a};
    }
    return out;
}

double largestDifference(const FloatImage &got, const FloatImage &want, std::string &where)
{
    double largest = 0.0;
    for (int y = 0; y < got.height; ++y) {
        for (int x = 0; x < got.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                const double d = std::fabs(double(got.at(x, y)[c]) - want.at(x, y)[c]);
                if (!(d <= largest)) {
                    largest = d;
                    where = "(" + std::to_string(x) + ", " + std::to_string(y) + ") channel " + std::to_string(c);
                }
            }
        }
    }
    return largest;
}

struct GpuCase {
    int sigma;
    int radius; // the rule's, for the CPU
    BlurEnding ending;
    float multiplier;
};

const GpuCase kGpuCases[] = {
    {1, 4, BlurEnding::RawSum, 1.0f},
    {5, 12, BlurEnding::RawSum, 1.0f},
    {10, 22, BlurEnding::RawSum, 1.0f}, // pairs placed in the fragment shader too
    {20, 36, BlurEnding::RawSum, 1.0f}, // reaches past every edge of the image
    {5, 12, BlurEnding::ConvertWhenMultiplierPositive, 1.0f},
    {10, 22, BlurEnding::ConvertWhenMultiplierPositive, k16BitMultiplier},
};

// Linear filtering reads the merged pairs with weights a driver may hold to
// eight bits, which puts a sum off by up to about 2e-3 (half an 8-bit
// output step); llvmpipe comes within a few millionths.
constexpr double kTolerance = 2e-3;

TEST_F(BlurRenderTest, MatchesTheSeparableGaussianWithClampedEdges)
{
    // Not square, and smaller than twice the largest radius.
    constexpr int kWidth = 53;
    constexpr int kHeight = 41;
    BlurRig rig(64, 64);
    const FloatImage source = randomImage(kWidth, kHeight, 7);
    for (const GpuCase &row : kGpuCases) {
        const std::string label = "sigma " + std::to_string(row.sigma) +
                                  (row.ending == BlurEnding::RawSum ? ", raw sum" : ", converting") +
                                  ", multiplier " + std::to_string(row.multiplier);
        SeparableGaussianBlur blur(row.ending);
        blur.setSigma(row.sigma);
        ASSERT_EQ(blur.radius(), row.radius) << label;
        const FloatImage got = rig.run(blur, source, row.multiplier);
        FloatImage want = referenceBlur(source, row.sigma, row.radius);
        if (row.ending == BlurEnding::ConvertWhenMultiplierPositive)
            want = converted(want, row.multiplier);
        std::string where;
        const double difference = largestDifference(got, want, where);
        EXPECT_LE(difference, kTolerance) << label << ": largest difference at " << where;
    }
    EXPECT_TRUE(drainErrors().empty());
}

// A host image (alpha first, straight colour) that the first pass reads
// itself blurs as its premultiplied copy would: the colour stored under
// transparent texels weighs nothing and a 16-bit image keeps its scale;
// into a texture, and straight into the layer (destination 0), which then
// holds the premultiplied blur to within its 8-bit rounding.
TEST_F(BlurRenderTest, AHostImageBlursAsItsPremultipliedCopy)
{
    using Source = SeparableGaussianBlur::BlurSource;
    constexpr int kWidth = 53;
    constexpr int kHeight = 41;
    FloatImage source = randomImage(kWidth, kHeight, 11);
    // Every fifth texel transparent over a bright colour.
    for (std::size_t i = 0; i < source.texels.size(); i += 5)
        source.texels[i] = {0.0f, 1.0f, 1.0f, 1.0f};

    struct HostCase {
        int sigma, radius;
        BlurEnding ending;
        float multiplier;
    };
    BlurRig rig(kWidth, kHeight);
    for (const HostCase &row : {HostCase{3, 8, BlurEnding::RawSum, 1.0f},
                                HostCase{10, 22, BlurEnding::RawSum, k16BitMultiplier},
                                HostCase{5, 12, BlurEnding::ConvertWhenMultiplierPositive, 1.0f}}) {
        const std::string label = "sigma " + std::to_string(row.sigma) + ", multiplier " +
                                  std::to_string(row.multiplier);
        SeparableGaussianBlur blur(row.ending);
        blur.setSigma(row.sigma);
        const Vector2d size(kWidth, kHeight);
        const GlTexture input = uploadFloatTexture(source);
        const GlTexture output = OpenglRenderTarget::instance().createEmptyTexture(size);
        blur.render(rig.vertexArray(), rig.vertexBuffer(), size, input.name(), output.name(), row.multiplier,
                    Source::HostImage);
        const FloatImage want = referenceBlur(converted(source, row.multiplier), row.sigma, row.radius);
        std::string where;
        const double difference = largestDifference(readFloatTexture(output.name(), kWidth, kHeight), want, where);
        EXPECT_LE(difference, kTolerance) << label << ": largest difference at " << where;
    }

    SeparableGaussianBlur blur(BlurEnding::RawSum);
    blur.setSigma(4);
    const GlTexture input = uploadFloatTexture(source);
    blur.render(rig.vertexArray(), rig.vertexBuffer(), Vector2d(kWidth, kHeight), input.name(), 0, 1.0f,
                Source::HostImage);
    const GlTexture layer = OpenglRenderTarget::instance().popToTexture();
    FloatImage want = referenceBlur(converted(source, 1.0f), 4, 10);
    for (auto &texel : want.texels)
        for (float &channel : texel)
            channel = std::round(channel * 255.0f) / 255.0f;
    std::string where;
    const double difference = largestDifference(readFloatTexture(layer.name(), kWidth, kHeight), want, where);
    EXPECT_LE(difference, 1.0 / 255.0 + 1e-6) << "the layer: largest difference at " << where;
    EXPECT_TRUE(drainErrors().empty());
}

// A sigma drawn on coarser texels (a preview's map): the Gaussian of the
// scaled sigma over the scaled reach, an odd one too.
TEST_F(BlurRenderTest, AScaledSigmaMatchesTheGaussianOfTheScaledSigmaOverTheScaledReach)
{
    struct ScaledCase {
        double sigma, scale;
        double scaledSigma; // and the reach, for the CPU
        int radius;
    };
    BlurRig rig(48, 48);
    const FloatImage source = randomImage(37, 29, 13);
    for (const ScaledCase &row : {ScaledCase{1, 0.5, 0.5, 2}, ScaledCase{3, 0.5, 1.5, 4},
                                  ScaledCase{3, 1.0 / 3, 1.0, 3}, ScaledCase{10, 0.25, 2.5, 6}}) {
        const std::string label = "sigma " + std::to_string(row.sigma) + ", scale " + std::to_string(row.scale);
        SeparableGaussianBlur blur(BlurEnding::RawSum);
        blur.setScaledSigma(row.sigma, row.scale);
        ASSERT_EQ(blur.radius(), row.radius) << label;
        std::string where;
        const double difference =
            largestDifference(rig.run(blur, source, 1.0f), referenceBlur(source, row.scaledSigma, row.radius), where);
        EXPECT_LE(difference, kTolerance) << label << ": largest difference at " << where;
    }
    EXPECT_TRUE(drainErrors().empty());
}

// One lit texel spreads into a kernel that is the same in every direction
// and keeps its total.
TEST_F(BlurRenderTest, AnImpulseSpreadsSymmetricallyAndKeepsItsSum)
{
    constexpr int kSide = 41;
    constexpr int kCentre = 20;
    BlurRig rig(kSide, kSide);
    FloatImage impulse(kSide, kSide);
    impulse.at(kCentre, kCentre) = {1.0f, 1.0f, 1.0f, 1.0f};
    SeparableGaussianBlur blur(BlurEnding::RawSum);
    blur.setSigma(5);
    const FloatImage got = rig.run(blur, impulse, 1.0f);

    double sum = 0.0;
    double worst = 0.0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const double v = got.at(x, y)[0];
            sum += v;
            worst = std::max({worst, std::fabs(v - got.at(2 * kCentre - x, y)[0]),
                              std::fabs(v - got.at(x, 2 * kCentre - y)[0]), std::fabs(v - got.at(y, x)[0])});
        }
    }
    EXPECT_NEAR(sum, 1.0, 1e-4);
    EXPECT_LT(worst, 1e-6);
    EXPECT_GT(got.at(kCentre, kCentre)[0], got.at(kCentre + 1, kCentre)[0]);
    EXPECT_EQ(got.at(kCentre + 13, kCentre)[0], 0.0f); // beyond radius 12
}

// Host alpha is the first channel of the texture: with none anywhere, the
// converting ending leaves nothing at all, whatever colour was there.
TEST_F(BlurRenderTest, ZeroAlphaBlursToNothing)
{
    BlurRig rig(32, 24);
    FloatImage source = randomImage(32, 24, 11);
    for (auto &texel : source.texels)
        texel[0] = 0.0f;
    for (const int sigma : {3, 10}) {
        SeparableGaussianBlur blur(BlurEnding::ConvertWhenMultiplierPositive);
        blur.setSigma(sigma);
        const FloatImage got = rig.run(blur, source, 1.0f);
        const bool allZero = std::all_of(got.texels.begin(), got.texels.end(), [](const auto &texel) {
            return texel[0] == 0.0f && texel[1] == 0.0f && texel[2] == 0.0f && texel[3] == 0.0f;
        });
        EXPECT_TRUE(allZero) << "sigma " << sigma;
    }
}

// Sigma 2 on a fresh blur and sigma 2 after another sigma are the same
// blur: the same pixels, whatever the history.
TEST_F(BlurRenderTest, SigmaTwoDrawsTheSameFreshOrAfterAnotherSigma)
{
    BlurRig rig(40, 30);
    const FloatImage source = randomImage(40, 30, 5);
    SeparableGaussianBlur fresh(BlurEnding::RawSum);
    fresh.setSigma(2);
    const FloatImage first = rig.run(fresh, source, 1.0f);

    SeparableGaussianBlur travelled(BlurEnding::RawSum);
    travelled.setSigma(7);
    rig.run(travelled, source, 1.0f);
    travelled.setSigma(2);
    const FloatImage later = rig.run(travelled, source, 1.0f);

    EXPECT_TRUE(first.texels == later.texels);
    std::string where;
    EXPECT_LE(largestDifference(first, referenceBlur(source, 2, 6), where), kTolerance) << where;
}

// A full-size sigma after a scaled blur of the same rounded sigma takes the
// rule's own reach: sigma 3 at a third is sigma 1 reaching 3 texels, and
// sigma 1 itself reaches 4, as on a fresh blur.
TEST_F(BlurRenderTest, AFullSizeSigmaAfterAScaledOneDrawsAsOnAFreshBlur)
{
    BlurRig rig(40, 30);
    const FloatImage source = randomImage(40, 30, 6);
    SeparableGaussianBlur fresh(BlurEnding::RawSum);
    fresh.setSigma(1);
    const FloatImage first = rig.run(fresh, source, 1.0f);

    SeparableGaussianBlur travelled(BlurEnding::RawSum);
    travelled.setScaledSigma(3, 1.0 / 3);
    ASSERT_EQ(travelled.radius(), 3);
    rig.run(travelled, source, 1.0f);
    travelled.setSigma(1);
    EXPECT_TRUE(travelled.rebuildPending());
    EXPECT_EQ(travelled.radius(), 4);
    const FloatImage later = rig.run(travelled, source, 1.0f);

    EXPECT_TRUE(first.texels == later.texels);
    std::string where;
    EXPECT_LE(largestDifference(later, referenceBlur(source, 1, 4), where), kTolerance) << where;
}

// The texture between the passes is kept: the same one while the size
// stays, a new one (the old gone) at another size. Each render is that of
// its own image, never a trace of the one before.
TEST_F(BlurRenderTest, KeepsItsIntermediateTextureWhileTheSizeStays)
{
    BlurRig rig(40, 30);
    SeparableGaussianBlur blur(BlurEnding::RawSum);
    blur.setSigma(3);
    EXPECT_EQ(blur.intermediateTexture(), 0u);

    struct Step {
        const char *what;
        int width, height;
        unsigned seed;
        bool kept;
    };
    const Step steps[] = {
        {"first", 23, 17, 1, false},
        {"another image", 23, 17, 2, true},
        {"another size", 31, 12, 3, false},
        {"that size again", 31, 12, 4, true},
    };
    GLuint previous = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        const FloatImage source = randomImage(step.width, step.height, step.seed);
        const FloatImage got = rig.run(blur, source, 1.0f);
        expectKeptOrRemade({blur.intermediateTexture()}, {previous}, step.kept);
        previous = blur.intermediateTexture();
        std::string where;
        EXPECT_LE(largestDifference(got, referenceBlur(source, 3, 8), where), kTolerance) << where;
    }
    EXPECT_TRUE(drainErrors().empty());
}

// Below sigma 0.5 there is nothing to blur: the raw ending copies, the
// converting one converts once (its first pass must not convert as well).
TEST_F(BlurRenderTest, NoSigmaCopiesOrConvertsOnce)
{
    BlurRig rig(20, 10);
    const FloatImage source = randomImage(20, 10, 13);
    for (const BlurEnding ending : {BlurEnding::RawSum, BlurEnding::ConvertWhenMultiplierPositive}) {
        SeparableGaussianBlur blur(ending);
        blur.setSigma(0.2);
        ASSERT_EQ(blur.radius(), 0);
        const FloatImage got = rig.run(blur, source, 1.0f);
        const FloatImage want = ending == BlurEnding::RawSum ? source : converted(source, 1.0f);
        std::string where;
        // Read at texel centres through the linear filter: float rounding only.
        EXPECT_LE(largestDifference(got, want, where), 1e-5)
            << (ending == BlurEnding::RawSum ? "raw sum" : "converting") << " at " << where;
    }
}

// After the passes: the layer on top again with the target's viewport, the
// temporary texture gone, and the caller's quad left as the option says.
TEST_F(BlurRenderTest, LeavesTheLayerAndNothingOfItsOwn)
{
    using Afterwards = SeparableGaussianBlur::VerticesAfterwards;
    BlurRig rig(64, 48);
    for (const Afterwards afterwards : {Afterwards::LeftBound, Afterwards::Unbound}) {
        SCOPED_TRACE(afterwards == Afterwards::LeftBound ? "vertices left bound" : "vertices unbound");
        const FloatImage source = randomImage(17, 9, 2);
        SeparableGaussianBlur blur(BlurEnding::ConvertWhenMultiplierPositive, afterwards);
        blur.setSigma(4);
        rig.run(blur, source, 1.0f); // builds the program
        const LiveObjects before = liveObjects();
        const GLuint layer = attachedObject(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);

        {
            const GlTexture input = uploadFloatTexture(source);
            const GlTexture output = OpenglRenderTarget::instance().createEmptyTexture(Vector2d(17, 9));
            const LiveObjects during = liveObjects();
            const GLuint vertexArray = rig.vertexArray();
            ASSERT_NE(vertexArray, 0u);
            blur.render(vertexArray, rig.vertexBuffer(), Vector2d(17, 9), input.name(), output.name(), 1.0f);

            EXPECT_EQ(liveObjects().textures, during.textures);
            const bool leftBound = afterwards == Afterwards::LeftBound;
            EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING), leftBound ? static_cast<GLint>(vertexArray) : 0);
        }
        QuadObjects::unbind();
        EXPECT_EQ(OpenglRenderTarget::instance().layerCount(), 1u);
        EXPECT_EQ(attachedObject(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0), layer);
        EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 64, 48}));
        EXPECT_EQ(liveObjects().textures, before.textures);
        EXPECT_EQ(liveObjects().framebuffers, before.framebuffers);
        EXPECT_EQ(liveObjects().programs, before.programs);
        EXPECT_TRUE(drainErrors().empty());
        EXPECT_EQ(blur.programsMade(), 1);
    }
}

TEST_F(BlurRenderTest, AnEmptySizeDrawsNothing)
{
    BlurRig rig(16, 16);
    SeparableGaussianBlur blur(BlurEnding::RawSum);
    const LiveObjects before = liveObjects();
    blur.render(rig.vertexArray(), rig.vertexBuffer(), Vector2d(0, 12), 0, 0, 1.0f);
    EXPECT_EQ(blur.programsMade(), 0);
    EXPECT_EQ(liveObjects().textures, before.textures);
    EXPECT_EQ(OpenglRenderTarget::instance().layerCount(), 1u);
    EXPECT_TRUE(drainErrors().empty());
}

} // namespace
} // namespace Orvyn::testing
