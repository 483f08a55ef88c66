// The plug-in's one off-screen render target: a stack of colour layers (with
// optional depth and stencil) on a layer framebuffer, drawn at the end of a
// render through the output quad into the base colour buffer, where the
// read-back finds it.
//
// Layers are single-sample textures unless the target was sized with
// multisampling: a pass that covers the whole layer with one quad gives
// every sample of a pixel the same value, so samples would only cost time.
// Effects that draw geometry with edges (meshes, anti-aliased shapes) ask
// for multisampled layers, which are resolved into a texture first.
//
// Storage lives from frame to frame: layers popped go to a spare list and
// the next push at the same size takes them again, so a render at an
// unchanged size allocates nothing.
//
// Every colour buffer here (layers, resolve texture, base buffer) has the
// colour format the target was sized with: as deep as the host's world, so
// 16-bit output keeps 16-bit steps and float output keeps values above 1
// and finer than 1/255.
//
// Storage or a framebuffer the GL refuses raises GlRefusal: a render that
// cannot draw must not come out as a blank success.
//
// Framebuffers are per-context objects: each context that renders gets its
// own, kept in PerContext; renderbuffers and textures are shared.
#pragma once

#include "framework/gl/GlObject.hpp"
#include "framework/gl/PerContext.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/render/KeptTexture.hpp"

#include <glbinding/gl/enum.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace Orvyn {

class OpenglOutputQuad;
class OpenglShader;

class OpenglRenderTarget {
public:
    // Texture storage of createEmptyTexture and keepTexture.
    enum class TextureStorage {
        Float32,   // GL_RGBA32F
        Unorm8,    // GL_RGBA, 8 bits per channel
        Float32Rg, // GL_RG32F: red and green only, for passes that carry two values
        Float32R,  // GL_R32F: red only, for passes that carry one value
    };

    // What beginRenderToTexture, and pushing a layer, do with what the
    // texture or layer held.
    enum class OldContents {
        // Cleared to transparent black first.
        Cleared,
        // Left as it is: the passes that follow write every texel (a quad
        // over the whole viewport), so a clear would only cost a pass of
        // its own. Cleared all the same while blending is on.
        Overwritten,
    };

    // The plug-in's render target, made on first use (no GL objects until
    // the first resize).
    static OpenglRenderTarget &instance();

    // Nothing when size, sampling and colour format are unchanged; otherwise
    // everything is made anew. `colourFormat` is GL_RGBA8, GL_RGBA16 or
    // GL_RGBA32F. A size beyond the GL's limits raises GlRefusal with the
    // out-of-memory code and leaves the target as it was.
    void resize(int width, int height, bool multisample = true, gl::GLenum colourFormat = gl::GL_RGBA8);

    // Prepares a render: blending off, multisampling on, one fresh layer
    // cleared to transparent black (its colour left as it is when the
    // effect's passes overwrite it: `contents`), the viewport over the whole
    // target.
    void bind(bool depth = false, bool stencil = false, OldContents contents = OldContents::Cleared);

    // A layer cleared to transparent black, multisampled when the target
    // was sized so.
    void pushLayer(bool depth, bool stencil);
    // The same with the sampling chosen here: a pass that draws edges can
    // have a multisampled layer on a single-sample target. Overwritten
    // `contents` leave the colour as the layer's storage held it (a
    // layer popped earlier, or undefined), for passes that write every
    // pixel; depth and stencil are cleared either way.
    void pushLayer(bool depth, bool stencil, bool multisampled,
                   OldContents contents = OldContents::Cleared);
    // The top layer's image as a texture the caller owns (resolved when the
    // layer is multisampled); the layer is popped and the one below, if any,
    // attached again. An empty texture handle when the stack is empty.
    GlTexture popToTexture();

    // Draws the top layer (resolved first when multisampled) through the
    // output quad into the base colour buffer, which stays bound for the
    // read-back, and pops it. After a host output pass the base buffer holds
    // the host's pixels already: the layer is only popped.
    void composite(float multiplier16bit);

    // For a render's last pass, which then writes the host's pixels itself
    // rather than the layer the composite would turn into them: a pass over
    // the whole frame costs less than one into the layer and the output
    // quad's after it. Only where the layer on top is single-sample 8-bit,
    // whose storage the pass can reproduce (kStoredAsUnorm8Glsl before
    // kHostPixelGlsl gives the output quad's bytes): binds the base colour
    // buffer with blending off and the viewport over it, and gives true.
    // Otherwise binds nothing and gives false, and the pass draws into the
    // layer as before. Counts for the render in progress only: bind starts
    // every render without it.
    bool beginHostOutputPass();

    // Renders into `texture` through this context's render-to-texture
    // framebuffer (kept from render to render), cleared unless the caller
    // overwrites every texel, with the viewport set to `size`;
    // endRenderToTexture detaches the texture and returns to the top layer.
    // They come in pairs.
    void beginRenderToTexture(gl::GLuint texture, const Vector2d &size, int level = 0,
                              OldContents contents = OldContents::Cleared);
    void endRenderToTexture();
    // For a pass that covers its whole texture with `program`: makes the
    // program current (building it on its first use) and gives Overwritten.
    // A program that cannot be built raises GlRefusal here, before the
    // pass binds anything: the render fails rather than come out blank or
    // showing what a kept texture held before.
    static OldContents contentsBefore(OpenglShader &program);

