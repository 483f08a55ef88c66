/*
 * Tracks the EGL contexts that are alive in one mutex-guarded set and holds the atomic switches
 * through which tests make context creation fail. The layer's create and delete calls update the
 * set, while the C functions at the end set the switches and read the set.
 */
#include "platform/LiveContexts.hpp"

#include "platform/qxgl_testing.h"

#include <mutex>
#include <unordered_set>

namespace Orvyn::platform {
namespace {

struct LiveSet {
    std::mutex mutex;
    std::unordered_set<EGLContext> contexts;
};

LiveSet &liveSet()
{
    // Never destroyed, like the display: contexts may be deleted while the
    // process exits.
    static LiveSet *const set = new LiveSet;
    return *set;
}

} // namespace

void noteCreated(EGLContext context)
{
    LiveSet &set = liveSet();
    std::lock_guard lock(set.mutex);
    set.contexts.insert(context);
}

bool destroyAndForget(EGLDisplay display, EGLContext context)
{
    LiveSet &set = liveSet();
    // Held across both steps: noteCreated waits here, so a reused handle is inserted only after
    // the old entry is erased.
    std::lock_guard lock(set.mutex);
    // A failed destroy keeps the entry, so the context still counts as live.
    if (eglDestroyContext(display, context) != EGL_TRUE)
        return false;
    set.contexts.erase(context);
    return true;
}

int liveContextCount()
{
    LiveSet &set = liveSet();
    std::lock_guard lock(set.mutex);
    return static_cast<int>(set.contexts.size());
}

EGLContext anyLiveContext()
{
    LiveSet &set = liveSet();
    std::lock_guard lock(set.mutex);
    return set.contexts.empty() ? EGL_NO_CONTEXT : *set.contexts.begin();
}

FailureSwitches &failureSwitches()
{
    static FailureSwitches switches; // trivially destructible atomics
    return switches;
}

} // namespace Orvyn::platform

using Orvyn::platform::failureSwitches;

extern "C" {

void qxglTestingFailLegacyContexts(int on)
{
    failureSwitches().failLegacyContexts.store(on != 0);
}

void qxglTestingFailNextAttribsContext(void)
{
    // One-shot: the next qxglCreateContextAttribs call swaps it back to false, even if its version
    // arguments are invalid.
    failureSwitches().failNextAttribsContext.store(true);
}

void qxglTestingHideCreateContextExtension(int on)
{
    // Changes only the reported extension string; qxglCreateContextAttribs does not consult it.
    failureSwitches().hideCreateContextExtension.store(on != 0);
}

void qxglTestingReset(void)
{
    // Clears the switches only; tracked contexts stay in the set.
    failureSwitches().failLegacyContexts.store(false);
    failureSwitches().failNextAttribsContext.store(false);
    failureSwitches().hideCreateContextExtension.store(false);
}

int qxglTestingLiveContexts(void)
{
    return Orvyn::platform::liveContextCount();
}

QXGLContext qxglTestingAnyLiveContext(void)
{
    return Orvyn::platform::anyLiveContext();
}

} // extern "C"
