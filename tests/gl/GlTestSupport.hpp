// What the GL tests share: a fixture that starts the plug-in's contexts and
// renders on the test thread's own context, long-lived render threads, small
// passes that fill the render target's layer, and GL queries.
#pragma once

#include "framework/gl/GlObject.hpp"
#include "framework/gl/QuadObjects.hpp"
#include "tests/contexts/RegistryFixture.hpp"

#include <glbinding/gl/types.h>
#include <glbinding/gl/enum.h>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <ostream>
#include <queue>
#include <thread>
#include <vector>

namespace Orvyn::testing {

// Global set-up before each test, with the test thread's context current as
// in a render; global set-down after it (the root current, the render target
// destroyed, every context deleted).
class GlFixture : public RegistryFixture {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A host render thread that lives through several renders, so that its
// context is the same each time. run() executes a task on it as one render
// (the thread's context current, the previous one restored afterwards) and
// waits for it.
class RenderThread {
public:
    RenderThread();
    ~RenderThread();
    RenderThread(const RenderThread &) = delete;
    RenderThread &operator=(const RenderThread &) = delete;

    void run(const std::function<void()> &task);

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::queue<std::packaged_task<void()>> tasks_;
    bool stopping_ = false;
    std::thread thread_;
};

// Fills the bound framebuffer's viewport with one colour, as an effect pass
// writes premultiplied colour into the layer.
class ColourPass {
public:
    ColourPass();
    void draw(const std::array<float, 4> &rgba);

private:
    QuadObjects quad_;
};

// Draws a texture over the bound framebuffer's viewport, texel for pixel.
class TexturePass {
public:
    TexturePass();
    void draw(gl::GLuint texture);

private:
    QuadObjects quad_;
};

// A 2-D RGBA8 texture holding `texels`, rows in memory order (row 0 first),
// nearest filtering.
gl::GLuint makeTexture(int width, int height, const std::vector<std::uint8_t> &texels);

// A 2-D RGBA32F texture holding `texels` (four floats a texel, row 0
// first), linear filtering, clamped edges: as the framework uploads a host
// image and makes the textures it blurs.
GlTexture makeFloatTexture(int width, int height, const float *texels);
// The four floats of every texel of a texture, row 0 first, into `texels`.
void readFloatTexels(gl::GLuint texture, float *texels);

// RGBA bytes of the read framebuffer's colour buffer, row 0 first.
std::vector<std::uint8_t> readPixels(int width, int height);

gl::GLint integer(gl::GLenum pname);
std::array<gl::GLint, 4> viewport();
// The object attached at `attachment` of the framebuffer bound to `target`.
gl::GLuint attachedObject(gl::GLenum target, gl::GLenum attachment);
gl::GLint renderbufferParameter(gl::GLuint renderbuffer, gl::GLenum pname);

// Names of GL objects of each kind that the current context knows among the
// first `range` names.
struct LiveObjects {
    std::vector<gl::GLuint> textures, buffers, renderbuffers, framebuffers, vertexArrays,
        programs, shaders;
    bool empty() const;
};
LiveObjects liveObjects(gl::GLuint range = 512);
std::ostream &operator<<(std::ostream &out, const LiveObjects &live);

// Errors GL has queued, cleared.
std::vector<gl::GLenum> drainErrors();

// The textures an object keeps from render to render, after a render that
// was to keep those of the one `before` (the same names) or to make them
// anew (other names, the old ones deleted). None may be 0.
void expectKeptOrRemade(const std::vector<gl::GLuint> &now, const std::vector<gl::GLuint> &before, bool kept);
// Kept textures after their owner `owner` has gone: all deleted.
void expectTexturesDeleted(const std::vector<gl::GLuint> &textures, const char *owner);

} // namespace Orvyn::testing
