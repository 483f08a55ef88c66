#include "effects/filters/fastblur/FastBlurRender.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/filters/fastblur/FastBlurShaders.hpp"
#include "framework/render/OpenglRenderTarget.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using namespace gl;

namespace Orvyn::FastBlur {

FastBlurRender::FastBlurRender()
    : blur_(BlurEnding::RawSum, SeparableGaussianBlur::VerticesAfterwards::Unbound,
            SeparableGaussianBlur::HostOutput::WhereAsked)
{
    quad_.program = makeFullFrameQuadProgram(effectFragmentSource(lastPassOutputGlsl() + kCopyFragmentBody));
}

// Members go in reverse: the blur, the resampling passes, then the copy
// program, the vertex array and the buffer.
FastBlurRender::~FastBlurRender() = default;

void FastBlurRender::render(const RenderFrame &frame)
{
    readParams(frame.inData);
    render(frame.inputTexture, frame.multiplier16bit(), frame.size(), LastPass::HostOutputWhereAllowed);
}

void FastBlurRender::readParams(PF_InData &in_data)
{
    size_ = readBlurSize(in_data);
}

Vector2d FastBlurRender::smallSize(const Vector2d &size, int factor)
{
    const double divisor = std::max(factor, 1);
    return {std::max(1.0, std::floor(size.x / divisor)), std::max(1.0, std::floor(size.y / divisor))};
}

void FastBlurRender::render(GLuint inputTexture, float multiplier16bit, const Vector2d &size, LastPass lastPass)
{
    // Makes the buffer on the first render and this context's vertex array
    // on its first render here.
    quad_.bindVertices(kFullFrameQuadVertices);
    if (size_.amount <= 0) {
        copy(inputTexture, multiplier16bit, lastPass);
        return;
    }

    const GLuint vertexArray = quad_.vertexArray.current();
    const GLuint vertexBuffer = quad_.vertexBuffer.name();
    blur_.setSigma(size_.amount);
    if (size_.factor == 1) {
        // Unshrunk, both resamplings read texel centres: the shrink would
        // only copy the input premultiplied and the enlargement copy the
        // blur back. The blur reads the input itself and draws into the
        // layer.
        blur_.render(vertexArray, vertexBuffer, size, inputTexture, 0, multiplier16bit,
                     SeparableGaussianBlur::BlurSource::HostImage, lastPass);
        return;
    }

    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    const Vector2d small = smallSize(size, size_.factor);

    const GLuint shrunk = target.keepTexture(shrunk_, small);
    shrink_.draw(vertexArray, vertexBuffer, small, inputTexture, shrunk, multiplier16bit);

    const GLuint blurred = target.keepTexture(blurred_, small);
    blur_.render(vertexArray, vertexBuffer, small, shrunk, blurred, multiplier16bit);

    enlarge_.draw(vertexArray, vertexBuffer, size, blurred, 0, multiplier16bit, lastPass);
}

void FastBlurRender::copy(GLuint inputTexture, float multiplier16bit, LastPass lastPass)
{
    if (!quad_.begin())
        return;
    OpenglShader &program = *quad_.program;
    setHostOutput(program, beginLastPass(lastPass));
    program.setTexture("videoTexture", inputTexture, 0);
    program.setUniform1f("multiplier16bit", multiplier16bit);
    quad_.draw();
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::FastBlur
