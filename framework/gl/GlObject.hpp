// Owning handles for GL object names: one name each, deleted when the handle
// goes, movable and never copied.
//
// A name is deleted only while a context is current. Without one (global
// set-down after the root could not be made, or a thread ending after its
// context went) the object is left to the context that holds it, which
// frees it when it is deleted; calling GL then would crash or, worse, act on
// the host's context.
//
// Textures, buffers, renderbuffers and programs are shared between the
// plug-in's contexts, so any of them may delete these. Framebuffers and
// vertex arrays belong to the context that made them: keep those through
// PerContext (PerContext.hpp), not in a plain handle that outlives a render.
#pragma once

#include "framework/gl/AEOpenGLContext.hpp"

#include <glbinding/gl/functions.h>
#include <glbinding/gl/types.h>

#include <utility>

namespace Orvyn {

template <class Kind>
class GlObject {
public:
    GlObject() = default;

    // Takes over a name made elsewhere.
    explicit GlObject(gl::GLuint name) noexcept : name_(name) {}

    // A new name of this kind in the current context.
    static GlObject create()
    {
        gl::GLuint name = 0;
        Kind::generate(1, &name);
        return GlObject(name);
    }

    GlObject(GlObject &&other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlObject &operator=(GlObject &&other) noexcept
    {
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    GlObject(const GlObject &) = delete;
    GlObject &operator=(const GlObject &) = delete;

    ~GlObject() { reset(); }

    gl::GLuint name() const noexcept { return name_; }
    explicit operator bool() const noexcept { return name_ != 0; }

    // Deletes the object now (see above for when GL is not called).
    void reset() noexcept
    {
        if (name_ != 0 && currentPlatformContext() != nullptr)
            Kind::destroy(1, &name_);
        name_ = 0;
    }

    // Gives up ownership without deleting.
    [[nodiscard]] gl::GLuint release() noexcept { return std::exchange(name_, 0); }

private:
    gl::GLuint name_ = 0;
};

struct GlTextureKind {
    static void generate(gl::GLsizei n, gl::GLuint *names) { gl::glGenTextures(n, names); }
    static void destroy(gl::GLsizei n, const gl::GLuint *names) { gl::glDeleteTextures(n, names); }
};
struct GlBufferKind {
    static void generate(gl::GLsizei n, gl::GLuint *names) { gl::glGenBuffers(n, names); }
    static void destroy(gl::GLsizei n, const gl::GLuint *names) { gl::glDeleteBuffers(n, names); }
};
struct GlRenderbufferKind {
    static void generate(gl::GLsizei n, gl::GLuint *names) { gl::glGenRenderbuffers(n, names); }
    static void destroy(gl::GLsizei n, const gl::GLuint *names) { gl::glDeleteRenderbuffers(n, names); }
};
struct GlFramebufferKind {
    static void generate(gl::GLsizei n, gl::GLuint *names) { gl::glGenFramebuffers(n, names); }
    static void destroy(gl::GLsizei n, const gl::GLuint *names) { gl::glDeleteFramebuffers(n, names); }
};
struct GlVertexArrayKind {
    static void generate(gl::GLsizei n, gl::GLuint *names) { gl::glGenVertexArrays(n, names); }
    static void destroy(gl::GLsizei n, const gl::GLuint *names) { gl::glDeleteVertexArrays(n, names); }
};

using GlTexture = GlObject<GlTextureKind>;
using GlBuffer = GlObject<GlBufferKind>;
using GlRenderbuffer = GlObject<GlRenderbufferKind>;
// Per-context kinds: see PerContext.hpp.
using GlFramebuffer = GlObject<GlFramebufferKind>;
using GlVertexArray = GlObject<GlVertexArrayKind>;

} // namespace Orvyn
