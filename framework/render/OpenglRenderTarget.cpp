#include "framework/render/OpenglRenderTarget.hpp"

#include "framework/gl/GlRefusal.hpp"
#include "framework/gl/OpenglShader.hpp"
#include "framework/render/OpenglOutputQuad.hpp"

#include <glbinding/gl/bitfield.h>
#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace gl;

namespace Orvyn {
namespace {

// More samples than this buy nothing visible at the edges effects draw.
constexpr GLint kWantedSamples = 8;

GlRenderbuffer makeRenderbuffer(GLsizei samples, GLenum format, int width, int height)
{
    GlRenderbuffer renderbuffer = GlRenderbuffer::create();
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer.name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return renderbuffer;
}

// A 2-D texture with linear filtering and clamped edges; `pixels` (RGBA,
// 8 bits per channel) may be null when every texel is written before it is
// read. The binding of the active unit is left as it was.
GlTexture makeTexture(GLenum internalFormat, int width, int height, const void *pixels)
{
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GlTexture texture = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, texture.name());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(GL_CLAMP_TO_EDGE));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(GL_CLAMP_TO_EDGE));
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return texture;
}

GLint integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// The largest sample count the GL gives `format` in a renderbuffer, at most
// `wanted`. A driver refuses a count above its maximum outright instead of
// lowering it, and deep formats may allow fewer samples than 8-bit ones.
GLsizei samplesFor(GLenum format, GLint wanted)
{
    GLint allowed = std::min(wanted, integer(GL_MAX_SAMPLES));
    // Per-format limits can be asked for from GL 4.2 on.
    const GLint version = integer(GL_MAJOR_VERSION) * 10 + integer(GL_MINOR_VERSION);
    if (version >= 42) {
        GLint formatMaximum = 0;
        glGetInternalformativ(GL_RENDERBUFFER, format, GL_SAMPLES, 1, &formatMaximum);
        allowed = std::min(allowed, formatMaximum);
    }
    return std::max(allowed, 0);
}

// The largest side the target's storage may have: its renderbuffers, its
// resolve texture and the viewport that covers them.
GLint largestSide()
{
    GLint viewport[2] = {};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return std::min({integer(GL_MAX_RENDERBUFFER_SIZE), integer(GL_MAX_TEXTURE_SIZE), viewport[0], viewport[1]});
}

// A texture side from an effect's size: a negative or absurd request must
// not become a huge allocation here; GL refuses anything above its limit.
int textureExtent(double requested)
{
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    if (!(requested > 0.0))
        return 0;
    return static_cast<int>(std::min(requested, static_cast<double>(limit)));
}

GLenum internalFormatOf(OpenglRenderTarget::TextureStorage storage)
{
    switch (storage) {
    case OpenglRenderTarget::TextureStorage::Unorm8:
        return GL_RGBA8;
    case OpenglRenderTarget::TextureStorage::Float32Rg:
        return GL_RG32F;
    case OpenglRenderTarget::TextureStorage::Float32R:
        return GL_R32F;
    case OpenglRenderTarget::TextureStorage::Float32:
        break;
    }
    return GL_RGBA32F;
}

} // namespace

OpenglRenderTarget &OpenglRenderTarget::instance()
{
    static OpenglRenderTarget target;
    return target;
}

OpenglRenderTarget::OpenglRenderTarget() = default;

OpenglRenderTarget::~OpenglRenderTarget()
{
    abandon();
}

void OpenglRenderTarget::abandon() noexcept
{
    // Only reached at process exit when global set-down never came. The
    // contexts go with the process; whatever context is current now may not
    // be ours, so no name is deleted through it.
    (void)baseColour_.release();
    for (std::vector<Layer> *layers : {&layers_, &spareLayers_}) {
        for (Layer &layer : *layers) {
            abandonGlNames(layer.texture);
            abandonGlNames(layer.colour);
            abandonGlNames(layer.depth);
            abandonGlNames(layer.stencil);
        }
        layers->clear();
    }
    abandonGlNames(resolved_);
    // Deliberately not freed: its destructor would delete its program and
    // buffer in that context.
    (void)outputQuad_.release();
}

