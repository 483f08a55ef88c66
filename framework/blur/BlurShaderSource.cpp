/*
 * Writes the GLSL text of a blur pass from a kernel's weights and offsets. The vertex and fragment
 * sources form one program and must be generated from the same kernel, because both size and index
 * blurCoordinates by its pair count. A style supplies the parts that vary: how a sample is read
 * and what becomes of the sum.
 */
#include "framework/blur/BlurShaderSource.hpp"

#include "framework/render/LastPass.hpp"
#include "framework/render/ShaderConventions.hpp"

#include <algorithm>
#include <locale>
#include <sstream>

namespace Orvyn {
namespace {

// A stream for shader text: the classic locale, default float formatting.
class GlslStream : public std::ostringstream {
public:
    // A new stream takes the process's global locale, so the classic one is set before any number
    // is written.
    GlslStream() { imbue(std::locale::classic()); }
};

// The one place where the pairs are split between the stages. With 9 pairs, 7 get coordinates from
// the vertex shader and the fragment shader places the other 2.
std::size_t vertexPairCount(const GaussianKernel &kernel)
{
    return std::min(kernel.pairs.size(), kVertexShaderPairs);
}

} // namespace

std::string glslFloat(float value)
{
    // Widening to double is exact, so the six digits printed are those of the float. A whole
    // number comes out without a point ("1"), which GLSL 330 converts in the products written
    // here.
    return glslDouble(value);
}

std::string glslDouble(double value)
{
    GlslStream out;
    out << value;
    return out.str();
}

std::size_t blurCoordinateCount(const GaussianKernel &kernel)
{
    // A kernel without pairs still has its centre, so the array is never empty: 0 pairs give 1
    // coordinate, 3 give 7, and 7 or more give 15.
    return 2 * vertexPairCount(kernel) + 1;
}

std::string blurVertexSource(const GaussianKernel &kernel)
{
    const std::size_t pairs = vertexPairCount(kernel);
    GlslStream out;
    out << "#version 330\n"
           "in vec2 position;\n"
           "in vec2 input_uv;\n"
           "out vec2 uv;\n"
           "uniform vec2 texelOffset;\n"
           "uniform vec2 viewSize;\n"
           "out vec2 blurCoordinates["
        << blurCoordinateCount(kernel)
        << "];\n"
           "void main()\n"
           "{\n"
           "    uv = input_uv;\n"
           "    vec2 singleStepOffset = vec2(texelOffset.x / viewSize.x, texelOffset.y / viewSize.y);\n"
           "    blurCoordinates[0] = input_uv;\n";
    for (std::size_t j = 0; j < pairs; ++j) {
        // An offset may lie between two texels, so that one linearly filtered sample reads both
        // taps. Taps of 0.2 and 0.1 at 1 and 2 merge to weight 0.3 at offset 1.33333: two thirds
        // of the first texel and one third of the second, times 0.3, give the taps back.
        const std::string offset = glslFloat(kernel.pairs[j].offset);
        out << "    blurCoordinates[" << 2 * j + 1 << "] = input_uv + singleStepOffset * " << offset << ";\n"
            << "    blurCoordinates[" << 2 * j + 2 << "] = input_uv - singleStepOffset * " << offset << ";\n";
    }
    out << "    gl_Position = vec4(position, 0.0, 1.0);\n"
           "}\n";
    return out.str();
}

BlurFragmentStyle blurFragmentStyle(BlurEnding ending, bool lastPassOutput)
{
    BlurFragmentStyle style;
    style.declarations = "uniform float multiplier16bit;\n";
    // For RawSum the default ending stays, and swapChannel is declared only where the ending calls
    // it.
    if (ending == BlurEnding::ConvertWhenMultiplierPositive) {
        style.declarations += kSwapChannelGlsl;
        style.ending = "if (multiplier16bit <= 0.0) {\n"
                       "        colourOut = sum;\n"
                       "    } else {\n"
                       "        vec4 colour = swapChannel(sum * multiplier16bit);\n"
                       "        colourOut = vec4(colour.rgb * colour.a, colour.a);\n"
                       "    }";
    }
    // Appended after the ending, since it takes the colour that the ending has already put in
    // colourOut.
    if (lastPassOutput) {
        style.declarations += lastPassOutputGlsl();
        style.ending += "\n    colourOut = layerOrHostPixel(colourOut);";
    }
    return style;
}

BlurFragmentStyle hostImageReadStyle()
{
    BlurFragmentStyle style;
    // The prototype of readHostImage is needed because main calls it while its body comes after
    // main. The ivec2 cast in that body drops fractions, so texelOffset must hold whole numbers.
    style.declarations = std::string("uniform float multiplier16bit;\n") + kSwapChannelGlsl +
                         kPremultipliedReadGlsl + "vec4 readHostImage(sampler2D image, vec2 coordinate);\n";
    style.sampleFunction = "readHostImage";
    // Across the pass every sample lies on texel centres.
    style.definitions = "vec4 readHostImage(sampler2D image, vec2 coordinate)\n"
                        "{\n"
                        "    return premultipliedLinear(image, coordinate, ivec2(texelOffset), multiplier16bit);\n"
                        "}\n";
    return style;
}

std::string blurFragmentSource(const GaussianKernel &kernel, const BlurFragmentStyle &style)
{
    const std::size_t vertexPairs = vertexPairCount(kernel);
    // Builds the text of one sample, such as readHostImage(videoTexture, blurCoordinates[0]).
    const auto sample = [&style](const std::string &coordinate) {
        return style.sampleFunction + "(videoTexture, " + coordinate + ")";
    };

    GlslStream out;
    out << "#version 330\n"
           "in vec2 uv;\n"
           "uniform sampler2D videoTexture;\n"
           "out vec4 colourOut;\n"
           "uniform vec2 texelOffset;\n"
           "uniform vec2 viewSize;\n"
           "in vec2 blurCoordinates["
        << blurCoordinateCount(kernel) << "];\n"
        << style.declarations
        << "\n"
           "void main()\n"
           "{\n"
           "    vec4 sum = vec4(0.0);\n"
        << "    sum += " << sample("blurCoordinates[0]") << " * " << glslFloat(kernel.centre) << ";\n";
    // Indices 2j + 1 and 2j + 2 are the plus and minus sides written by the vertex shader; the
    // kernel is symmetric, so both take the same weight.
    for (std::size_t j = 0; j < vertexPairs; ++j) {
        const std::string weight = glslFloat(kernel.pairs[j].weight);
        out << "    sum += " << sample("blurCoordinates[" + std::to_string(2 * j + 1) + "]") << " * " << weight
            << ";\n"
            << "    sum += " << sample("blurCoordinates[" + std::to_string(2 * j + 2) + "]") << " * " << weight
            << ";\n";
    }
    if (kernel.pairs.size() > vertexPairs) {
        // The rest of the pairs, from the centre coordinate. (The name has
        // always been spelt so here; it is local to this shader.)
        out << "    vec2 singlStepOffset = vec2(texelOffset.x / viewSize.x, texelOffset.y / viewSize.y);\n";
        // Starts where the loop above stopped, so that each pair is summed exactly once.
        for (std::size_t j = vertexPairs; j < kernel.pairs.size(); ++j) {
            const std::string offset = glslFloat(kernel.pairs[j].offset);
            const std::string weight = glslFloat(kernel.pairs[j].weight);
            out << "    sum += " << sample("blurCoordinates[0] + singlStepOffset * " + offset) << " * " << weight
                << ";\n"
                << "    sum += " << sample("blurCoordinates[0] - singlStepOffset * " + offset) << " * " << weight
                << ";\n";
        }
    }
    // The ending still runs inside main, where sum is in scope; the definitions follow its closing
    // brace.
    out << "    " << style.ending << "\n"
        << "}\n"
        << style.definitions;
    return out.str();
}

std::string blurFragmentSource(const GaussianKernel &kernel, BlurEnding ending)
{
    return blurFragmentSource(kernel, blurFragmentStyle(ending));
}

} // namespace Orvyn
