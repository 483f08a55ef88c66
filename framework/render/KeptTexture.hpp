// A texture kept from render to render: its storage is reused while its
// size and format stay, so a render at an unchanged size allocates nothing.
// The input upload keeps one (PixelTransfer.hpp); effects keep theirs for
// their own passes through OpenglRenderTarget::keepTexture.
//
// Textures are shared by the plug-in's contexts. A kept texture is drawn
// into and read only by renders, which the render sequence runs one at a
// time under its mutex, so two contexts never draw into one at once.
#pragma once

#include "framework/gl/GlObject.hpp"

#include <glbinding/gl/enum.h>

namespace Orvyn {

struct KeptTexture {
    GlTexture texture;
    int width = 0;
    int height = 0;
    gl::GLenum internalFormat = gl::GL_NONE;

    // True when the storage held is already of that size and format.
    bool holds(int wantedWidth, int wantedHeight, gl::GLenum wantedFormat) const
    {
        return texture && width == wantedWidth && height == wantedHeight && internalFormat == wantedFormat;
    }
};

} // namespace Orvyn