void OpenglRenderTarget::resize(int width, int height, bool multisample, GLenum colourFormat)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_ && multisample == multisample_ && colourFormat == colourFormat_)
        return;
    if (const GLint limit = largestSide(); width > limit || height > limit)
        throw GlRefusal::tooLarge("an image", width, height, limit);

    release();
    width_ = width;
    height_ = height;
    multisample_ = multisample;
    colourFormat_ = colourFormat;

    baseColour_ = GlRenderbuffer::create();
    glBindRenderbuffer(GL_RENDERBUFFER, baseColour_.name());
    glRenderbufferStorage(GL_RENDERBUFFER, colourFormat_, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    // This context's framebuffers now; other contexts remake theirs on
    // their next render.
    framebuffers();
}

OpenglRenderTarget::ContextFramebuffers OpenglRenderTarget::makeFramebuffers() const
{
    ContextFramebuffers made;
    made.multisample = GlFramebuffer::create();
    made.base = GlFramebuffer::create();
    made.resolve = GlFramebuffer::create();
    made.toTexture = GlFramebuffer::create();
    {
        // A name becomes a framebuffer when it is first bound: the one for
        // passes into textures is made one here, with the others, rather
        // than in the middle of an effect's first pass.
        const GLint previous = integer(GL_DRAW_FRAMEBUFFER_BINDING);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, made.toTexture.name());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
    }
    made.generation = generation_;
    made.samples = samplesFor(colourFormat_, kWantedSamples);
    return made;
}

OpenglRenderTarget::ContextFramebuffers &OpenglRenderTarget::framebuffers()
{
    ContextFramebuffers &current = framebuffers_.get([this] { return makeFramebuffers(); });
    if (current.generation != generation_)
        current = makeFramebuffers(); // the stale ones are this context's: deleted here
    return current;
}

void OpenglRenderTarget::attachLayer(const Layer &layer)
{
    // Depth and stencil are set too, to the layer's own or none, so a layer
    // never renders against the buffers of one below it.
    if (layer.multisampled)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, layer.colour.name());
    else
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer.texture.name(), 0);
    if (layer.packedDepthStencil) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  layer.depth.name());
        return;
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              layer.depth.name());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              layer.stencil.name());
}

void OpenglRenderTarget::bind(bool depth, bool stencil, OldContents contents)
{
    hostOutputWritten_ = false;
    glDisable(GL_BLEND);
    glEnable(GL_MULTISAMPLE);
    pushLayer(depth, stencil, multisample_, contents);
    glViewport(0, 0, width_, height_);
}

void OpenglRenderTarget::pushLayer(bool depth, bool stencil)
{
    pushLayer(depth, stencil, multisample_);
}

OpenglRenderTarget::Layer OpenglRenderTarget::makeLayer(bool depth, bool stencil, GLsizei samples) const
{
    Layer layer;
    layer.multisampled = samples > 0;
    if (layer.multisampled)
        layer.colour = makeRenderbuffer(samples, colourFormat_, width_, height_);
    else
        layer.texture = makeTexture(colourFormat_, width_, height_, nullptr);
    if (depth && stencil) {
        layer.depth = makeRenderbuffer(samples, GL_DEPTH24_STENCIL8, width_, height_);
        layer.packedDepthStencil = true;
    } else if (depth) {
        layer.depth = makeRenderbuffer(samples, GL_DEPTH_COMPONENT24, width_, height_);
    } else if (stencil) {
        layer.stencil = makeRenderbuffer(samples, GL_STENCIL_INDEX8, width_, height_);
    }
    return layer;
}

