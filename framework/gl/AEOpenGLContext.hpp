// One OpenGL context of the plug-in on a hidden window of its own.
#pragma once

#include "platform/qxgl.h"

namespace Orvyn {

class AEOpenGLContext {
public:
    // With no share context this is a root: a legacy context, which also
    // proves that contexts with a version can be made. With one, an OpenGL
    // 3.3 core context that shares its objects with it. The new context is
    // left current. Raises AESDK_OpenGL_Fault, with nothing left behind,
    // when any part of it cannot be made.
    explicit AEOpenGLContext(const AEOpenGLContext *shareContext);
    virtual ~AEOpenGLContext();

    AEOpenGLContext(const AEOpenGLContext &) = delete;
    AEOpenGLContext &operator=(const AEOpenGLContext &) = delete;

    // Current on the calling thread, for the platform and for glbinding.
    void makeCurrent() const;

    QXGLContext handle() const { return context_; }

private:
    void createHiddenWindow();
    void createGLContext(const AEOpenGLContext *shareContext);
    void printContextInfo() const;
    void release() noexcept;

    QXGLDeviceContext deviceContext_{}; // of the hidden window
    QXGLContext context_ = nullptr;
    bool hasWindow_ = false;
};

// The platform context current on the calling thread, whoever made it; null
// when none is. Per-context GL objects (framebuffers, vertex arrays) are
// keyed by it. A handle can be given again to a later context once its
// context is deleted, so such caches are emptied before contexts go.
inline QXGLContext currentPlatformContext()
{
    return qxglGetCurrentContext();
}

} // namespace Orvyn
