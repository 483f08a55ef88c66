/*
 * Builds the GLSL of the lighting pass as text, joining a fixed body with one of two height
 * readers and one of five colour maps. The body only declares heightAt and mapColor; the piece
 * appended for each supplies its definition, so exactly one of each must be present for the
 * program to link. At run time main shapes the height, turns it into alpha and leaves early where
 * that is 0. Otherwise it takes the normal from eight neighbouring heights, shifts the map along
 * it, adds ambient and two lights, and writes the clamped colour multiplied by alpha. The pieces
 * share the uniforms that kLightingBody declares.
 */
#include "effects/looks/bevel/BevelShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/common/LayerSamplingGlsl.hpp"
#include "effects/looks/distancefield/JumpFloodShaders.hpp"
#include "framework/render/LastPass.hpp"
#include "framework/render/ShaderConventions.hpp"

#include <algorithm>
#include <array>

namespace Orvyn::Bevel {

// Both components of step are negative: a 200 by 100 view gives (-0.005, -0.01), so subtracting
// step.x moves right. surfaceNormal relies on that sign for the direction of its gradient, and a
// change here would turn the relief's slopes round. The value is the same at all vertices, so
// interpolation leaves it constant. As a global name, step hides GLSL's built-in function, which
// the two shaders therefore cannot call. viewSize must be set and non-zero before drawing; the
// fragment body declares the same uniform, and the types must agree.
const char *const kLightingVertexShader = R"(#version 330
in vec3 position;
in vec2 input_uv;
uniform vec2 viewSize;
out vec2 uv;
out vec2 step;
void main()
{
    uv = input_uv;
    step = vec2(-1.0 / viewSize.x, -1.0 / viewSize.y);
    gl_Position = vec4(position, 1.0);
}
)";

