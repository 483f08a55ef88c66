// The plug-in's one off-screen render target: a stack of multisampled colour
// layers (with optional depth and stencil) on a multisample framebuffer,
// resolved at the end of a render into a texture that the output quad draws
// into the base colour buffer, where the read-back finds it.
//
// All colour storage here is 8 bits per channel, so output carries 8-bit
// precision at every host depth and is clamped to 0..1.
//
// Framebuffers are per-context objects: each context that renders gets its
// own, kept in PerContext; renderbuffers and textures are shared.
#pragma once

#include "framework/gl/GlObject.hpp"
#include "framework/math/Vector2d.hpp"

#include <cstddef>

namespace Orvyn {

class OpenglOutputQuad;

class OpenglRenderTarget {
public:
    // Texture storage of createEmptyTexture.
    enum class TextureStorage {
        Float32, // GL_RGBA32F
        Unorm8,  // GL_RGBA, 8 bits per channel
    };

    // The plug-in's render target, made on first use (no GL objects until
    // the first resize).
    static OpenglRenderTarget &instance();

    // Nothing when the size is unchanged; otherwise everything is made anew
    // at the new size.
    void resize(int width, int height, bool multisample = true);

    // Prepares a render: blending off, multisampling on, one fresh layer
    // cleared to transparent black, the viewport over the whole target.
    void bind(bool depth = false, bool stencil = false);

    void pushLayer(bool depth, bool stencil);
    // Resolves the top layer into a new texture, pops it and re-attaches the
    // layer below, if any. An empty texture handle when the stack is empty.
    GlTexture popToTexture();

    // Resolves the top layer and draws it through the output quad into the
    // base colour buffer, which stays bound for the read-back.
    void composite(float multiplier16bit);

    // Renders into `texture` through a temporary framebuffer, cleared, with
    // the viewport set to `size`; endRenderToTexture returns to the top
    // layer. They come in pairs.
    void beginRenderToTexture(gl::GLuint texture, const Vector2d &size, int level = 0);
    void endRenderToTexture();

    // A zero-filled texture of `size`, linear filtering, clamped edges.
    GlTexture createEmptyTexture(const Vector2d &size,
                                 TextureStorage storage = TextureStorage::Float32);

    // Deletes every GL object of the target and empties the layer stack.
    void release();
    // Global set-down: release, and the output quad goes too.
    void destroy();

    int width() const { return width_; }
    int height() const { return height_; }
    // Layers on the stack: one during an effect's passes, none between renders.
    std::size_t layerCount() const;

private:
    OpenglRenderTarget();
    ~OpenglRenderTarget();

    int width_ = 0;
    int height_ = 0;
    // The rest is the implementation's.
};

} // namespace Orvyn
