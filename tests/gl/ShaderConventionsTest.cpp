// The GLSL reads every pass shares, run in a float target so that nothing
// rounds what they give: texelAtFragment, premultipliedBilinear and
// premultipliedLinear at pixel centres give each texel exactly, however
// wide the image, and the last two between texels mix premultiplied
// colour, so what lies under alpha 0 weighs nothing. A fetch from a world
// uploaded as deep as it is gives the very floats of the float upload.
#include "framework/gl/OpenglShader.hpp"
#include "framework/gl/QuadObjects.hpp"
#include "framework/render/KeptTexture.hpp"
#include "framework/render/OpenglRenderTarget.hpp"
#include "framework/render/PixelTransfer.hpp"
#include "framework/render/ShaderConventions.hpp"
#include "tests/gl/GlTestSupport.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace gl;

namespace Orvyn::testing {
namespace {

using Rgba = std::array<float, 4>; // straight or premultiplied red, green, blue, alpha

// `mode` 0: the texel under the fragment, converted and premultiplied;
// 1: premultipliedBilinear at the fragment's uv moved by `shift`;
// 2: premultipliedLinear there, along x; 3: the texel under the fragment
// as stored.
constexpr const char *kReadBody = R"(
in vec2 uv;
uniform sampler2D image;
uniform int mode;
uniform vec2 shift;
out vec4 colourOut;
void main()
{
    if (mode == 0) {
        vec4 c = swapChannel(texelAtFragment(image));
        colourOut = vec4(c.rgb * c.a, c.a);
    } else if (mode == 1) {
        colourOut = premultipliedBilinear(image, uv + shift, 1.0);
    } else if (mode == 2) {
        colourOut = premultipliedLinear(image, uv + shift, ivec2(1, 0), 1.0);
    } else {
        colourOut = texelAtFragment(image);
    }
}
)";

class ShaderConventionsTest : public GlFixture {
protected:
    // Straight colours in, as the framework uploads a host image: RGBA32F
    // in host order (alpha first), linear filtering, clamped edges.
    GlTexture upload(int width, int height, const std::function<Rgba(int, int)> &pixel)
    {
        std::vector<float> texels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgba c = pixel(x, y);
                texels.insert(texels.end(), {c[3], c[0], c[1], c[2]});
            }
        return makeFloatTexture(width, height, texels.data());
    }

    // What the read gives at every pixel of a float target of the image's
    // size, row 0 first.
    std::vector<Rgba> read(GLuint image, int width, int height, int mode, float shiftX = 0.0f)
    {
        if (!quad_.program) {
            quad_.program = std::make_unique<OpenglShader>(kFullFrameQuadVertexShader,
                                                           std::string("#version 330\n") + kSwapChannelGlsl +
                                                               kTexelAtFragmentGlsl + kPremultipliedReadGlsl +
                                                               kReadBody);
            quad_.program->addAttribute("position", 0);
            quad_.program->addAttribute("input_uv", 1);
        }
        OpenglRenderTarget &target = OpenglRenderTarget::instance();
        target.resize(width, height);
        target.bind();
        const Vector2d size(width, height);
        const GlTexture result = target.createEmptyTexture(size);
        target.beginRenderToTexture(result.name(), size, 0);
        OpenglShader &program = *quad_.program;
        program.use();
        quad_.bindVertices(kFullFrameQuadVertices);
        program.setAttributePointer3(0, kQuadPositionOffset, kQuadVertexStride);
        program.setAttributePointer2(1, kQuadUvOffset, kQuadVertexStride);
        program.setTexture("image", image, 0);
        program.setUniform1i("mode", mode);
        program.setUniform2f("shift", shiftX / static_cast<float>(width), 0.0f);
        glDrawArrays(GL_TRIANGLES, 0, kQuadVertexCount);
        program.disableAttribute(0);
        program.disableAttribute(1);
        QuadObjects::unbind();
        target.endRenderToTexture();
        (void)target.popToTexture();

        std::vector<Rgba> pixels(static_cast<std::size_t>(width) * height);
        readFloatTexels(result.name(), pixels.data()->data());
        return pixels;
    }

