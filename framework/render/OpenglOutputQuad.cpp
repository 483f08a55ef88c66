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
// exactly. Alpha exactly 0 carries no colour: it leaves as all zeros rather
// than as a division by zero. For a normalised base buffer the value is
// capped at 1 before the 16-bit scale: colour brighter than its alpha would
// otherwise leave above the host's 16-bit maximum.
constexpr const char *kFragmentBody = R"(
uniform sampler2D videoTexture;
uniform float multiplier16bit;
uniform bool normalised;
in vec2 uv;
out vec4 colourOut;
void main()
{
    colourOut = texelAtFragment(videoTexture);
    if (colourOut.a == 0.0)
        colourOut = vec4(0.0);
    else
        colourOut = vec4(colourOut.a, colourOut.r / colourOut.a, colourOut.g / colourOut.a,
                         colourOut.b / colourOut.a);
    if (normalised)
        colourOut = min(colourOut, vec4(1.0));
    colourOut = colourOut / multiplier16bit;
}
)";

} // namespace

OpenglOutputQuad::OpenglOutputQuad()
{
    quad_.program = makeFullFrameQuadProgram(std::string("#version 330\n") + kTexelAtFragmentGlsl + kFragmentBody);
}

void OpenglOutputQuad::draw(GLuint texture, float multiplier16bit, bool normalised)
{
    if (!quad_.begin())
        return;
    OpenglShader &program = *quad_.program;
    program.setTexture("videoTexture", texture, 0);
    program.setUniform1f("multiplier16bit", multiplier16bit);
    program.setUniform1i("normalised", normalised ? 1 : 0);
    quad_.draw();
}

GLuint OpenglOutputQuad::program() const
{
    return quad_.program->program();
}

} // namespace Orvyn
