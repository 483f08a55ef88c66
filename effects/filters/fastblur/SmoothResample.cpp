/*
 * Draws one quad that resamples a source texture into a given texture or, for destination 0, into
 * the framebuffer already bound. The constructor fixes the kind of read; draw then sets up target,
 * program, vertex state and uniforms, and takes the vertex state and target down again after the
 * draw call.
 */
#include "effects/filters/fastblur/SmoothResample.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/filters/fastblur/FastBlurShaders.hpp"
#include "framework/gl/QuadObjects.hpp"
#include "framework/render/OpenglRenderTarget.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

using namespace gl;

namespace Orvyn::FastBlur {

SmoothResample::SmoothResample(ResampleRead read) : program_(makeEffectQuad2DProgram(resampleFragmentSource(read))) {}

void SmoothResample::draw(GLuint vertexArray, GLuint vertexBuffer, const Vector2d &size, GLuint source,
                          GLuint destination, float multiplier16bit, LastPass lastPass)
{
    OpenglShader &program = *program_;
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    // The quad covers every texel of the destination.
    if (destination != 0)
        target.beginRenderToTexture(destination, size, 0, OpenglRenderTarget::contentsBefore(program));
    program.use();
    glBindVertexArray(vertexArray);
    // Attribute pointers record the buffer bound when they are set, so this bind must come before
    // them.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The framework's 20-byte vertices; the 2-D vertex shader takes x and y.
    program.setAttributePointer2(0, kQuadPositionOffset, kQuadVertexStride);
    program.setAttributePointer2(1, kQuadUvOffset, kQuadVertexStride);
    program.setUniform2f("viewPort", size);
    // With an output 100 wide, pixel 3 has uv.x 0.035, so p.x = 0.035 * 200 + 0.5 = 7.5, whose
    // fraction the smoothstep leaves at 0.5.
    program.setUniform2f("texSize", size * 2.0);
    program.setTexture("videoTexture", source, 0);
    program.setUniform1f("multiplier16bit", multiplier16bit);
    // The && keeps beginLastPass from being called at all when the destination is a texture.
    setHostOutput(program, destination == 0 && beginLastPass(lastPass));
    glDrawArrays(GL_TRIANGLES, 0, kQuadVertexCount);
    program.disableAttribute(0);
    program.disableAttribute(1);
    QuadObjects::unbind();

    if (destination != 0)
        target.endRenderToTexture();
}

} // namespace Orvyn::FastBlur
