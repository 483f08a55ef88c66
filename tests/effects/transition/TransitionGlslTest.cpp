// The shared GLSL of the linear and dissolve transition, run on the GPU
// with the uniforms the host side sets: the sweep's direction, extent and
// distances against the CPU geometry at angles in every quarter, the
// filter's edge, and the hashes' range and determinism.
#include "effects/common/EffectQuad2D.hpp"
#include "effects/common/LinearTransition.hpp"
#include "effects/common/LinearTransitionGlsl.hpp"
#include "framework/render/OpenglRenderTarget.hpp"
#include "tests/gl/GlTestSupport.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <functional>
#include <algorithm>
#include <vector>

using namespace gl;

namespace Orvyn::testing {
namespace {

constexpr int kWidth = 24;
constexpr int kHeight = 16;

// The shared pieces in their documented order, then `extra`, then `body`,
// which writes `colourOut` for the pixel centre `c`.
std::string harnessSource(const std::string &body, const std::string &extra)
{
    std::string source = "#version 330\nin vec2 uv;\nout vec4 colourOut;\nuniform float seed;\n";
    source += kLinearTransitionUniformsGlsl;
    source += kTransitionHashGlsl;
    source += kRotateGlsl;
    source += pointToLineGlsl("projectLength");
    source += kFastPercentFilterGlsl;
    source += linearSweepGlsl("projectLength");
    source += seededRandomGlsl("rand", "0.12", "seed");
    source += seededRandomGlsl("srand", "3.1415");
    source += extra;
    return source + "void main()\n{\n    vec2 c = gl_FragCoord.xy;\n" + body + "}\n";
}

class TransitionGlsl : public GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        OpenglRenderTarget::instance().resize(kWidth, kHeight);
        OpenglRenderTarget::instance().bind();
    }
    void TearDown() override
    {
        quad_.release();
        (void)OpenglRenderTarget::instance().popToTexture();
        EXPECT_TRUE(drainErrors().empty());
        GlFixture::TearDown();
    }

    // Runs `body` over a kWidth x kHeight float target; four floats per
    // pixel, row 0 first. `setUniforms` runs with the program current.
    std::vector<float> run(const std::string &body, const std::function<void(OpenglShader &)> &setUniforms,
                           const std::string &extra = "")
    {
        OpenglRenderTarget &target = OpenglRenderTarget::instance();
        const Vector2d size{kWidth, kHeight};
        GlTexture texture = target.createEmptyTexture(size);
        quad_.setProgram(harnessSource(body, extra));
        target.beginRenderToTexture(texture.name(), size);
        std::vector<float> values;
        if (quad_.begin()) {
            setUniforms(*quad_.program());
            quad_.draw();
            values.resize(std::size_t{kWidth} * kHeight * 4);
            glBindTexture(GL_TEXTURE_2D, texture.name());
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, values.data());
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        target.endRenderToTexture();
        return values;
    }

    static const float *at(const std::vector<float> &values, int x, int y)
    {
        return &values[(static_cast<std::size_t>(y) * kWidth + x) * 4];
    }

    EffectQuad2D quad_;
};

// Distance from the start line and the extent, per pixel centre, for
// angles in every quarter, on their boundaries, beyond a turn, below zero
// and a hair below zero (the raw angle -1, which must sweep as 0 does).
TEST_F(TransitionGlsl, SweepDistancesMatchTheGeometry)
{
    const double angles[] = {0, 30, 90, 135, 180, 225, 270, 315, -90, 450, -1.0 / 65536};
    for (const double degrees : angles) {
        SCOPED_TRACE(degrees);
        const std::vector<float> out =
            run("    colourOut = vec4(linearSweepDistance(c), linearSweepExtent(), linearSweepDirection());\n",
                [&](OpenglShader &program) {
                    setLinearTransitionUniforms(program, {degrees, 0.5, 0.0}, kWidth, kHeight);
                });
        ASSERT_FALSE(out.empty());
        const double a = degrees * 0.017453292519943;
        const double cosA = std::cos(a), sinA = std::sin(a);
        const double extent = kWidth * std::fabs(cosA) + kHeight * std::fabs(sinA);
        // Measured from the corner the sweep meets first, the one of least
        // projection on its direction (ties give the same distances).
        double start = 0;
        for (const auto &[cx, cy] : {std::pair{0.0, 0.0}, {double(kWidth), 0.0}, {0.0, double(kHeight)},
                                     {double(kWidth), double(kHeight)}})
            start = std::min(start, cx * cosA + cy * sinA);
        double worst = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const float *v = at(out, x, y);
                const double d = (x + 0.5) * cosA + (y + 0.5) * sinA - start;
                worst = std::max({worst, std::fabs(v[0] - d), std::fabs(v[1] - extent),
                                  std::fabs(v[2] + sinA), std::fabs(v[3] - cosA)});
            }
        }
        EXPECT_LT(worst, 1e-3);
    }
}

