/*
 * Holds the GLSL of the trail pass and joins it with one shape's function into a fragment source.
 * For each pixel the shader walks the instances from 0 up, skips those whose reach ends short of
 * the pixel, stores the others' faded colours and stops at one of alpha exactly 1. It then
 * composites from the last one stored back to instance 0, starting from the covering instance or,
 * without one, from the background. The shape is chosen by the text and not by a uniform, so
 * another shape needs another program.
 */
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
// Per instance: from "Shape Center" in its frame, the distance beyond which
// it adds nothing, neither its layer nor its edge (infinite when the layer
// shows outside the shape).
uniform float reach[20];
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

// Output pixel pos in instance i's frame.
vec2 instancePoint(vec2 pos, int i)
{
    return (transforms[i] * vec3(pos, 1.0)).xy;
}

// The first instance from i on that can add anything at pos, with pos in
// its frame; instances when none can.
int nextReaching(vec2 pos, int i, out vec2 p)
{
    for (; i < instances; ++i) {
        p = instancePoint(pos, i);
        if (distance(p, center) < reach[i])
            break;
    }
    return i;
}

// Instance i at p in its frame: the layer cut by the shape over its edge,
// both carried to the instance's place, faded by the instance's opacity.
// `coverage` is how much of the layer the cut keeps there and `cutAlpha`
// the alpha of the cut layer alone, before its edge and fade.
vec4 drawLayer(vec2 p, int i, out float coverage, out float cutAlpha)
{
    float n = float(i);
    float d = alphaFactor * shapeFunc((shapeTransform * vec3(p, 1.0)).xy, center,
                                      shapeSize1 + shapeSize1Offset * n,
                                      shapeSize2 + shapeSize2Offset * n);
    float edge = d2edge(d, shadowSize);
    float edgeAlpha = shadowColor.a * edge * edge * shadowAlpha;
    vec4 shadow = vec4(shadowColor.rgb * edgeAlpha, edgeAlpha);
    coverage = d2alpha(d);
    vec4 layer = premultipliedBilinear(videoTexture, clampUV(p / viewPort), multiplier16bit) * coverage;
    cutAlpha = layer.a;
    return over(shadow, layer) * clamp(1.0 - opacityOffset * n, 0.0, 1.0);
}

// What share of the background to keep under instance 0. The background is
// the layer itself, and instance 0, never moved, shows that same layer at
// the same place cut to `coverage`: the two are the parts of one picture
// the cut keeps in front and leaves behind, and together must make the
// layer up once. Laid "over" the background, the cut passes 1 - `cutAlpha`
// of it, so the background is scaled to (1 - coverage) / (1 - cutAlpha):
// the part behind the cut, no more. An opaque pixel needs no scaling (the
// quotient is 1, which the GPU's division of x by x need not give
// exactly), nor a pixel instance 0 leaves whole; where the cut is opaque
// the background is hidden whatever it is scaled by.
float backgroundShare(float texelAlpha, float coverage, float cutAlpha)
{
    if (texelAlpha == 1.0 || coverage == 0.0)
        return 1.0;
    float behind = 1.0 - cutAlpha;
    return behind > 0.0 ? (1.0 - coverage) / behind : 0.0;
}

// The instances are laid last first, instance 0 on top, with the
// background under instance 0 reduced to the part of the layer instance 0
// leaves behind (backgroundShare). Two kinds of instances leave a pixel as
// it was, and are not drawn there:
// - one that does not reach the pixel adds exactly 0, and "over" 0 keeps
//   what is under it exactly;
// - what lies under an instance of alpha exactly 1 is multiplied by 0, so
//   the instance's own colour is the result, exactly: the instances are
//   drawn front to back until one covers the pixel, and those behind it
//   and the background cannot show.
// Work is saved where neighbouring pixels agree: the rasteriser shades
// pixels in groups, and a loop runs for as long as one pixel of its group
// still needs it.
void main()
{
    vec2 pos = uv * viewPort;
    vec4 layers[20]; // kMaxInstances
    int drawn = 0;   // a bit per instance in layers
    int last = -1;   // the last one drawn
    bool covered = false;
    // Instance 0's cut where it is drawn; elsewhere it keeps none of the
    // layer.
    float coverage0 = 0.0;
    float cutAlpha0 = 0.0;
    vec2 p;
    for (int i = nextReaching(pos, 0, p); i < instances; i = nextReaching(pos, i + 1, p)) {
        float coverage;
        float cutAlpha;
        layers[i] = drawLayer(p, i, coverage, cutAlpha);
        if (i == 0) {
            coverage0 = coverage;
            cutAlpha0 = cutAlpha;
        }
        drawn |= 1 << i;
        last = i;
        if (layers[i].a == 1.0) {
            covered = true;
            break;
        }
    }
    vec4 colour;
    if (covered) {
        colour = layers[last];
        --last;
    } else {
        vec4 texel = premultipliedTexel(videoTexture, ivec2(gl_FragCoord.xy), multiplier16bit);
        colour = texel * (bgAlpha * backgroundShare(texel.a, coverage0, cutAlpha0));
    }
    for (int i = last; i >= 0; --i) {
        if ((drawn & (1 << i)) != 0)
            colour = over(colour, layers[i]);
    }
    colourOut = colour;
}
)";

// The result depends on shapeType alone; sizes, colours and the instance count reach the program
// as uniforms, so they can change from frame to frame without a rebuild. The uniform names in the
// text must match those ShapeTrailRender::setUniforms sends. The array sizes of 20 are written
// into the text and do not follow kMaxInstances: raising the constant means raising transforms,
// reach and layers as well, and the drawn mask has one bit per instance in a 32-bit int.
std::optional<std::string> trailFragmentSource(int shapeType)
{
    // Looked up before any text is joined, so a value without a shape costs no string work. The
    // null pointer becomes an empty optional, which buildProgram takes as a reason to leave the
    // program unmade, and the draw then ends early.
    const char *shape = Shapes::shapeFunctionGlsl(shapeType);
    if (shape == nullptr)
        return std::nullopt;
    // The order of the pieces matters, because GLSL wants a name declared before its use. The
    // shape constants and the premultiplied reads come first, since the pass calls
    // premultipliedBilinear and premultipliedTexel. The declaration of shapeFunc lets drawLayer
    // call it although its body comes last. Just one shape's body is added, so the call needs no
    // branch on the shape; a body whose signature differed from the declaration would leave the
    // declared function undefined and the program would not link.
    std::string source = Shapes::kShapeConstantsGlsl;
    source += kPremultipliedReadGlsl;
    source += Shapes::kShapeFunctionDeclaration;
    source += kTrailFragmentGlsl;
    source += shape;
    // The trail's own text begins with its inputs and has no #version line, so the joined pieces
    // are passed through effectFragmentSource as the last step, once they are complete.
    return effectFragmentSource(source);
}

} // namespace Orvyn::ShapeTrail