void OpenglRenderTarget::pushLayer(bool depth, bool stencil, bool multisampled, OldContents contents)
{
    ContextFramebuffers &current = framebuffers();
    const auto spare = std::find_if(spareLayers_.begin(), spareLayers_.end(),
                                    [&](const Layer &layer) { return layer.fits(depth, stencil, multisampled); });
    if (spare != spareLayers_.end()) {
        layers_.push_back(std::move(*spare));
        spareLayers_.erase(spare);
    } else {
        layers_.push_back(makeLayer(depth, stencil, multisampled ? current.samples : 0));
    }

    glBindFramebuffer(GL_FRAMEBUFFER, current.multisample.name());
    attachLayer(layers_.back());
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    // Already on the stack: the caller's scope takes it away again when
    // the check raises.
    requireComplete("the layer's framebuffer");

    // A full-frame layer costs a pass of its own to clear; one the passes
    // overwrite (blending off) is left as it is.
    ClearBufferMask mask = ClearBufferMask::GL_NONE_BIT;
    if (contents == OldContents::Cleared || glIsEnabled(GL_BLEND) == GL_TRUE) {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth)
        mask |= GL_DEPTH_BUFFER_BIT;
    if (stencil)
        mask |= GL_STENCIL_BUFFER_BIT;
    if (mask != ClearBufferMask::GL_NONE_BIT)
        glClear(mask);
}

GLuint OpenglRenderTarget::resolveTop()
{
    const Layer &top = layers_.back();
    if (!top.multisampled)
        return top.texture.name();
    ContextFramebuffers &current = framebuffers();
    // The blit writes every texel, so the texture needs no contents first.
    if (!resolved_)
        resolved_ = makeTexture(colourFormat_, width_, height_, nullptr);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, current.multisample.name());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, current.resolve.name());
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolved_.name(), 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // popToTexture may hand the texture to a caller who deletes it: no
    // framebuffer should keep its storage alive after that.
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    return resolved_.name();
}

void OpenglRenderTarget::popLayer()
{
    if (layers_.back().texture || layers_.back().colour)
        spareLayers_.push_back(std::move(layers_.back()));
    layers_.pop_back();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffers().multisample.name());
    if (!layers_.empty()) {
        attachLayer(layers_.back());
    } else {
        // The popped layer may have been handed over and be deleted soon.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    }
}

GlTexture OpenglRenderTarget::popToTexture()
{
    if (layers_.empty())
        return {};
    Layer &top = layers_.back();
    GlTexture texture;
    if (top.multisampled) {
        resolveTop();
        // The caller keeps the image: the kept resolve texture is theirs.
        texture = std::move(resolved_);
    } else {
        // A single-sample layer is its image already: it is handed over
        // rather than copied, and the layer goes (no spare without colour).
        texture = std::move(top.texture);
    }
    popLayer();
    return texture;
}

OpenglOutputQuad &OpenglRenderTarget::outputQuad()
{
    if (!outputQuad_)
        outputQuad_ = std::make_unique<OpenglOutputQuad>();
    return *outputQuad_;
}

bool OpenglRenderTarget::beginHostOutputPass()
{
    if (layers_.empty() || layers_.back().multisampled || colourFormat_ != GL_RGBA8)
        return false;
    bindBaseColour();
    glDisable(GL_BLEND);
    glViewport(0, 0, width_, height_);
    hostOutputWritten_ = true;
    return true;
}

void OpenglRenderTarget::bindBaseColour()
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffers().base.name());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, baseColour_.name());
}