    void TearDown() override
    {
        quad_.release();
        GlFixture::TearDown();
    }

    QuadObjects quad_;
};

const char *const kReadNames[] = {"texelAtFragment", "premultipliedBilinear", "premultipliedLinear"};

Rgba premultiplied(const Rgba &c)
{
    return {c[0] * c[3], c[1] * c[3], c[2] * c[3], c[3]};
}

// Black beside white and beside saturated colours across images wide and
// tall enough for interpolated texture coordinates to be off a texel
// centre: both reads give every texel exactly, zeros included.
TEST_F(ShaderConventionsTest, ReadsAtPixelCentresAreExact)
{
    const Rgba palette[] = {{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 1, 1, 1}, {0, 0, 0, 1}, {0.2f, 1, 0, 0.5f}};
    struct Size {
        int width, height;
    };
    for (const Size s : {Size{301, 9}, Size{7, 257}, Size{640, 3}}) {
        const auto pixel = [&](int x, int y) { return palette[(x * 5 + y * 3) % 6]; };
        const GlTexture image = upload(s.width, s.height, pixel);
        for (const int mode : {0, 1, 2}) {
            const std::vector<Rgba> got = read(image.name(), s.width, s.height, mode);
            int wrong = 0;
            for (int y = 0; y < s.height; ++y)
                for (int x = 0; x < s.width; ++x)
                    if (got[y * s.width + x] != premultiplied(pixel(x, y)) && wrong++ == 0)
                        ADD_FAILURE() << kReadNames[mode] << ", "
                                      << s.width << " x " << s.height << ": pixel (" << x << ", " << y
                                      << ") is not its texel";
            EXPECT_EQ(wrong, 0);
        }
    }
}

// Half-way between two texels the read is the mean of their premultiplied
// colours: a transparent texel adds nothing, whatever colour it holds; the
// last column, clamped, is its own texel's.
TEST_F(ShaderConventionsTest, BetweenTexelsPremultipliedColourIsMixed)
{
    constexpr int kWidth = 10;
    const Rgba hidden{1, 1, 1, 0};
    const Rgba visible{0.2f, 0.4f, 0.6f, 0.5f};
    const auto pixel = [&](int x, int) { return x % 2 == 0 ? hidden : visible; };
    const GlTexture image = upload(kWidth, 1, pixel);
    for (const int mode : {1, 2}) {
        const std::vector<Rgba> got = read(image.name(), kWidth, 1, mode, 0.5f);
        for (int x = 0; x < kWidth; ++x) {
            const Rgba a = premultiplied(pixel(x, 0));
            const Rgba b = premultiplied(pixel(std::min(x + 1, kWidth - 1), 0));
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(got[x][c], (a[c] + b[c]) / 2, 1e-4)
                    << kReadNames[mode] << ", pixel " << x << ", channel " << c;
        }
    }
}

// All the upload asks of a host at 8 and 16 bits: the world's own pixels.
struct PixelsHost {
    PF_UtilCallbacks utils{};
    PF_InData inData{};

    PixelsHost()
    {
        utils.get_pixel_data8 = [](PF_EffectWorld *world, void *, PF_Pixel8 **pixels) -> PF_Err {
            *pixels = static_cast<PF_Pixel8 *>(world->data);
            return PF_Err_NONE;
        };
        utils.get_pixel_data16 = [](PF_EffectWorld *world, void *, PF_Pixel16 **pixels) -> PF_Err {
            *pixels = static_cast<PF_Pixel16 *>(world->data);
            return PF_Err_NONE;
        };
        inData.utils = &utils;
    }
};

GLenum internalFormatOf(GLuint texture)
{
    GLint format = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glBindTexture(GL_TEXTURE_2D, 0);
    return static_cast<GLenum>(format);
}

