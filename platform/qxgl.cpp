// The layer's calls, each a thin mapping onto EGL on the process display.
#include "platform/qxgl.h"

#include "platform/LiveContexts.hpp"
#include "platform/ProcessDisplay.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>

using Orvyn::platform::failureSwitches;
using Orvyn::platform::processDisplay;

static_assert(QXGL_OPENGL_API == EGL_OPENGL_API);
static_assert(QXGL_OPENGL_ES_API == EGL_OPENGL_ES_API);

namespace {

// The device context of one of our hidden windows: the process display
// with a pixel format chosen.
bool isHiddenWindowDC(const QXGLDeviceContext *dc)
{
    return dc != nullptr && dc->display != EGL_NO_DISPLAY &&
           dc->display == processDisplay().display && dc->pixelFormat != nullptr;
}

// Releases the calling thread's context for the bound API. Releasing needs
// a display; with nothing current there is nothing to release.
bool releaseCurrent(EGLDisplay display)
{
    if (display == EGL_NO_DISPLAY)
        display = eglGetCurrentDisplay();
    if (display == EGL_NO_DISPLAY)
        return true;
    return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE;
}

QXGLContext createContext(const QXGLDeviceContext *dc, QXGLContext share, const EGLint *attributes)
{
    if (!isHiddenWindowDC(dc) || eglBindAPI(EGL_OPENGL_API) != EGL_TRUE)
        return nullptr;
    EGLContext context = eglCreateContext(dc->display, static_cast<EGLConfig>(dc->pixelFormat),
                                          share != nullptr ? share : EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
        return nullptr;
    Orvyn::platform::noteCreated(context);
    return context;
}

} // namespace

extern "C" {

int qxglCreateHiddenWindow(QXGLDeviceContext *dc)
{
    if (dc == nullptr)
        return 0;
    *dc = QXGLDeviceContext{};
    const auto &process = processDisplay();
    // Without surfaceless contexts a window with no surface could never
    // have a context made current on it.
    if (process.display == EGL_NO_DISPLAY || !process.surfaceless)
        return 0;
    dc->display = process.display;
    dc->drawSurface = EGL_NO_SURFACE;
    dc->readSurface = EGL_NO_SURFACE;
    return 1;
}

void qxglDestroyHiddenWindow(QXGLDeviceContext *dc)
{
    // The window owns no surface, so there is nothing to give back to EGL.
    if (dc != nullptr)
        *dc = QXGLDeviceContext{};
}

int qxglSetPixelFormat(QXGLDeviceContext *dc)
{
    if (dc == nullptr || dc->display == EGL_NO_DISPLAY)
        return 0;
    const EGLint attributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
        EGL_RED_SIZE,     8,               EGL_GREEN_SIZE,      8,
        EGL_BLUE_SIZE,    8,               EGL_ALPHA_SIZE,      8,
        EGL_DEPTH_SIZE,   8,               EGL_NONE,
    };
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (eglChooseConfig(dc->display, attributes, &config, 1, &count) != EGL_TRUE || count < 1)
        return 0;
    dc->pixelFormat = config;
    return 1;
}

QXGLContext qxglCreateContext(const QXGLDeviceContext *dc)
{
    if (failureSwitches().failLegacyContexts.load())
        return nullptr;
    const EGLint attributes[] = {EGL_NONE};
    return createContext(dc, nullptr, attributes);
}

const char *qxglGetExtensionsString(const QXGLDeviceContext *dc)
{
    const auto &process = processDisplay();
    if (dc == nullptr || dc->display == EGL_NO_DISPLAY || dc->display != process.display)
        return "";
    return failureSwitches().hideCreateContextExtension.load()
               ? process.extensionsWithoutCreateContext.c_str()
               : process.extensions.c_str();
}

QXGLContext qxglCreateContextAttribs(const QXGLDeviceContext *dc, QXGLContext share, int major,
                                     int minor)
{
    if (failureSwitches().failNextAttribsContext.exchange(false))
        return nullptr;
    if (major < 1 || minor < 0)
        return nullptr;
    // Without a profile attribute EGL makes a core profile context from 3.2
    // on, as WGL does.
    const EGLint attributes[] = {
        EGL_CONTEXT_MAJOR_VERSION, major, EGL_CONTEXT_MINOR_VERSION, minor, EGL_NONE,
    };
    return createContext(dc, share, attributes);
}

int qxglMakeCurrentForAPI(const QXGLDeviceContext *dc, QXGLContext context, unsigned api)
{
    if (eglBindAPI(api) != EGL_TRUE)
        return 0;
    if (context == nullptr)
        return releaseCurrent(dc != nullptr ? dc->display : EGL_NO_DISPLAY) ? 1 : 0;
    if (dc == nullptr || dc->display == EGL_NO_DISPLAY)
        return 0;
    return eglMakeCurrent(dc->display, dc->drawSurface, dc->readSurface, context) == EGL_TRUE ? 1
                                                                                             : 0;
}

int qxglMakeCurrent(const QXGLDeviceContext *dc, QXGLContext context)
{
    return qxglMakeCurrentForAPI(dc, context, QXGL_OPENGL_API);
}

unsigned qxglQueryAPI(void)
{
    return static_cast<unsigned>(eglQueryAPI());
}

int qxglBindAPI(unsigned api)
{
    return eglBindAPI(api) == EGL_TRUE ? 1 : 0;
}

QXGLContext qxglGetCurrentContext(void)
{
    EGLContext context = eglGetCurrentContext();
    return context != EGL_NO_CONTEXT ? context : nullptr;
}

void qxglGetCurrentDC(QXGLDeviceContext *dc)
{
    if (dc == nullptr)
        return;
    *dc = QXGLDeviceContext{};
    dc->display = eglGetCurrentDisplay();
    dc->drawSurface = eglGetCurrentSurface(EGL_DRAW);
    dc->readSurface = eglGetCurrentSurface(EGL_READ);
}

int qxglDeleteContext(QXGLContext context)
{
    const auto &process = processDisplay();
    if (context == nullptr || process.display == EGL_NO_DISPLAY)
        return 0;
    // EGL would keep a deleted context current until it is released; the
    // system's interface releases it at once, and so does this one.
    const EGLenum boundApi = eglQueryAPI();
    eglBindAPI(EGL_OPENGL_API);
    if (eglGetCurrentContext() == context)
        releaseCurrent(EGL_NO_DISPLAY);
    eglBindAPI(boundApi);
    return Orvyn::platform::destroyAndForget(process.display, context) ? 1 : 0;
}

} // extern "C"
