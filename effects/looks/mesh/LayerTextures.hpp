// The layers a mesh effect paints with, as textures for one frame.
//
// A layer parameter defaults to the effect's own layer, whose pixels the
// frame's input texture already holds, and several parameters may show one
// layer: each distinct layer is uploaded once. Layers are told apart by
// their pixels' address and layout, which holds only while every layer
// compared is still checked out: callers keep them so until the frame's
// layers are all read.
#pragma once

#include "framework/gl/GlObject.hpp"
#include "framework/plugin/RenderFrame.hpp"
#include "hostapi/hostapi.h"

#include <vector>

namespace Orvyn {

struct LayerTexture {
    gl::GLuint name = 0; // not owned; 0 for a layer without pixels
    float multiplier16bit = 1.0f;
};

class LayerTextures {
public:
    // The texture of `layer`, a layer parameter checked out for `frame`.
    // Raises as uploadTexture does.
    LayerTexture textureOf(const RenderFrame &frame, const PF_LayerDef &layer);

    // Deletes this frame's uploads: every texture handed out is gone.
    void clear() { uploads_.clear(); }

    // Uploads made since the last clear.
    std::size_t uploadCount() const { return uploads_.size(); }

private:
    struct Upload {
        PF_LayerDef layer;
        GlTexture texture;
        float multiplier16bit;
    };
    std::vector<Upload> uploads_;
};

} // namespace Orvyn
