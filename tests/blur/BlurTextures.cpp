#include "BlurTextures.hpp"

#include "framework/render/OpenglRenderTarget.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

using namespace gl;

namespace Orvyn::testing {

GlTexture uploadFloatTexture(const FloatImage &image)
{
    GlTexture texture = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, texture.name());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(GL_CLAMP_TO_EDGE));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(GL_CLAMP_TO_EDGE));
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(GL_RGBA32F), image.width, image.height, 0, GL_RGBA, GL_FLOAT,
                 image.texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

FloatImage readFloatTexture(GLuint texture, int width, int height)
{
    FloatImage image(width, height);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, image.texels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    return image;
}

BlurRig::BlurRig(int targetWidth, int targetHeight)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.resize(targetWidth, targetHeight);
    target.bind();
    quad_.bindVertices(kFullFrameQuadVertices);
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
