/*
 * Gives each thread one OpenGL context on a shared surfaceless display and uses it to see what
 * state a command leaves behind. The display is found once per process, and a thread's context is
 * made when first asked for and destroyed at thread exit. HostGLScope prepares the current context
 * before the command, and check compares it afterwards, so both must run on the same thread.
 * OpenGL is bound before the current context is queried or changed, because EGL keeps a separate
 * current context per client API and a plug-in may have bound another.
 */
#include "host/HostGLContext.hpp"

#include "host/HostError.hpp"
#include "platform/ExtensionList.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace Orvyn::Host {

namespace {

EGLDisplay surfacelessDisplay()
{
    // The lambda returns EGL_NO_DISPLAY instead of throwing, so a failure is stored in the static
    // too. Later calls then throw again without another attempt at EGL initialisation.
    static EGLDisplay display = [] {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr)
            return EGL_NO_DISPLAY;
        EGLDisplay found = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0;
        EGLint minor = 0;
        if (found == EGL_NO_DISPLAY || eglInitialize(found, &major, &minor) != EGL_TRUE)
            return EGL_NO_DISPLAY;
        return found;
    }();
    if (display == EGL_NO_DISPLAY)
        throw HostError("no surfaceless EGL display for the host's context");
    return display;
}

// The host context of one thread, destroyed when the thread ends.
struct ThreadContext {
    EGLContext context = EGL_NO_CONTEXT;
    ~ThreadContext()
    {
        if (context == EGL_NO_CONTEXT)
            return;
        // A context exists only if the display was found earlier, so this returns the stored
        // handle and cannot throw out of the destructor.
        EGLDisplay display = surfacelessDisplay();
        eglBindAPI(EGL_OPENGL_API);
        // EGL puts off destroying a context while it is current, so it is released first.
        if (eglGetCurrentContext() == context)
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
    }
};

thread_local ThreadContext threadContext;

EGLContext makeContext(EGLDisplay display)
{
    eglBindAPI(EGL_OPENGL_API);
    EGLConfig config = EGL_NO_CONFIG_KHR;
    // Without this extension a context needs a real config, so one is chosen below.
    if (!platform::hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context")) {
        // The surface type is named because EGL's default asks for window support, which a
        // surfaceless display need not offer.
        const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                     EGL_NONE};
        EGLint count = 0;
        // eglChooseConfig can succeed with no match, hence the test of count.
        if (eglChooseConfig(display, attributes, &config, 1, &count) != EGL_TRUE || count == 0)
            throw HostError("no EGL config for the host's context");
    }
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT)
        throw HostError("cannot create the host's EGL context (error " + std::to_string(eglGetError()) + ")");
    return context;
}

std::atomic<int> markerCounter{0};

} // namespace

void *hostContextForThisThread()
{
    // If makeContext throws, the field stays EGL_NO_CONTEXT and the next call tries again.
    if (threadContext.context == EGL_NO_CONTEXT)
        threadContext.context = makeContext(surfacelessDisplay());
    return threadContext.context;
}

void *currentGLContext()
{
    eglBindAPI(EGL_OPENGL_API);
    EGLContext context = eglGetCurrentContext();
    return context == EGL_NO_CONTEXT ? nullptr : context;
}

int largestImageSide()
{
    EGLDisplay display = surfacelessDisplay();
    eglBindAPI(EGL_OPENGL_API);
    const EGLContext previous = eglGetCurrentContext();
    // With no previous context there is no current display either, yet the restoring
    // eglMakeCurrent still needs a valid one.
    const EGLDisplay previousDisplay = previous != EGL_NO_CONTEXT ? eglGetCurrentDisplay() : display;
    const EGLSurface previousDraw = eglGetCurrentSurface(EGL_DRAW);
    const EGLSurface previousRead = eglGetCurrentSurface(EGL_READ);
    auto context = static_cast<EGLContext>(hostContextForThisThread());
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE)
        throw HostError("cannot make the host's GL context current");
    GLint texture = 0;
    GLint renderbuffer = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    eglMakeCurrent(previousDisplay, previousDraw, previousRead, previous);
    // An image must fit both limits: 16384 for textures and 8192 for renderbuffers gives 8192.
    return std::min(texture, renderbuffer);
}

HostGLScope::HostGLScope(HostContextMode mode) : mode_(mode)
{
    if (mode_ == HostContextMode::Leave)
        return;
    EGLDisplay display = surfacelessDisplay();
    eglBindAPI(EGL_OPENGL_API);
    if (mode_ == HostContextMode::None) {
        if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) != EGL_TRUE)
            throw HostError("cannot release the current GL context");
        return;
    }
    auto context = static_cast<EGLContext>(hostContextForThisThread());
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE)
        throw HostError("cannot make the host's GL context current");
    // A colour no plug-in would choose, new for every command so that a
    // stale value cannot pass for a restored one.
    const int n = ++markerCounter;
    // The first scope has n = 1 and gets red 0.140625 and blue 0.609375; the pair repeats after 35
    // scopes. Each component is a multiple of 1/64 between 0 and 1, so a float holds it exactly
    // and check can compare bytes.
    marker_ = {0.125f + float(n % 7) / 64.0f, 0.375f, 0.625f - float(n % 5) / 64.0f, 0.8125f};
    glClearColor(marker_[0], marker_[1], marker_[2], marker_[3]);
}

HostContextReport HostGLScope::check() const
{
    HostContextReport report;
    report.mode = mode_;
    if (mode_ == HostContextMode::Leave)
        return report;
    eglBindAPI(EGL_OPENGL_API);
    EGLContext current = eglGetCurrentContext();
    if (mode_ == HostContextMode::None) {
        report.noContextCurrent = current == EGL_NO_CONTEXT;
        return report;
    }
    // The second test keeps two EGL_NO_CONTEXT values from counting as a match.
    report.hostContextCurrent = current == threadContext.context && current != EGL_NO_CONTEXT;
    if (report.hostContextCurrent) {
        // Starts outside the marker's range, so a query that writes nothing cannot look like an
        // intact marker.
        GLfloat colour[4] = {-1, -1, -1, -1};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
        report.markerIntact = std::memcmp(colour, marker_.data(), sizeof colour) == 0;
    }
    return report;
}

} // namespace Orvyn::Host
