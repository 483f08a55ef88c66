// A context the way a host makes its own, with plain EGL on the process's
// display, so that tests can have a "host" context current around calls
// into the code under test.
#pragma once

#include <EGL/egl.h>

namespace Orvyn::testing {

class HostEGLContext {
public:
    enum class Kind {
        OpenGLOnPbuffer,     // an OpenGL context drawing to a 16 x 16 pbuffer
        OpenGLSurfaceless,   // an OpenGL context with no surface
        OpenGLESOnPbuffer,   // an OpenGL ES context, the ES API left bound
    };

    explicit HostEGLContext(Kind kind);
    ~HostEGLContext();

    HostEGLContext(const HostEGLContext &) = delete;
    HostEGLContext &operator=(const HostEGLContext &) = delete;

    // Binds its API and makes it current on the calling thread.
    void makeCurrent() const;
    // Releases it from the calling thread.
    void release() const;

    // True when exactly this context, display and surface are current, with
    // its API bound.
    bool isCurrent() const;

    EGLDisplay display() const { return display_; }
    EGLSurface surface() const { return surface_; }
    EGLContext context() const { return context_; }
    EGLenum api() const { return api_; }

private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLSurface surface_ = EGL_NO_SURFACE;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLenum api_ = EGL_OPENGL_API;
};

} // namespace Orvyn::testing
