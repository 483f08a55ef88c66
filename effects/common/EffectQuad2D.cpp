/*
 * Assembles the quad's shader programs and brackets each draw: begin() sets the state that draw()
 * uses and then takes down, so every draw() needs its own successful begin() first.
 */
#include "effects/common/EffectQuad2D.hpp"

#include "framework/render/ShaderConventions.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

using namespace gl;

namespace Orvyn {

std::string effectFragmentSource(const std::string &body)
{
    // GLSL wants #version first and functions declared before they are called, so the helpers sit
    // between it and `body`, which must not bring its own #version.
    return std::string("#version 330\n") + kSwapChannelGlsl + kTexelAtFragmentGlsl + body;
}

std::unique_ptr<OpenglShader> makeEffectQuad2DProgram(std::string fragmentSource)
{
    auto program = std::make_unique<OpenglShader>(kEffectQuad2DVertexShader, std::move(fragmentSource));
    program->addAttribute("position", kEffectQuad2DPositionLocation);
    program->addAttribute("input_uv", kEffectQuad2DUvLocation);
    return program;
}

bool EffectQuad2D::begin(OpenglShader &program)
{
    program.use();
    // Tested only after use(), since that is what builds the program.
    if (program.program() == 0)
        return false;
    objects_.bindVertices(kEffectQuad2DVertices);
    program.setAttributePointer2(kEffectQuad2DPositionLocation, kEffectQuad2DPositionOffset, kEffectQuad2DStride);
    program.setAttributePointer2(kEffectQuad2DUvLocation, kEffectQuad2DUvOffset, kEffectQuad2DStride);
    return true;
}

void EffectQuad2D::draw()
{
    glDrawArrays(GL_TRIANGLES, 0, kEffectQuad2DVertexCount);
    // Disabling acts on the vertex array currently bound, so it has to precede unbind().
    glDisableVertexAttribArray(kEffectQuad2DPositionLocation);
    glDisableVertexAttribArray(kEffectQuad2DUvLocation);
    QuadObjects::unbind();
}

} // namespace Orvyn
