// The blur's programs on a real driver: every sigma its users can pass
// builds with both endings, and a program is made again only when the
// rounded sigma changes.
#include "BlurTextures.hpp"

#include "framework/blur/BlurShaderSource.hpp"
#include "framework/blur/GaussianKernel.hpp"
#include "framework/gl/OpenglShader.hpp"
#include "tests/gl/GlTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Orvyn::testing {
namespace {

using BlurProgramTest = GlFixture;

// Catches numbers GLSL cannot read (a decimal comma, a bare exponent it
// refuses), arrays too long to pass between the stages and the like.
TEST_F(BlurProgramTest, EverySigmaFromNoneToSixtyCompilesAndLinks)
{
    for (const BlurEnding ending : {BlurEnding::RawSum, BlurEnding::ConvertWhenMultiplierPositive}) {
        for (int sigma = 0; sigma <= 60; ++sigma) {
            const GaussianKernel kernel = gaussianKernel(blurRadius(sigma));
            OpenglShader program(blurVertexSource(kernel), blurFragmentSource(kernel, ending));
            program.addAttribute("position", 0);
            program.addAttribute("input_uv", 1);
            program.build();
            EXPECT_NE(program.program(), 0u)
                << "sigma " << sigma << (ending == BlurEnding::RawSum ? ", raw sum" : ", converting");
        }
    }
    EXPECT_TRUE(drainErrors().empty());
}

TEST_F(BlurProgramTest, RebuildsOnlyWhenTheRoundedSigmaChanges)
{
    BlurRig rig(16, 16);
    const FloatImage image = randomImage(16, 16, 3);
    SeparableGaussianBlur blur(BlurEnding::RawSum);

    struct Step {
        double sigma;
        int programsAfter;
    };
    const Step steps[] = {
        {2.0, 1}, // the first render builds
        {2.4, 1}, // still 2
        {2.6, 2}, // 3
        {2.5, 2}, // 3 again (half away from zero)
        {3.49, 2},
        {10.0, 3},
        {2.0, 4}, // back to 2: a new program, as for any change
    };
    for (const Step &step : steps) {
        blur.setSigma(step.sigma);
        rig.run(blur, image, 1.0f);
        EXPECT_EQ(blur.programsMade(), step.programsAfter) << "sigma " << step.sigma;
        EXPECT_FALSE(blur.rebuildPending()) << "sigma " << step.sigma;
    }
}

} // namespace
} // namespace Orvyn::testing
