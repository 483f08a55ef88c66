#include "effects/filters/glow/GlowShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/filters/glow/BlendModes.hpp"
#include "framework/render/LastPass.hpp"
#include "framework/render/ShaderConventions.hpp"

#include <sstream>

namespace Orvyn::Glow {
namespace {

// The glow image: the levels summed with their weights, premultiplied,
// taken in 8-bit steps as the glow image's own texture held it (the blend
// divides it by its alpha, so its steps show). Smaller levels are read at
// the same uv, the linear filter enlarging them.
std::string glowSource()
{
    std::ostringstream out;
    for (std::size_t k = 0; k < kCompositeLevels; ++k)
        out << "uniform vec2 m" << k << ";\n";
    for (std::size_t k = 0; k < kCompositeLevels; ++k)
        out << "uniform sampler2D t" << k << ";\n";
    out << "vec4 glowAtFragment()\n"
           "{\n"
           "    vec4 glow = vec4(0.0);\n";
    for (std::size_t k = 0; k < kCompositeLevels; ++k)
        out << "    glow += texture(t" << k << ", uv) * m" << k << ".x + m" << k << ".y;\n";
    out << "    return storedAsUnorm8(glow);\n"
           "}\n";
    return out.str();
}

// Everything but the mode: the glow is laid over the input with its own
// alpha as coverage, then the result over the input again by that alpha,
// in premultiplied colour: the input's colour counts as much as its alpha,
// so the colour stored under transparent pixels never shows. The result is
// premultiplied, as every pass writes the layer; written as the host's
// pixel instead when the pass writes the host's image itself, as the
// composite would have made it from the 8-bit layer.
constexpr const char *kBlendHead = R"(
in vec2 uv;
out vec4 colourOut;
uniform sampler2D baseTexture;
uniform float multiplier16bit;
uniform float alpha_s;
vec3 blendColor(vec3 base, vec3 blend);
)";

constexpr const char *kBlendMain = R"(
vec4 premultiplied(vec4 c)
{
    return vec4(c.rgb * c.a, c.a);
}

vec4 glowOverInput()
{
    vec4 previous = swapChannel(texelAtFragment(baseTexture));
    vec4 origin = previous;
    vec4 source = glowAtFragment();
    previous.a = min(previous.a, source.a);
    if (source.a < 0.0001)
        return premultiplied(origin);
    source.rgb = source.rgb / source.a;

    float fa = source.a + previous.a * (1.0 - source.a);
    vec4 result;
    result.rgb = (1.0 - source.a / fa) * previous.rgb
               + (source.a / fa) * ((1.0 - previous.a) * source.rgb + previous.a * blendColor(previous.rgb, source.rgb));
    result.a = source.a;

    return vec4(mix(origin.rgb * origin.a, result.rgb, result.a), origin.a * (1.0 - result.a) + result.a);
}

void main()
{
    vec4 c = glowOverInput();
    colourOut = layerOrHostPixel(c);
}
)";

} // namespace

std::string blendLayerFragmentSource(int mode)
{
    const BlendMode &row = blendMode(mode);
    std::string source = effectFragmentSource(lastPassOutputGlsl() + kBlendHead);
    source += glowSource();
    source += kBlendMain;
    source += row.snippet;
    source += "\nvec3 blendColor(vec3 base, vec3 blend)\n{\n    return ";
    source += row.function;
    source += "(base, blend);\n}\n";
    return source;
}

} // namespace Orvyn::Glow
