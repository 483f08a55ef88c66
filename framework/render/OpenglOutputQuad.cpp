/*
 * Turns the resolved layer into host pixels: the constructor assembles a full-frame program, and
 * each draw hands it the texture, the scale and the range flag.
 */
#include "framework/render/OpenglOutputQuad.hpp"

#include "framework/render/ShaderConventions.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <memory>
#include <string>

using namespace gl;

namespace Orvyn {
namespace {

// The resolved layer has the target's size: each pixel reads its own texel,
// exactly.
constexpr const char *kFragmentBody = R"(
uniform sampler2D videoTexture;
uniform float multiplier16bit;
uniform bool normalised;
in vec2 uv;
out vec4 colourOut;
void main()
{
    colourOut = hostPixel(texelAtFragment(videoTexture), multiplier16bit, normalised);
}
)";

} // namespace

OpenglOutputQuad::OpenglOutputQuad()
{
    // GLSL wants the version line first and functions declared before use, so the shared helpers
    // precede the body that calls them.
    quad_.program = makeFullFrameQuadProgram(std::string("#version 330\n") + kTexelAtFragmentGlsl + kHostPixelGlsl +
                                                 kFragmentBody);
}

void OpenglOutputQuad::draw(GLuint texture, float multiplier16bit, bool normalised)
{
    // On false it returns before any uniform is set or the quad drawn.
    if (!quad_.begin())
        return;
    OpenglShader &program = *quad_.program;
    program.setTexture("videoTexture", texture, 0);
    program.setUniform1f("multiplier16bit", multiplier16bit);
    // composite passes false only for a GL_RGBA32F target, whose values above 1 must survive.
    program.setUniform1i("normalised", normalised ? 1 : 0);
    quad_.draw();
}

GLuint OpenglOutputQuad::program() const
{
    return quad_.program->program();
}

} // namespace Orvyn
