/*
 * Carries the host's parameters into the keying shader. A render first refreshes the members from
 * the host, then draws with them, so a draw by itself uses whatever values were last read.
 */
#include "effects/filters/chromakey/ChromaKeyRender.hpp"

#include "effects/filters/chromakey/ChromaKeyColour.hpp"
#include "effects/filters/chromakey/ChromaKeyShaders.hpp"
#include "framework/params/ParamReaders.hpp"
#include "framework/params/PreviewDownsample.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <memory>

using namespace gl;

namespace Orvyn::ChromaKey {

ChromaKeyRender::ChromaKeyRender()
{
    // Derives the chroma from the initial colour, so that the two members agree even before any
    // parameter has been read.
    chromaKey_ = chromaOf(keyColor_);
    quad_.program = makeFullFrameQuadProgram(chromaKeyFragmentSource());
}

void ChromaKeyRender::render(const RenderFrame &frame)
{
    readParams(frame.inData);
    draw(frame.inputTexture, frame.multiplier16bit(), frame.size());
}

void ChromaKeyRender::readParams(PF_InData &in_data)
{
    PF_OutData unused{};
    readColorParam(in_data, unused, kKeyColorParam, keyColor_);
    readSliderParam(in_data, unused, kSimilarityParam, similarity_);
    readSliderParam(in_data, unused, kSmoothnessParam, smoothness_);
    readSliderParam(in_data, unused, kSpillParam, spill_);
    // Must follow the colour's read: the shader is given only this chroma, and would otherwise key
    // on the previous colour.
    chromaKey_ = chromaOf(keyColor_);
    divisor_ = static_cast<double>(downsampleDivisor(in_data));
}

void ChromaKeyRender::draw(GLuint inputTexture, float multiplier16bit, const Vector2d &size)
{
    // Comes before the uniforms, and a false result leaves before the program is dereferenced.
    if (!quad_.begin())
        return;
    OpenglShader &program = *quad_.program;

    program.setTexture("videoTexture", inputTexture, 0);
    program.setUniform1f("multiplier16bit", multiplier16bit);
    program.setUniformMatrix4fv("yuv_mat", keyMatrix());
    // For a 960-wide preview at a divisor of 2, the x step below is 1 / 1920, the same as at full
    // size.
    program.setUniform2f("chroma_key", chromaKey_);
    // One layer pixel in texture coordinates.
    program.setUniform2f("pixel_size", static_cast<float>(1.0 / (size.x * divisor_)),
                         static_cast<float>(1.0 / (size.y * divisor_)));
    program.setUniform1f("similarity", static_cast<float>(similarity_ / 1000.0));
    program.setUniform1f("smoothness", static_cast<float>(smoothness_ / 1000.0));
    program.setUniform1f("spill", static_cast<float>(spill_ / 1000.0));

    quad_.draw();
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::ChromaKey