namespace {

// Everything but the map. Lighting runs in normalised view units: x and y
// from 0 to 1 across the layer in the uploaded image's row order, negative
// z towards the camera.
constexpr const char *kLightingBody = R"(
in vec2 uv;
in vec2 step;
out vec4 colourOut;

uniform sampler2D heightMap;
uniform sampler2D colorMap;
uniform float lt1;
uniform vec3 lp1;
uniform vec3 ltarget1;
uniform vec4 specColor1;
uniform float specStrength1;
uniform float lt2;
uniform vec3 lp2;
uniform vec3 ltarget2;
uniform vec4 specColor2;
uniform float specStrength2;
uniform vec4 solidColor;
uniform float ambientStrength;
uniform float startClip;
uniform float gamma;
uniform float mapSize;
uniform float mapEvolution;
uniform float roughness;
uniform float metallic;
uniform vec2 viewSize;
uniform float renderPixel;
uniform float bevelHeight;
uniform float edgeClip;
uniform float edgeFeather;

const float PI = 3.14159265359;
// Below this a light's direction or the half-way vector has no direction.
const float kNoLength = 1e-6;

vec3 mapColor(vec2 pos);
float heightAt(vec2 p);

// Mirrored repeat: each whole unit flips the direction.
vec2 uvMap(vec2 p)
{
    vec2 f = abs(fract(p));
    vec2 whole = floor(p);
    return vec2(mod(whole.x, 2.0) == 1.0 ? 1.0 - f.x : f.x, mod(whole.y, 2.0) == 1.0 ? 1.0 - f.y : f.y);
}

// The shaped height: the map's height between the start and the end of the
// bevel, bent by the gamma. Edges of a smoothstep that meet (the start at
// the end) make a hard step, which smoothstep leaves undefined. The map is
// read as hardware filters it, exactly at texel centres (see
// bilinearFetch), so a transparent pixel keeps height 0 (heightAt).
float bumpFunc(vec2 p)
{
    float h = heightAt(p);
    float shaped = startClip >= 1.0 ? (h > startClip ? 1.0 : 0.0) : smoothstep(startClip, 1.0, h);
    return abs(pow(shaped, gamma));
}

// The normal from the Scharr gradient of the eight neighbours. The step is
// negative, so "l" is the pixel to the right.
// The neighbours are a render pixel apart, `renderPixel` layer pixels (the
// preview's divisor), and the slope is taken per layer pixel: a preview
// shows the relief as steep as the full render does.
vec3 surfaceNormal()
{
    vec2 s = step;
    float tl = bumpFunc(uvMap(vec2(uv.x - s.x, uv.y + s.y)));
    float l = bumpFunc(uvMap(vec2(uv.x - s.x, uv.y)));
    float bl = bumpFunc(uvMap(vec2(uv.x - s.x, uv.y - s.y)));
    float t = bumpFunc(uvMap(vec2(uv.x, uv.y + s.y)));
    float b = bumpFunc(uvMap(vec2(uv.x, uv.y - s.y)));
    float tr = bumpFunc(uvMap(vec2(uv.x + s.x, uv.y + s.y)));
    float r = bumpFunc(uvMap(vec2(uv.x + s.x, uv.y)));
    float br = bumpFunc(uvMap(vec2(uv.x + s.x, uv.y - s.y)));
    float dx = 3.0 * tl + 10.0 * l + 3.0 * bl - 3.0 * tr - 10.0 * r - 3.0 * br;
    float dy = 3.0 * tl + 10.0 * t + 3.0 * tr - 3.0 * bl - 10.0 * b - 3.0 * br;
    return normalize(vec3(-dx, dy, -renderPixel));
}

float DistributionGGX(vec3 N, vec3 H, float roughness)
{
    float a = roughness * roughness;
    float a2 = a * a;
    float NdotH = max(dot(N, H), 0.0);
    float denom = NdotH * NdotH * (a2 - 1.0) + 1.0;
    return a2 / (PI * denom * denom);
}

float GeometrySchlickGGX(float c, float roughness)
{
    float k = (roughness + 1.0) * (roughness + 1.0) / 8.0;
    return c / (c * (1.0 - k) + k);
}

float GeometrySmith(vec3 N, vec3 V, vec3 L, float roughness)
{
    return GeometrySchlickGGX(max(dot(N, V), 0.0), roughness) * GeometrySchlickGGX(max(dot(N, L), 0.0), roughness);
}

vec3 fresnelSchlick(float c, vec3 F0)
{
    return F0 + (1.0 - F0) * pow(max(1.0 - c, 0.0), 5.0);
}

float luma(vec3 c)
{
    return dot(c, vec3(0.2125, 0.7154, 0.0721));
}

// One light: a point light (type 0) shines from its position onto each
// point, a parallel light (type 1) along the fixed direction from its
// target to its position. A light at the point it lights, or one whose
// target is its position, has no direction and gives nothing.
vec3 light(float type, vec3 lightPosition, vec3 targetPosition, vec3 lightColor, float specStrength,
           vec3 WorldPos, vec3 N, vec3 V, vec3 F0, vec3 albedo)
{
    vec3 ld = mix(lightPosition - WorldPos, lightPosition - targetPosition, type);
    float dist = length(ld);
    if (dist < kNoLength)
        return vec3(0.0);
    vec3 L = ld / dist;
    vec3 halfway = V + L;
    // A light straight behind the surface, opposite the view.
    if (length(halfway) < kNoLength)
        return vec3(0.0);
    vec3 H = normalize(halfway);

    float attenuation = luma(albedo) * specStrength / (dist * dist * dist);
    vec3 radiance = lightColor * attenuation;

    float NDF = DistributionGGX(N, H, roughness);
    float G = GeometrySmith(N, V, L, roughness);
    vec3 F = fresnelSchlick(max(dot(H, V), 0.0), F0);
    vec3 specular = NDF * G * F / (4.0 * max(dot(N, V), 0.0) * max(dot(N, L), 0.0) + 0.001);
    vec3 kD = (vec3(1.0) - F) * (1.0 - metallic);
    return (kD * albedo / PI + specular) * radiance * max(dot(N, L), 0.0);
}

void main()
{
    // The edge: a smoothstep over the feather, or a hard step without one.
    // A feathered pixel keeps the relief's colour at its alpha; one the
    // edge leaves transparent shows nothing whatever its light, so none is
    // computed for it.
    float height = bumpFunc(uv);
    float feather = (1.0 - edgeClip) * edgeFeather;
    float a = feather > 0.0 ? smoothstep(edgeClip, edgeClip + feather, height) : (height > edgeClip ? 1.0 : 0.0);
    if (!(a > 0.0)) {
        colourOut = layerOrHostPixel(vec4(0.0));
        return;
    }
    vec3 N = surfaceNormal();
    vec3 sp = vec3(uv, 0.0);
    vec3 camera = vec3(0.5, 0.5, -1.0);
    // The map moves along the normal with the shaped height.
    vec3 albedo = mapColor(uv - height * N.xy * bevelHeight);
    vec3 V = normalize(camera - sp);
    vec3 F0 = mix(vec3(0.04), vec3(1.0), metallic);
    vec3 colour = ambientStrength * albedo
                + light(lt1, lp1, ltarget1, specColor1.rgb, specStrength1, sp, N, V, F0, albedo)
                + light(lt2, lp2, ltarget2, specColor2.rgb, specStrength2, sp, N, V, F0, albedo);
    colourOut = layerOrHostPixel(vec4(clamp(colour, 0.0, 1.0) * a, a));
}
)";

// The position is ignored, so "Bevel Height" has no visible effect with this map: the shift along
// the normal lands on the same colour. The alpha of solidColor is dropped, since the output's
// alpha comes from the height alone.
constexpr const char *kSolidColorMap = R"(
vec3 mapColor(vec2 pos)
{
    return solidColor.rgb;
}
)";

// The layer's colour as its visible pixels give it: what is stored under
// alpha 0 never shows, and a translucent pixel keeps its colour. Where the
// layer is transparent (or no layer is chosen) the map is black.
constexpr const char *kCustomLayerMap = R"(
vec3 mapColor(vec2 pos)
{
    return sampleStraight(colorMap, uvMap(pos)).rgb;
}
)";

