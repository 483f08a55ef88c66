// The program both mesh effects paint their pictures with: a mesh vertex
// through `mvp`, and the face picture tiled by `uvScale` and shifted by
// `uvOffset`.
#pragma once

namespace Orvyn {

// Texture v grows downwards in the uploaded picture (row 0 is the host's top
// row), while a mesh's v = 1 is the top of its picture: flipped here.
inline constexpr const char *kMeshVertexShader = R"(#version 330
in vec3 position;
in vec2 input_uv;
uniform mat4 mvp;
out vec2 uv;
void main()
{
    uv = vec2(input_uv.x, 1.0 - input_uv.y);
    gl_Position = mvp * vec4(position, 1.0);
}
)";

// Each repeat of the picture spans one unit of uv2. The picture is filtered
// bilinearly by hand, on premultiplied texels fetched exactly, so colour
// under transparent pixels never bleeds into the visible ones; the tile's
// edges clamp to its border texels.
inline constexpr const char *kMeshFragmentShader = R"(
uniform sampler2D videoTexture;
uniform float multiplier16bit;
uniform vec2 uvScale;
uniform vec2 uvOffset;
in vec2 uv;
out vec4 colourOut;

vec4 premultipliedTexel(ivec2 p, ivec2 size)
{
    vec4 c = swapChannel(texelFetch(videoTexture, clamp(p, ivec2(0), size - 1), 0)) * multiplier16bit;
    return vec4(c.rgb * c.a, c.a);
}

void main()
{
    vec2 uv2 = uv * uvScale + uvOffset;
    ivec2 size = textureSize(videoTexture, 0);
    vec2 t = fract(uv2) * vec2(size) - 0.5;
    vec2 cell = floor(t);
    vec2 f = t - cell;
    ivec2 p = ivec2(cell);
    vec4 top = mix(premultipliedTexel(p, size), premultipliedTexel(p + ivec2(1, 0), size), f.x);
    vec4 bottom = mix(premultipliedTexel(p + ivec2(0, 1), size), premultipliedTexel(p + ivec2(1, 1), size), f.x);
    colourOut = mix(top, bottom, f.y);
}
)";

} // namespace Orvyn