void OpenglRenderTarget::composite(float multiplier16bit)
{
    if (layers_.empty())
        return;
    if (hostOutputWritten_) {
        hostOutputWritten_ = false;
        bindBaseColour();
    } else {
        const GLuint image = resolveTop();
        bindBaseColour();
        glDisable(GL_BLEND);
        glDisable(GL_MULTISAMPLE);
        // The quad covers every pixel of the base buffer with blending off,
        // so nothing needs clearing first.
        glViewport(0, 0, width_, height_);
        outputQuad().draw(image, multiplier16bit, colourFormat_ != GL_RGBA32F);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // Popped without touching the framebuffer binding: the base framebuffer
    // stays bound for the read-back.
    spareLayers_.push_back(std::move(layers_.back()));
    layers_.pop_back();
    if (!layers_.empty()) {
        ContextFramebuffers &current = framebuffers();
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, current.multisample.name());
        attachLayer(layers_.back());
        glBindFramebuffer(GL_FRAMEBUFFER, current.base.name());
    }
}

void OpenglRenderTarget::beginRenderToTexture(GLuint texture, const Vector2d &size, int level,
                                              OldContents contents)
{
    ContextFramebuffers &current = framebuffers();
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, current.toTexture.name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    requireComplete("a texture's framebuffer");
    // With blending on, what the pass draws mixes with what was there: a
    // pass can only overwrite with it off.
    if (contents == OldContents::Cleared || glIsEnabled(GL_BLEND) == GL_TRUE) {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glViewport(0, 0, static_cast<int>(size.x), static_cast<int>(size.y));
}

OpenglRenderTarget::OldContents OpenglRenderTarget::contentsBefore(OpenglShader &program)
{
    program.use();
    return OldContents::Overwritten;
}

void OpenglRenderTarget::endRenderToTexture()
{
    if (ContextFramebuffers *current = framebuffers_.find();
        current != nullptr && current->toTexture) {
        // The framebuffer stays for the next pass; the texture is detached,
        // so that its owner may delete it without a framebuffer holding on.
        glBindFramebuffer(GL_FRAMEBUFFER, current->toTexture.name());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (layers_.empty())
        return;
    ContextFramebuffers &current = framebuffers();
    glBindFramebuffer(GL_FRAMEBUFFER, current.multisample.name());
    attachLayer(layers_.back());
    const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &drawBuffer);
    glViewport(0, 0, width_, height_);
}

GlTexture OpenglRenderTarget::createEmptyTexture(const Vector2d &size, TextureStorage storage)
{
    const int width = textureExtent(size.x);
    const int height = textureExtent(size.y);
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(width) * height * 4, 0);
    GlTexture texture = makeTexture(internalFormatOf(storage), width, height, zeros.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

GLuint OpenglRenderTarget::keepTexture(KeptTexture &kept, const Vector2d &size, TextureStorage storage)
{
    const int width = textureExtent(size.x);
    const int height = textureExtent(size.y);
    const GLenum format = internalFormatOf(storage);
    if (!kept.holds(width, height, format)) {
        // The old storage, if any, goes as the new one takes its place.
        kept.texture = makeTexture(format, width, height, nullptr);
        kept.width = width;
        kept.height = height;
        kept.internalFormat = format;
    }
    return kept.texture.name();
}

void OpenglRenderTarget::release()
{
    // Every layer goes with its depth and stencil buffers.
    layers_.clear();
    spareLayers_.clear();
    resolved_.reset();
    baseColour_.reset();
    framebuffers_.eraseCurrent();
    // Other contexts' framebuffers cannot be deleted from here: they are
    // stale now and remade there before their next use.
    ++generation_;
    // The next resize makes everything again, whatever its size.
    width_ = 0;
    height_ = 0;
}

void OpenglRenderTarget::destroy()
{
    release();
    framebuffers_.clear();
    outputQuad_.reset();
}

void OpenglRenderTarget::requireComplete(const char *what) const
{
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE)
        return;
    throw GlRefusal(PF_Err_BAD_CALLBACK_PARAM,
                    std::string(what) + " is incomplete (status " + std::to_string(static_cast<unsigned>(status)) + ")");
}

std::size_t OpenglRenderTarget::layerCount() const
{
    return layers_.size();
}

} // namespace Orvyn
