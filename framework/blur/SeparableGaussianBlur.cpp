#include "framework/blur/SeparableGaussianBlur.hpp"

#include "framework/gl/QuadObjects.hpp"
#include "framework/render/OpenglRenderTarget.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

using namespace gl;

namespace Orvyn {
SeparableGaussianBlur::SeparableGaussianBlur(BlurEnding ending, VerticesAfterwards afterwards, HostOutput hostOutput,
                                             OpenglRenderTarget::TextureStorage between)
    : ending_(ending), afterwards_(afterwards), hostOutput_(hostOutput), betweenStorage_(between)
{
}

SeparableGaussianBlur::~SeparableGaussianBlur() = default;

void SeparableGaussianBlur::setSigma(double sigma)
{
    if (sigma_.set(sigma))
        rebuild_ = true;
}

void SeparableGaussianBlur::setScaledSigma(double sigma, double scale)
{
    if (sigma_.setScaled(sigma, scale))
        rebuild_ = true;
}

void SeparableGaussianBlur::render(GLuint vertexArray, GLuint vertexBuffer, const Vector2d &size, GLuint source,
                                   GLuint destination, float multiplier16bit, BlurSource sourceKind,
                                   LastPass lastPass)
{
    viewSize_ = size;
    if (!(size.x >= 1.0 && size.y >= 1.0))
        return;

    if (rebuild_) {
        program_.reset();
        hostImageProgram_.reset();
        program_ = makeProgram(blurFragmentStyle(ending_, hostOutput_ == HostOutput::WhereAsked));
        rebuild_ = false;
    }
    const bool readsHostImage = sourceKind == BlurSource::HostImage;
    if (readsHostImage && !hostImageProgram_)
        hostImageProgram_ = makeProgram(hostImageReadStyle());
    OpenglShader &first = readsHostImage ? *hostImageProgram_ : *program_;

    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    const GLuint between = target.keepTexture(between_, size, betweenStorage_);
    // Each pass draws over every texel: nothing needs clearing first. Both
    // programs are built before either pass binds anything.
    const auto firstContents = OpenglRenderTarget::contentsBefore(first);
    const auto contents = OpenglRenderTarget::contentsBefore(*program_);

    // Down the columns, keeping the raw sum (a multiplier of -1 says so to
    // the converting ending; a host image's read takes the caller's).
    target.beginRenderToTexture(between, size, 0, firstContents);
    drawPass(first, vertexArray, vertexBuffer, source, 0.0f, 1.0f, readsHostImage ? multiplier16bit : -1.0f, true,
             false);
    target.endRenderToTexture();

    // Along the rows, finishing with the caller's multiplier (a host image
    // is converted already); into the layer, perhaps as the host's pixels.
    if (destination != 0)
        target.beginRenderToTexture(destination, size, 0, contents);
    const bool hostOutput = destination == 0 && hostOutput_ == HostOutput::WhereAsked && beginLastPass(lastPass);
    drawPass(*program_, vertexArray, vertexBuffer, between, 1.0f, 0.0f, readsHostImage ? -1.0f : multiplier16bit,
             afterwards_ == VerticesAfterwards::Unbound, hostOutput);
    // Nothing of this render is left bound when the layer comes back.
    glBindTexture(GL_TEXTURE_2D, 0);
    if (destination != 0)
        target.endRenderToTexture();
}

std::unique_ptr<OpenglShader> SeparableGaussianBlur::makeProgram(const BlurFragmentStyle &style)
{
    const GaussianKernel kernel = gaussianKernel(sigma_.rule());
    auto program = std::make_unique<OpenglShader>(blurVertexSource(kernel), blurFragmentSource(kernel, style));
    program->addAttribute("position", 0);
    program->addAttribute("input_uv", 1);
    ++programsMade_;
    return program;
}

void SeparableGaussianBlur::drawPass(OpenglShader &program, GLuint vertexArray, GLuint vertexBuffer, GLuint source,
                                     float texelX, float texelY, float multiplier16bit, bool unbindVertices,
                                     bool hostOutput)
{
    program.use();
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The quad's vertices are 20 bytes; the shader takes x and y of each.
    program.setAttributePointer2(0, kQuadPositionOffset, kQuadVertexStride);
    program.setAttributePointer2(1, kQuadUvOffset, kQuadVertexStride);
    program.setUniform2f("viewSize", viewSize_);
    program.setUniform2f("texelOffset", texelX, texelY);
    program.setUniform1f("multiplier16bit", multiplier16bit);
    setHostOutput(program, hostOutput);
    program.setTexture("videoTexture", source, 0);
    glDrawArrays(GL_TRIANGLES, 0, kQuadVertexCount);
    program.disableAttribute(0);
    program.disableAttribute(1);
    if (unbindVertices)
        QuadObjects::unbind();
}

} // namespace Orvyn
