// A two-pass Gaussian blur of one texture into another of the same size:
// down the columns into an intermediate texture, then along the rows into
// the destination, each pass through the render target's render-to-texture.
// The intermediate texture (RGBA32F) is kept from render to render and made
// again only when the size changes; both passes write every texel, so
// neither clears first.
//
// Its GLSL is generated from the rounded sigma (BlurShaderSource.hpp) and
// built on the first render after construction or after the rounded sigma
// changes; a sigma that rounds to the same value keeps the program.
//
// The caller lends the quad: a vertex array (a name of the context that is
// current, such as PerContextVertexArray::bind gives) and a vertex buffer
// holding the framework's full-frame quad of 20-byte vertices. Both passes
// read attribute 0 as 2 floats at offset 0 and attribute 1 as 2 floats at
// offset 12.
//
// With the converting ending the first pass keeps the raw sum (it runs with
// multiplier16bit -1) and the second converts with the caller's
// multiplier16bit, so a host image comes out as premultiplied red, green,
// blue, alpha; the raw ending never converts.
//
// A blur can also read a host image itself (BlurSource::HostImage): its
// first pass then converts and premultiplies each texel as it reads it,
// two texels a sample along the pass (premultipliedLinear), and the second
// keeps the raw sum. A caller whose picture would only be copied into the
// blur's terms first saves that pass.
//
// A blur whose second pass may be a render's last (HostOutput::WhereAsked)
// ends its program with layerOrHostPixel (LastPass.hpp): drawing into the
// layer, that pass then writes the host's pixels where the render target
// allows it.
#pragma once

#include "framework/blur/BlurSigma.hpp"
#include "framework/blur/BlurShaderSource.hpp"
#include "framework/blur/GaussianKernel.hpp"
#include "framework/gl/OpenglShader.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/render/KeptTexture.hpp"
#include "framework/render/LastPass.hpp"
#include "framework/render/OpenglRenderTarget.hpp"

#include <glbinding/gl/types.h>

#include <memory>

namespace Orvyn {

class SeparableGaussianBlur {
public:
    // What the first pass reads: a texture the blur mixes as it is stored
    // (linear filtering), or a host image (host channel order, straight
    // colour) whose texels are converted and premultiplied before they mix.
    enum class BlurSource { Texture, HostImage };

    // Whether the second pass unbinds the caller's vertex array and buffer
    // (the first always does) or leaves them bound for the caller's next draw.
    enum class VerticesAfterwards { LeftBound, Unbound };

    // Whether the second pass can write the host's pixels when it draws
    // into the layer as a render's last pass.
    enum class HostOutput { Never, WhereAsked };

    // Sigma 2 to begin with, its radius and weights by the same rule as any
    // other. No GL call. `between` is the storage of the first pass's
    // result: RGBA32F, or narrower for an image whose other channels
    // nobody reads.
    explicit SeparableGaussianBlur(BlurEnding ending,
                                   VerticesAfterwards afterwards = VerticesAfterwards::LeftBound,
                                   HostOutput hostOutput = HostOutput::Never,
                                   OpenglRenderTarget::TextureStorage between =
                                       OpenglRenderTarget::TextureStorage::Float32);
    ~SeparableGaussianBlur();

    SeparableGaussianBlur(const SeparableGaussianBlur &) = delete;
    SeparableGaussianBlur &operator=(const SeparableGaussianBlur &) = delete;

    // Takes a new sigma (0..kMaxBlurSigma; below 0.5 nothing is blurred);
    // the program is made again only when the rounded sigma changes (or,
    // after a scaled sigma, when the reach does).
    void setSigma(double sigma);
    // Takes a sigma set for texels `scale` times as wide as those blurred
    // (scaledBlurRadius: a preview's coarser map blurs as many layer pixels
    // as the full render's); the program is made again when the scaled
    // blur changes. A scale of 1 is setSigma.
    void setScaledSigma(double sigma, double scale);

    // Blurs `source` into `destination`, both textures of `size` texels;
    // they may be one texture, as only the first pass reads the source.
    // The render target must have a layer on its stack: each pass returns
    // to it, viewport and all. Every texel of the destination is written
    // (nothing is cleared first); a program that cannot be built raises
    // GlRefusal before either pass. An empty size draws nothing.
    // A `destination` of 0 is the framebuffer bound now (the render
    // target's layer, of `size` pixels): the second pass draws into it
    // directly. With a HostImage `source` the first pass reads it with
    // `multiplier16bit` and the second keeps the raw sum. Into the layer, a
    // blur made with HostOutput::WhereAsked writes the host's pixels when
    // `lastPass` asks and the render target allows it (beginLastPass).
    void render(gl::GLuint vertexArray, gl::GLuint vertexBuffer, const Vector2d &size, gl::GLuint source,
                gl::GLuint destination, float multiplier16bit, BlurSource sourceKind = BlurSource::Texture,
                LastPass lastPass = LastPass::Layer);

    BlurEnding ending() const { return ending_; }
    double roundedSigma() const { return sigma_.rounded(); }
    int radius() const { return sigma_.radius(); }
    const Vector2d &viewSize() const { return viewSize_; }
    // True until the next render makes the program for the current sigma.
    bool rebuildPending() const { return rebuild_; }
    // Programs made so far (one per rounded sigma the renders have used,
    // and one more for a first pass that reads a host image at it).
    int programsMade() const { return programsMade_; }
    // The intermediate texture between the passes, 0 before the first render.
    gl::GLuint intermediateTexture() const { return between_.texture.name(); }

private:
    // The program of a pass in `style` at the current sigma.
    std::unique_ptr<OpenglShader> makeProgram(const BlurFragmentStyle &style);
    void drawPass(OpenglShader &program, gl::GLuint vertexArray, gl::GLuint vertexBuffer, gl::GLuint source,
                  float texelX, float texelY, float multiplier16bit, bool unbindVertices, bool hostOutput);

    BlurEnding ending_;
    VerticesAfterwards afterwards_;
    HostOutput hostOutput_;
    OpenglRenderTarget::TextureStorage betweenStorage_;
    std::unique_ptr<OpenglShader> program_; // null until the first render
    // The first pass's program for a host image: null until a render reads
    // one at the current sigma.
    std::unique_ptr<OpenglShader> hostImageProgram_;
    BlurSigma sigma_;
    bool rebuild_ = true;
    Vector2d viewSize_;
    KeptTexture between_; // the first pass's result
    int programsMade_ = 0;
};

} // namespace Orvyn
