#include "effects/filters/glow/GlowShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/filters/glow/BlendModes.hpp"

#include <sstream>

namespace Orvyn::Glow {
namespace {

std::string makeCompositeSource()
{
    std::ostringstream out;
    out << "#version 330\n"
           "in vec2 uv;\n"
           "out vec4 colourOut;\n";
    for (std::size_t k = 0; k < kCompositeLevels; ++k)
        out << "uniform vec2 m" << k << ";\n";
    for (std::size_t k = 0; k < kCompositeLevels; ++k)
        out << "uniform sampler2D t" << k << ";\n";
    out << "void main()\n"
           "{\n"
           "    colourOut = vec4(0.0);\n";
    for (std::size_t k = 0; k < kCompositeLevels; ++k)
        out << "    colourOut += texture(t" << k << ", uv) * m" << k << ".x + m" << k << ".y;\n";
    out << "}\n";
    return out.str();
}

// Everything but the mode: the glow is laid over the input with its own
// alpha as coverage, then the result over the input again by that alpha,
// in premultiplied colour: the input's colour counts as much as its alpha,
// so the colour stored under transparent pixels never shows. The layer
// takes premultiplied colour, as every pass writes it: the output quad
// divides by alpha on the way back to the host.
constexpr const char *kBlendHead = R"(
in vec2 uv;
out vec4 colourOut;
uniform sampler2D baseTexture;
uniform sampler2D blendTexture;
uniform float multiplier16bit;
uniform float alpha_s;
vec3 blendColor(vec3 base, vec3 blend);
)";

constexpr const char *kBlendMain = R"(
vec4 premultiplied(vec4 c)
{
    return vec4(c.rgb * c.a, c.a);
}

void main()
{
    vec4 previous = swapChannel(texelAtFragment(baseTexture));
    vec4 origin = previous;
    vec4 source = texelAtFragment(blendTexture);
    previous.a = min(previous.a, source.a);
    if (source.a < 0.0001) {
        colourOut = premultiplied(origin);
        return;
    }
    source.rgb = source.rgb / source.a;

    float fa = source.a + previous.a * (1.0 - source.a);
    vec4 result;
    result.rgb = (1.0 - source.a / fa) * previous.rgb
               + (source.a / fa) * ((1.0 - previous.a) * source.rgb + previous.a * blendColor(previous.rgb, source.rgb));
    result.a = source.a;

    colourOut = vec4(mix(origin.rgb * origin.a, result.rgb, result.a), origin.a * (1.0 - result.a) + result.a);
}
)";

} // namespace

const std::string &levelCompositeFragmentSource()
{
    static const std::string source = makeCompositeSource();
    return source;
}

std::string blendLayerFragmentSource(int mode)
{
    const BlendMode &row = blendMode(mode);
    std::string source = effectFragmentSource(kBlendHead);
    source += kBlendMain;
    source += row.snippet;
    source += "\nvec3 blendColor(vec3 base, vec3 blend)\n{\n    return ";
    source += row.function;
    source += "(base, blend);\n}\n";
    return source;
}

} // namespace Orvyn::Glow