// The swirl iteration of Golden and Cyber Punk: both components move from
// the point of before the step.
constexpr const char *kSwirl = R"(
float swirl(vec2 pos)
{
    vec2 q = 7.0 * (pos - vec2(0.5));
    float limit = 44.4 - 4.0 * mapSize;
    for (float i = 1.0; i < limit; i *= 1.1) {
        vec2 o;
        o.x = q.x + (0.5 / i) * cos(i * q.y + 0.297 * mapEvolution + 0.03 * i) + 1.3;
        o.y = q.y + (0.5 / i) * cos(i * q.x + 0.414 * mapEvolution + 0.03 * (i + 10.0)) + 1.9;
        q = o;
    }
    vec3 col = vec3(0.5 * sin(3.0 * q.x) + 0.5, 0.5 * sin(3.0 * q.y) + 0.5, sin(1.3 * q.x + 1.7 * q.y));
    return 0.43 * (col.x + col.y + col.z);
}
)";

// swirl returns between -0.43 and 1.29, so red and green can leave 0..1: f = 0.4 gives (1.0, 0.5,
// 0.2), f = 1 gives (1.6, 0.95, 0.2). Nothing is clamped here; main clamps after lighting. The
// overshoot still counts, because light scales its strength by the luma of this colour.
constexpr const char *kGoldenMap = R"(
vec3 mapColor(vec2 pos)
{
    float f = swirl(pos);
    return vec3(f + 0.6, 0.2 + 0.75 * f, 0.2);
}
)";

// With f = 0 this is (0.4, 0, 0.5) and with f = 1 it is (0.75, 0.25, 0.5). A negative f takes
// green slightly below 0, which main's final clamp removes.
constexpr const char *kCyberPunkMap = R"(
vec3 mapColor(vec2 pos)
{
    float f = swirl(pos);
    return vec3(0.35 * f + 0.4, 0.25 * f, 0.5);
}
)";

constexpr const char *kRainbowMap = R"(
vec3 mapColor(vec2 pos)
{
    vec2 p = 2.0 * pos - vec2(1.0);
    int limit = 44 - int(4.0 * mapSize);
    for (int i = 1; i < limit; ++i) {
        float n = float(i);
        float x = p.x + (0.5 / n) * cos(n * p.y + mapEvolution * 11.0 / 37.0 + 0.03 * n) + 1.3;
        float y = p.y + (0.5 / n) * cos(n * p.x + mapEvolution * 17.0 / 41.0 + 0.03 * (n + 10.0)) + 1.9;
        p = vec2(x, y);
    }
    return vec3(0.5 * sin(3.0 * p.x) + 0.5, 0.5 * sin(3.0 * p.y) + 0.5, sin(1.3 * p.x + 1.7 * p.y));
}
)";

} // namespace

// The height under p. A map of the view's own size is read by the lighting
// at texel centres only (the pixel and its neighbours, mirrored at the
// edges onto centres again), where bilinearFetch's 8-bit weights put all on
// one texel: one fetch of it gives the same.
constexpr const char *kHeightAtTexel = R"(
float heightAt(vec2 p)
{
    ivec2 size = textureSize(heightMap, 0);
    return texelFetch(heightMap, clamp(ivec2(p * vec2(size)), ivec2(0), size - 1), 0).r;
}
)";

// With a map half the view's width, two neighbouring pixels can fall in one texel. A single fetch
// would give them equal heights and so flat facets in the normal; blending between texels keeps a
// slope.
constexpr const char *kHeightFiltered = R"(
float heightAt(vec2 p)
{
    return bilinearFetch(heightMap, p).r;
}
)";

// The result depends on the two arguments alone, so a program built from it stays valid until
// either changes.
std::string lightingFragmentSource(int mapType, HeightRead heightRead)
{
    // Helpers precede the body because GLSL needs a function declared before its call. Later
    // pieces are appended after the wrapped source, so they must hold plain functions and no
    // version line.
    std::string source = effectFragmentSource(std::string(kBilinearFetchGlsl) + lastPassOutputGlsl() + kLightingBody);
    source += heightRead == HeightRead::MapAtPixels ? kHeightAtTexel : kHeightFiltered;
    // Clamping comes before the cast, so -1 becomes Color and 7 becomes Rainbow. This needs the
    // enumerators to run from 0 to kMapCount - 1 without gaps.
    switch (static_cast<MapType>(std::clamp(mapType, 0, kMapCount - 1))) {
    case MapType::Color:
        return source + kSolidColorMap;
    case MapType::CustomLayer:
        // The order matters: mapColor calls sampleStraight, so the sampling helpers go first.
        return source + kPremultipliedReadGlsl + kStraightSampleGlsl + kCustomLayerMap;
    case MapType::Golden:
        // swirl must stand before the map that calls it. It is added only for the two maps that
        // use it.
        return source + kSwirl + kGoldenMap;
    case MapType::CyberPunk:
        return source + kSwirl + kCyberPunkMap;
    case MapType::Rainbow:
        // Leaves the switch for the final return, which gives the function a result on every path.
        break;
    }
    return source + kRainbowMap;
}

} // namespace Orvyn::Bevel
