// The program both mesh effects paint their pictures with: a mesh vertex
// through `mvp`, and the face picture tiled by `uvScale` and shifted by
// `uvOffset`.
#pragma once

namespace Orvyn {

// Texture v grows downwards in the uploaded picture (row 0 is the host's top
// row), while a mesh's v = 1 is the top of its picture: flipped here.
//
// uv is taken at the centroid of the samples a triangle covers: on a
// triangle's edge the pixel's centre may lie outside it, where uv passes
// 0 or 1 and the fragment shader's fract would read the far side of the
// picture into the edge.
inline constexpr const char *kMeshVertexShader = R"(#version 330
in vec3 position;
in vec2 input_uv;
uniform mat4 mvp;
centroid out vec2 uv;
void main()
{
    uv = vec2(input_uv.x, 1.0 - input_uv.y);
    gl_Position = mvp * vec4(position, 1.0);
}
)";

// Each repeat of the picture spans one unit of uv2. The picture is filtered
// with premultipliedBilinear, so colour under transparent pixels never
// bleeds into the visible ones; the tile's edges clamp to its border
// texels. Paste after kSwapChannelGlsl and kPremultipliedReadGlsl.
//
// A mesh is painted in two passes (MeshPainter): `translucentPass` false
// draws the opaque parts of the picture only, true the translucent ones
// only. What is fully transparent is drawn in neither: it is not there, so
// it writes no depth and hides nothing behind it.
inline constexpr const char *kMeshFragmentShader = R"(
uniform sampler2D videoTexture;
uniform float multiplier16bit;
uniform vec2 uvScale;
uniform vec2 uvOffset;
uniform bool translucentPass;
centroid in vec2 uv;
out vec4 colourOut;

// Opaque from half an 8-bit level below full alpha: a mix of opaque texels
// may round a hair below 1.0 and still counts as opaque.
const float kOpaqueAlpha = 1.0 - 0.5 / 255.0;

void main()
{
    vec2 uv2 = uv * uvScale + uvOffset;
    vec4 colour = premultipliedBilinear(videoTexture, fract(uv2), multiplier16bit);
    if (colour.a <= 0.0 || (colour.a < kOpaqueAlpha) != translucentPass)
        discard;
    colourOut = colour;
}
)";

} // namespace Orvyn
