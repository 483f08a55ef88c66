#include "effects/generators/shapetrail/ShapeTrailShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/generators/shapes/ShapeFunctions.hpp"
#include "framework/render/ShaderConventions.hpp"

namespace Orvyn::ShapeTrail {

// Distances are in output pixels. The layer shows where alphaFactor times
// the distance is positive (outside the shape for "Fill Outside", inside it
// for "Fill Inside"), ramping up over one pixel; the edge lies on the hidden
// side of that ramp. Colour is premultiplied from the first sample on, so
// layers and edges composite with plain "over" whatever the background's
// alpha, and the layer is filtered without its transparent pixels' colour.
const char *const kTrailFragmentGlsl = R"(
in vec2 uv;
out vec4 colourOut;

uniform sampler2D videoTexture;
uniform float multiplier16bit;
uniform vec2 viewPort;
uniform vec2 center;
uniform float shapeSize1;
uniform float shapeSize2;
uniform mat3 shapeTransform;
uniform float shadowSize;
uniform float shadowAlpha;
uniform vec4 shadowColor;
uniform float drawShadow;
uniform float bgAlpha;
uniform float alphaFactor;
uniform int instances;
uniform mat3 transforms[20]; // kMaxInstances
uniform float opacityOffset;
uniform float shapeSize1Offset;
uniform float shapeSize2Offset;

// Source over destination, both premultiplied.
vec4 over(vec4 destination, vec4 source)
{
    return source + destination * (1.0 - source.a);
}

// Coverage of the layer: 0 on the outline, 1 a pixel into the shown side.
float d2alpha(float d)
{
    return smoothstep(0.0, 1.0, d);
}

// The edge's strength at d, 0 wherever the layer is fully shown. A shadow
// fades from 1 at d = 1 to 0 over w pixels into the hidden side, and one of
// no width is none at all; a stroke is a solid band w pixels wide with a
// one-pixel soft rim.
float d2edge(float d, float w)
{
    float e = d - 1.0;
    float shadow = w > 0.0 ? 1.0 - smoothstep(0.0, w, abs(e)) : 0.0;
    float stroke = 1.0 - smoothstep(w, w + 1.0, abs(e));
    float edge = mix(stroke, shadow, drawShadow);
    return clamp(mix(edge, 0.0, step(0.0, e)), 0.0, 1.0);
}

// Texture coordinates beyond the layer mirror it.
vec2 clampUV(vec2 t)
{
    vec2 a = abs(t);
    vec2 f = fract(a);
    return mix(f, 1.0 - f, sign(mod(floor(a), 2.0)));
}

// Instance i at output pixel pos: the layer cut by the shape over its edge,
// both carried to the instance's place, faded by the instance's opacity.
vec4 drawLayer(vec2 pos, int i)
{
    float n = float(i);
    vec2 p = (transforms[i] * vec3(pos, 1.0)).xy;
    float d = alphaFactor * shapeFunc((shapeTransform * vec3(p, 1.0)).xy, center,
                                      shapeSize1 + shapeSize1Offset * n,
                                      shapeSize2 + shapeSize2Offset * n);
    float edge = d2edge(d, shadowSize);
    float edgeAlpha = shadowColor.a * edge * edge * shadowAlpha;
    vec4 shadow = vec4(shadowColor.rgb * edgeAlpha, edgeAlpha);
    vec4 layer = premultipliedBilinear(videoTexture, clampUV(p / viewPort), multiplier16bit) * d2alpha(d);
    return over(shadow, layer) * clamp(1.0 - opacityOffset * n, 0.0, 1.0);
}

// The instances are laid last first, instance 0 on top. Laid over
// anything, an instance of alpha exactly 1 gives its own colour exactly
// (what is under it is multiplied by 0), so the instances are made front
// to back only until one covers the pixel: the rest, and the background,
// cannot show there.
void main()
{
    vec2 pos = uv * viewPort;
    vec4 layers[20]; // kMaxInstances
    int made = 0;
    bool covered = false;
    for (int i = 0; i < instances; ++i) {
        layers[i] = drawLayer(pos, i);
        made = i + 1;
        if (layers[i].a == 1.0) {
            covered = true;
            break;
        }
    }
    vec4 colour;
    if (covered) {
        --made;
        colour = layers[made];
    } else {
        colour = premultipliedTexel(videoTexture, ivec2(gl_FragCoord.xy), multiplier16bit) * bgAlpha;
    }
    for (int i = made - 1; i >= 0; --i)
        colour = over(colour, layers[i]);
    colourOut = colour;
}
)";

std::optional<std::string> trailFragmentSource(int shapeType)
{
    const char *shape = Shapes::shapeFunctionGlsl(shapeType);
    if (shape == nullptr)
        return std::nullopt;
    std::string source = Shapes::kShapeConstantsGlsl;
    source += kPremultipliedReadGlsl;
    source += Shapes::kShapeFunctionDeclaration;
    source += kTrailFragmentGlsl;
    source += shape;
    return effectFragmentSource(source);
}

} // namespace Orvyn::ShapeTrail
