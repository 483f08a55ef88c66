#include "platform/ProcessDisplay.hpp"

#include "platform/ExtensionList.hpp"
#include "platform/qxgl.h"

#include <EGL/eglext.h>

namespace Orvyn::platform {
namespace {

ProcessDisplay openDisplay()
{
    ProcessDisplay result;
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return result;
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE)
        return result;

    const char *reported = eglQueryString(display, EGL_EXTENSIONS);
    std::string extensions = reported != nullptr ? reported : "";
    // Contexts with a version are core EGL from 1.5 on, where a driver need
    // not list the extension any more.
    const bool core15 = major > 1 || (major == 1 && minor >= 5);
    if (core15 && !hasExtension(extensions.c_str(), QXGL_CREATE_CONTEXT_EXTENSION))
        extensions += std::string(extensions.empty() ? "" : " ") + QXGL_CREATE_CONTEXT_EXTENSION;

    result.display = display;
    result.surfaceless = hasExtension(extensions.c_str(), "EGL_KHR_surfaceless_context");
    result.extensionsWithoutCreateContext = withoutExtension(extensions, QXGL_CREATE_CONTEXT_EXTENSION);
    result.extensions = std::move(extensions);
    return result;
}

} // namespace

const ProcessDisplay &processDisplay()
{
    // Never destroyed: a plug-in's static destructors may still delete
    // contexts while the process exits.
    static const ProcessDisplay *const display = new ProcessDisplay(openDisplay());
    return *display;
}

} // namespace Orvyn::platform
