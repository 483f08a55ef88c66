// The layers a mesh effect paints with, as textures for one frame.
//
// A layer parameter defaults to the effect's own layer, whose pixels the
// frame's input texture already holds, and several parameters may show one
// layer: each distinct layer is uploaded once. Layers are told apart by
// their pixels' address and layout, which holds only while every layer
// compared is still checked out: callers keep them so until the frame's
// layers are all read.
//
// The uploads go into textures kept from frame to frame: the frame's first
// distinct layer into the first, its second into the second, and so on,
// each rewritten in place while its size stays. They are read only with
// texel fetches (premultipliedBilinear), so they are held as deep as the
// layers (GL_RGBA8), which gives the float upload's values.
#pragma once

#include "framework/plugin/RenderFrame.hpp"
#include "framework/render/KeptTexture.hpp"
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

    // Starts a frame: the layers of any frame before are forgotten (also
    // of one that ended by raising), their textures kept for this one.
    void beginFrame() { uploads_.clear(); }

    // Ends a frame: its layers are forgotten and the names handed out are
    // not to be used again. The textures of as many layers as it uploaded
    // stay for the next frame; the rest go.
    void endFrame();

    // Uploads made since the frame began.
    std::size_t uploadCount() const { return uploads_.size(); }

private:
    std::vector<PF_LayerDef> uploads_; // this frame's; upload k is in kept_[k]
    std::vector<KeptTexture> kept_;
};

} // namespace Orvyn