    // A zero-filled texture of `size`, linear filtering, clamped edges.
    GlTexture createEmptyTexture(const Vector2d &size,
                                 TextureStorage storage = TextureStorage::Float32);

    // The texture an effect keeps in `kept` for its own passes (blur
    // intermediates, pyramid levels, ping-pong targets), with storage of
    // `size` in `storage`, linear filtering and clamped edges. Storage is
    // made only when `kept` holds none of that size and format; its texels
    // are undefined then (nothing is filled), so the first pass into it
    // clears it or overwrites every texel. Returns the texture's name.
    gl::GLuint keepTexture(KeptTexture &kept, const Vector2d &size,
                           TextureStorage storage = TextureStorage::Float32);

    // Deletes every GL object of the target and empties the layer stack.
    void release();
    // Global set-down: release, and the output quad goes too.
    void destroy();

    bool multisample() const { return multisample_; }
    int width() const { return width_; }
    int height() const { return height_; }
    gl::GLenum colourFormat() const { return colourFormat_; }
    // Layers on the stack: one during an effect's passes, none between renders.
    std::size_t layerCount() const;

private:
    // The base framebuffer bound, with the base colour buffer attached.
    void bindBaseColour();
    // One layer: its colour (a texture when single-sample, a renderbuffer
    // when multisampled) and its own depth and stencil renderbuffers when
    // asked for, all with one sample count. Depth and stencil together are
    // one packed renderbuffer: drivers may refuse separate ones as an
    // unsupported combination.
    struct Layer {
        GlTexture texture;       // single-sample colour
        GlRenderbuffer colour;   // multisampled colour
        GlRenderbuffer depth;    // packed with the stencil when both were asked for
        GlRenderbuffer stencil;  // only without depth
        bool packedDepthStencil = false;
        bool multisampled = false;

        bool fits(bool wantDepth, bool wantStencil, bool wantMultisampled) const
        {
            return multisampled == wantMultisampled && static_cast<bool>(depth) == wantDepth &&
                   (static_cast<bool>(stencil) || packedDepthStencil) == wantStencil;
        }
    };

    // The framebuffers of one context. `generation` is the target's at the
    // time they were made: a resize in another context leaves them stale,
    // and they are made anew here the next time this context renders.
    struct ContextFramebuffers {
        GlFramebuffer multisample; // the layers' (whatever their sampling)
        GlFramebuffer base;
        GlFramebuffer resolve;
        GlFramebuffer toTexture; // beginRenderToTexture's, no texture attached after its end
        unsigned generation = 0;
        gl::GLsizei samples = 0; // of every multisampled layer

        friend void abandonGlNames(ContextFramebuffers &framebuffers) noexcept
        {
            abandonGlNames(framebuffers.multisample);
            abandonGlNames(framebuffers.base);
            abandonGlNames(framebuffers.resolve);
            abandonGlNames(framebuffers.toTexture);
        }
    };

    OpenglRenderTarget();
    ~OpenglRenderTarget();

    // The current context's framebuffers, made or remade as needed.
    ContextFramebuffers &framebuffers();
    ContextFramebuffers makeFramebuffers() const;
    // Attaches `layer` to the bound layer framebuffer.
    static void attachLayer(const Layer &layer);
    Layer makeLayer(bool depth, bool stencil, gl::GLsizei samples) const;
    // The top layer's colour as a texture to read: the layer's own, or the
    // kept resolve texture after a resolve.
    gl::GLuint resolveTop();
    // Pops the top layer into the spares and re-attaches the one below.
    void popLayer();
    // Raises GlRefusal when the framebuffer bound to GL_FRAMEBUFFER cannot
    // be drawn into; `what` names it.
    void requireComplete(const char *what) const;
    OpenglOutputQuad &outputQuad();
    // Forgets every name without GL (process exit).
    void abandon() noexcept;

    int width_ = 0;
    int height_ = 0;
    bool multisample_ = true;
    gl::GLenum colourFormat_ = gl::GL_RGBA8;
    unsigned generation_ = 1; // bumped at every release: other contexts' framebuffers go stale
    // The base colour buffer holds the host's pixels already: set by
    // beginHostOutputPass, used and cleared by composite, cleared by bind.
    bool hostOutputWritten_ = false;
    GlRenderbuffer baseColour_; // width x height, single-sample
    std::vector<Layer> layers_; // top last
    std::vector<Layer> spareLayers_; // popped at this size, cleared when pushed again
    GlTexture resolved_; // the top multisampled layer, resolved for composite
    PerContext<ContextFramebuffers> framebuffers_;
    std::unique_ptr<OpenglOutputQuad> outputQuad_; // made on first use
};

} // namespace Orvyn