TEST_F(TransitionGlsl, FilterCutsBelowThePercentOnly)
{
    const std::vector<float> out = run(
        "    colourOut = vec4(fastPercentFilter(0.3, 0.3), fastPercentFilter(0.2999, 0.3), "
        "fastPercentFilter(0.0, 0.0), fastPercentFilter(1.0, 0.5));\n",
        [](OpenglShader &) {});
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(at(out, 0, 0)[0], 0.0f); // equal: not below
    EXPECT_EQ(at(out, 0, 0)[1], 1.0f);
    EXPECT_EQ(at(out, 0, 0)[2], 0.0f);
    EXPECT_EQ(at(out, 0, 0)[3], 0.0f);
}

// The hashes stay in [0, 1), spread over it, give the same values for the
// same seed and others for another.
TEST_F(TransitionGlsl, HashesAreInRangeAndFollowTheSeed)
{
    const std::string body = "    colourOut = vec4(nrand(c * 7.3), rand(c), srand(c, seed), 0.0);\n";
    const auto withSeed = [&](float seed) {
        return run(body, [seed](OpenglShader &program) { program.setUniform1f("seed", seed); });
    };
    const std::vector<float> first = withSeed(1);
    const std::vector<float> again = withSeed(1);
    const std::vector<float> other = withSeed(2);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, again);
    int differ = 0;
    double low = 1, high = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int k = 0; k < 3; ++k) {
                const float v = at(first, x, y)[k];
                EXPECT_GE(v, 0.0f);
                EXPECT_LT(v, 1.0f);
                low = std::min<double>(low, v);
                high = std::max<double>(high, v);
            }
            differ += at(first, x, y)[1] != at(other, x, y)[1];
        }
    }
    EXPECT_LT(low, 0.05);
    EXPECT_GT(high, 0.95);
    EXPECT_GT(differ, kWidth * kHeight * 9 / 10);
}

double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The linear affect factor along a sweep at 0 degrees, where a pixel's
// position is its centre's x over the width plus the feather: a hard step
// at the progress without a feather, a smooth ramp over the band with one.
// A cell exactly at the progress is not affected (12.5 / 24: the centre of
// pixel 12).
TEST_F(TransitionGlsl, LinearAffectRampsAcrossTheFeatherBand)
{
    struct Case {
        double progress;
        double feather;
    } cases[] = {{0.5, 0}, {12.5 / 24, 0}, {0.3, 0}, {0.0, 0}, {1.0, 0}, {0.5, 8}, {0.0, 8}, {1.0, 8}, {0.7, 20}};
    for (const Case &c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress) + ", feather " + std::to_string(c.feather));
        const std::vector<float> out = run(
            "    colourOut = vec4(affectValue(c));\n",
            [&](OpenglShader &program) {
                setLinearTransitionUniforms(program, {0.0, c.progress, c.feather}, kWidth, kHeight);
            },
            kLinearAffectGlsl);
        ASSERT_FALSE(out.empty());
        for (int x = 0; x < kWidth; ++x) {
            const double position = (x + 0.5) / (kWidth + c.feather);
            const double band = c.feather / (kWidth + c.feather);
            const double want = c.feather == 0 ? (float(position) < float(c.progress) ? 1.0 : 0.0)
                                               : 1 - smoothstep(c.progress - band, c.progress, position);
            EXPECT_NEAR(at(out, x, kHeight / 2)[0], want, 1e-4) << "x " << x;
        }
    }
}

TEST_F(TransitionGlsl, RandomAffectPicksTheShareAskedFor)
{
    const auto affected = [&](double progress, float seed) {
        const std::vector<float> out = run(
            "    colourOut = vec4(affectValue(c));\n",
            [&](OpenglShader &program) {
                setLinearTransitionUniforms(program, {0.0, progress, 0.0}, kWidth, kHeight);
                program.setUniform1f("seed", seed);
            },
            seededRandomGlsl("affectRand", "0.12", "seed") + kRandomAffectGlsl);
        std::vector<bool> flags;
        for (std::size_t i = 0; i < out.size(); i += 4)
            flags.push_back(out[i] == 1.0f);
        return flags;
    };
    const auto share = [](const std::vector<bool> &flags) {
        return double(std::count(flags.begin(), flags.end(), true)) / double(flags.size());
    };
    EXPECT_EQ(share(affected(0.0, 3)), 0.0);
    EXPECT_EQ(share(affected(1.0, 3)), 1.0);
    // 384 cells at 0.3: sigma 0.0234, four of them.
    const std::vector<bool> first = affected(0.3, 3);
    EXPECT_NEAR(share(first), 0.3, 4 * 0.0234);
    EXPECT_EQ(affected(0.3, 3), first);
    EXPECT_NE(affected(0.3, 4), first);
}

} // namespace
} // namespace Orvyn::testing
