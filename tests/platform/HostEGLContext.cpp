/*
 * Builds an EGL context of the asked kind on the surfaceless display, without making it current.
 * The constructor gets the display, picks a config, makes the pbuffer if the kind has one, then
 * the context, and throws std::runtime_error when one of these fails. EGL keeps the bound API and
 * the current context per thread, so makeCurrent and release bind the stored API first. The
 * destructor gives back context and surface but leaves the display initialised.
 */
#include "tests/platform/HostEGLContext.hpp"

#include <EGL/eglext.h>

#include <stdexcept>

namespace Orvyn::testing {
namespace {

EGLDisplay processDisplay()
{
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        throw std::runtime_error("no eglGetPlatformDisplayEXT");
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // Initialising an initialised display is harmless; it is never
    // terminated, since the code under test shares it.
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE)
        throw std::runtime_error("no surfaceless EGL display");
    return display;
}

} // namespace

HostEGLContext::HostEGLContext(Kind kind)
    : display_(processDisplay())
{
    const bool es = kind == Kind::OpenGLESOnPbuffer;
    const bool pbuffer = kind != Kind::OpenGLSurfaceless;
    api_ = es ? EGL_OPENGL_ES_API : EGL_OPENGL_API;

    // The surface type is named even for the surfaceless kind, because EGL otherwise looks for
    // configs that support windows.
    const EGLint configAttributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE, es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_NONE,
    };
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (eglChooseConfig(display_, configAttributes, &config, 1, &count) != EGL_TRUE || count < 1)
        throw std::runtime_error("no EGL config for the host context");

    if (pbuffer) {
        const EGLint surfaceAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        surface_ = eglCreatePbufferSurface(display_, config, surfaceAttributes);
        if (surface_ == EGL_NO_SURFACE)
            throw std::runtime_error("no pbuffer for the host context");
    }

    // eglCreateContext makes a context for the API bound on this thread, so the binding has to
    // come first.
    eglBindAPI(api_);
    const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    const EGLint glAttributes[] = {EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, es ? esAttributes : glAttributes);
    if (context_ == EGL_NO_CONTEXT) {
        // The destructor does not run when the constructor throws, so the pbuffer is destroyed
        // here.
        if (surface_ != EGL_NO_SURFACE)
            eglDestroySurface(display_, surface_);
        throw std::runtime_error("no host context");
    }
}

HostEGLContext::~HostEGLContext()
{
    // EGL puts off destroying a context that is still current, so it is released first.
    if (eglGetCurrentContext() == context_)
        release();
    eglDestroyContext(display_, context_);
    if (surface_ != EGL_NO_SURFACE)
        eglDestroySurface(display_, surface_);
}

void HostEGLContext::makeCurrent() const
{
    eglBindAPI(api_);
    // For the surfaceless kind surface_ is EGL_NO_SURFACE, which EGL accepts together with a
    // context only if surfaceless contexts are supported.
    if (eglMakeCurrent(display_, surface_, surface_, context_) != EGL_TRUE)
        throw std::runtime_error("cannot make the host context current");
}

void HostEGLContext::release() const
{
    eglBindAPI(api_);
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

bool HostEGLContext::isCurrent() const
{
    return eglQueryAPI() == api_ && eglGetCurrentContext() == context_ &&
           eglGetCurrentDisplay() == display_ && eglGetCurrentSurface(EGL_DRAW) == surface_ &&
           eglGetCurrentSurface(EGL_READ) == surface_;
}

} // namespace Orvyn::testing
