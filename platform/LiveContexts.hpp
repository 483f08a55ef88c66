// The contexts made through the layer and not yet deleted, and the test
// switches that make context creation fail.
#pragma once

#include <EGL/egl.h>

#include <atomic>

namespace Orvyn::platform {

void noteCreated(EGLContext context);

// Destroys a context made on display and forgets it, as one step, so that
// a new context that EGL gives the same handle is never forgotten instead.
bool destroyAndForget(EGLDisplay display, EGLContext context);

int liveContextCount();
EGLContext anyLiveContext();

struct FailureSwitches {
    std::atomic<bool> failLegacyContexts{false};
    std::atomic<bool> failNextAttribsContext{false};
    std::atomic<bool> hideCreateContextExtension{false};
};

FailureSwitches &failureSwitches();

} // namespace Orvyn::platform
