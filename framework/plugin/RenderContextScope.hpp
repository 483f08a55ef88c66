// The GL side of a command: the host's context is saved, this thread's own
// context made current, and when the scope ends, also when the command ends
// early, what was queued is flushed and the host's context put back.
//
// The flush matters because the plug-in's contexts share their objects: a
// program linked, a buffer filled or a texture written here must be complete
// before another thread's context uses it in a later command.
#pragma once

#include "framework/gl/AEOpenGLContext.hpp"
#include "framework/gl/ContextRegistry.hpp"
#include "framework/gl/SavedContextGuard.hpp"

#include <glbinding/gl/functions.h>

namespace Orvyn {

class RenderContextScope {
public:
    RenderContextScope() : context_(ContextRegistry::threadContext()) { context_->makeCurrent(); }
    ~RenderContextScope() { restore(); }

    RenderContextScope(const RenderContextScope &) = delete;
    RenderContextScope &operator=(const RenderContextScope &) = delete;

    // Flushes and restores the host's context now rather than at the end of
    // the scope; only the first call does anything.
    void restore() noexcept
    {
        if (restored_)
            return;
        restored_ = true;
        if (currentPlatformContext() == context_->handle())
            gl::glFlush();
        hostContext_.restore();
    }

private:
    SavedContextGuard hostContext_; // constructed first: captures before ours is made current
    AEOpenGLContext *context_;
    bool restored_ = false;
};

} // namespace Orvyn