// Effects whose passes only fetch their input's texels take the upload as
// deep as the world on one ground: each fetch gives, bit for bit, the float
// the RGBA32F upload stores. Every 8-bit value and every 16-bit value a
// host hands (0 to 32768) in each of the four channels.
TEST_F(ShaderConventionsTest, ExactUploadsFetchTheFloatUploadsValues)
{
    struct Case {
        const char *what;
        PF_PixelFormat format;
        int values;     // 0 .. values - 1
        float maximum;  // the texel value is value / maximum
        GLenum exactFormat;
    } cases[] = {
        {"8 bits", PF_PixelFormat_ARGB32, 256, 255.0f, GL_RGBA8},
        {"16 bits", PF_PixelFormat_ARGB64, 32769, 65535.0f, GL_RGBA16},
    };
    PixelsHost host;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool deep = c.format == PF_PixelFormat_ARGB64;
        constexpr int kWidth = 256;
        const int height = (c.values + kWidth - 1) / kWidth;
        // Pixel i holds value i in its first channel and the range turned
        // on by a quarter in each next one.
        const auto valueAt = [&](int pixel, int channel) { return (pixel + channel * (c.values / 4)) % c.values; };
        std::vector<PF_Pixel8> pixels8;
        std::vector<PF_Pixel16> pixels16;
        for (int i = 0; i < kWidth * height; ++i) {
            if (deep)
                pixels16.push_back({static_cast<A_u_short>(valueAt(i, 0)), static_cast<A_u_short>(valueAt(i, 1)),
                                    static_cast<A_u_short>(valueAt(i, 2)), static_cast<A_u_short>(valueAt(i, 3))});
            else
                pixels8.push_back({static_cast<A_u_char>(valueAt(i, 0)), static_cast<A_u_char>(valueAt(i, 1)),
                                   static_cast<A_u_char>(valueAt(i, 2)), static_cast<A_u_char>(valueAt(i, 3))});
        }
        PF_EffectWorld world{};
        world.width = kWidth;
        world.height = height;
        world.rowbytes = static_cast<A_long>(kWidth * (deep ? sizeof(PF_Pixel16) : sizeof(PF_Pixel8)));
        world.data = deep ? static_cast<void *>(pixels16.data()) : static_cast<void *>(pixels8.data());

        KeptTexture exact;
        KeptTexture asFloat;
        PixelTransfer transfer;
        uploadTexture(c.format, world, host.inData, transfer, exact, UploadFormat::Exact);
        uploadTexture(c.format, world, host.inData, transfer, asFloat, UploadFormat::Float);
        EXPECT_EQ(internalFormatOf(exact.texture.name()), c.exactFormat);
        EXPECT_EQ(internalFormatOf(asFloat.texture.name()), GL_RGBA32F);

        const std::vector<Rgba> fromExact = read(exact.texture.name(), kWidth, height, 3);
        const std::vector<Rgba> fromFloat = read(asFloat.texture.name(), kWidth, height, 3);
        int unlike = 0;
        int offValue = 0;
        for (int i = 0; i < kWidth * height; ++i) {
            for (int channel = 0; channel < 4; ++channel) {
                const float e = fromExact[i][channel];
                const float f = fromFloat[i][channel];
                if (std::bit_cast<std::uint32_t>(e) != std::bit_cast<std::uint32_t>(f) && unlike++ == 0)
                    ADD_FAILURE() << "value " << valueAt(i, channel) << " fetches " << e << " stored as deep as the world, "
                                  << f << " stored as float";
                // Both hold the value itself, not some other pair alike.
                if (std::abs(f - static_cast<float>(valueAt(i, channel)) / c.maximum) > 1e-7f && offValue++ == 0)
                    ADD_FAILURE() << "value " << valueAt(i, channel) << " fetches " << f << " from the float upload";
            }
        }
        EXPECT_EQ(unlike, 0);
        EXPECT_EQ(offValue, 0);
    }
}

} // namespace
} // namespace Orvyn::testing
