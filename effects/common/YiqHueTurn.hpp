// GLSL that turns a colour's hue in the YIQ plane, shared by the effects
// that offer a hue control.
#pragma once

namespace Orvyn {

// `vec3 turnHue(vec4 c, float radians)`: the red, green and blue of c (its
// alpha never contributes) with the hue angle atan(Q, I) turned by
// -radians, luminance Y and chroma kept.
//
// A colour without chroma (black, white, any exact grey) has I = Q = 0,
// where atan has no defined angle and may give NaN, which would then
// spread through sin and cos into the colour. It has no hue to turn
// either, so it keeps I = Q = 0.
//
// The YIQ rows and their inverse agree to four decimals only, so a turn by
// 0 returns the colour as it was rather than through the round trip.
inline constexpr const char *kTurnHueGlsl = R"(
const vec4 kRGBToYPrime = vec4(0.299, 0.587, 0.114, 0.0);
const vec4 kRGBToI = vec4(0.595716, -0.274453, -0.321263, 0.0);
const vec4 kRGBToQ = vec4(0.211456, -0.522591, 0.31135, 0.0);
const vec4 kYIQToR = vec4(1.0, 0.9563, 0.6210, 0.0);
const vec4 kYIQToG = vec4(1.0, -0.2721, -0.6474, 0.0);
const vec4 kYIQToB = vec4(1.0, -1.1070, 1.7046, 0.0);
vec3 turnHue(vec4 c, float radians)
{
    if (radians == 0.0)
        return c.rgb;
    float YPrime = dot(c, kRGBToYPrime);
    float I = dot(c, kRGBToI);
    float Q = dot(c, kRGBToQ);
    float chroma = sqrt(I * I + Q * Q);
    if (chroma > 0.0) {
        float hue = atan(Q, I) - radians;
        Q = chroma * sin(hue);
        I = chroma * cos(hue);
    }
    vec4 yIQ = vec4(YPrime, I, Q, 0.0);
    return vec3(dot(yIQ, kYIQToR), dot(yIQ, kYIQToG), dot(yIQ, kYIQToB));
}
)";

} // namespace Orvyn
