// Textures an effect uploads for one render only (layer parameters) go
// with that render however it ends, also when a later step throws: the next
// render can then never bind a name deleted or left from this one.
#pragma once

#include "framework/gl/GlObject.hpp"

namespace Orvyn {

class ReleaseAtRenderEnd {
public:
    explicit ReleaseAtRenderEnd(GlTexture &texture) : texture_(texture) {}
    ~ReleaseAtRenderEnd() { texture_.reset(); }

    ReleaseAtRenderEnd(const ReleaseAtRenderEnd &) = delete;
    ReleaseAtRenderEnd &operator=(const ReleaseAtRenderEnd &) = delete;

private:
    GlTexture &texture_;
};

} // namespace Orvyn
