// The one EGL display of the process, shared by the host and every plug-in.
#pragma once

#include <EGL/egl.h>

#include <string>

namespace Orvyn::platform {

struct ProcessDisplay {
    EGLDisplay display = EGL_NO_DISPLAY;
    bool surfaceless = false;         // contexts can be current without a surface
    std::string extensions;           // as qxglGetExtensionsString reports them
    std::string extensionsWithoutCreateContext;
};

// Opened and initialised on first use, from whichever thread comes first,
// and never terminated.
const ProcessDisplay &processDisplay();

} // namespace Orvyn::platform
