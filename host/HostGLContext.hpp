// The host's own OpenGL context, so tests can see that a plug-in gives the
// host its GL state back.
//
// Each thread gets its own host context on first use (an EGL context can be
// current on one thread only), made on the process's surfaceless Mesa
// display with the OpenGL API bound on that thread. The host never calls
// eglTerminate: the display is shared with every plug-in in the process.
#pragma once

#include "host/CommandRecord.hpp"

#include <array>

namespace Orvyn::Host {

// Prepares the GL state a command starts with and checks it afterwards.
class HostGLScope {
public:
    // Own: makes the thread's host context current and sets a new marker
    // clear colour in it. None: makes no context current. Leave: nothing.
    // Throws HostError when EGL cannot give the host a context.
    explicit HostGLScope(HostContextMode mode);
    HostGLScope(const HostGLScope &) = delete;
    HostGLScope &operator=(const HostGLScope &) = delete;

    // What came back after the command. The host's context stays current.
    HostContextReport check() const;

private:
    HostContextMode mode_;
    std::array<float, 4> marker_{};
};

// The EGL context the host uses on this thread (EGLContext), made on first use.
void *hostContextForThisThread();
// The EGL context current on this thread with the OpenGL API bound, or null.
void *currentGLContext();

// The largest width or height of an image the GL renders (its largest
// texture and renderbuffer), asked of the host's context; the context that
// was current stays current. Throws HostError when EGL gives no context.
int largestImageSide();

} // namespace Orvyn::Host
