/*
 * Moves float images into and out of GL textures and runs a blur on them. A rig's constructor
 * binds the shared render target and fills the quad's buffer, which has to happen before a run.
 * Each run uploads its source, has the blur draw into an empty texture of the same size and reads
 * that back.
 */
#include "BlurTextures.hpp"

#include "framework/render/OpenglRenderTarget.hpp"
#include "tests/gl/GlTestSupport.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

using namespace gl;

namespace Orvyn::testing {

GlTexture uploadFloatTexture(const FloatImage &image)
{
    return makeFloatTexture(image.width, image.height, image.texels.data()->data());
}

FloatImage readFloatTexture(GLuint texture, int width, int height)
{
    FloatImage image(width, height);
    readFloatTexels(texture, image.texels.data()->data());
    return image;
}

BlurRig::BlurRig(int targetWidth, int targetHeight)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.resize(targetWidth, targetHeight);
    target.bind();
    quad_.bindVertices(kFullFrameQuadVertices);
    // The quad is left unbound, so run binds the vertex array again before lending its name.
    QuadObjects::unbind();
}

FloatImage BlurRig::run(SeparableGaussianBlur &blur, const FloatImage &source, float multiplier16bit)
{
    const Vector2d size(source.width, source.height);
    const GlTexture input = uploadFloatTexture(source);
    const GlTexture output = OpenglRenderTarget::instance().createEmptyTexture(size);
    const GLuint vertexArray = quad_.vertexArray.bind();
    blur.render(vertexArray, quad_.vertexBuffer.name(), size, input.name(), output.name(), multiplier16bit);
    return readFloatTexture(output.name(), source.width, source.height);
}

} // namespace Orvyn::testing
