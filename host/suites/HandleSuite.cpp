// "PF Handle Suite" 2: host memory with 64-bit sizes. Allocation failures
// can be injected per effect; misuse (an unknown handle, an unlock without a
// lock) is reported as a violation of the running command.
#include "host/Application.hpp"
#include "host/CommandFrame.hpp"
#include "host/Effect.hpp"
#include "host/suites/HostSuites.hpp"

#include <string>

namespace Orvyn::Host {

namespace {

PF_Handle newHandle(A_u_longlong size)
{
    logHostCall("host_new_handle(" + std::to_string(size) + ")");
    CommandFrame *frame = CommandFrame::current();
    if (frame != nullptr && frame->effect() != nullptr &&
        frame->effect()->injection().nextHandleAllocationFails())
        return nullptr;
    return Application::instance().handles().allocate(size, frame != nullptr ? frame->id() : 0);
}

void *lockHandle(PF_Handle handle)
{
    logHostCall("host_lock_handle");
    void *bytes = Application::instance().handles().lock(handle);
    if (bytes == nullptr)
        reportViolation("lock of an unknown handle");
    return bytes;
}

void unlockHandle(PF_Handle handle)
{
    logHostCall("host_unlock_handle");
    if (!Application::instance().handles().unlock(handle))
        reportViolation("unlock of a handle that is not locked");
}

A_u_longlong handleSize(PF_Handle handle)
{
    logHostCall("host_get_handle_size");
    if (!Application::instance().handles().contains(handle)) {
        reportViolation("size of an unknown handle");
        return 0;
    }
    return Application::instance().handles().size(handle);
}

} // namespace

void disposeHandle(PF_Handle handle)
{
    logHostCall("host_dispose_handle");
    if (handle == nullptr)
        return;
    if (!Application::instance().handles().dispose(handle))
        reportViolation("dispose of an unknown handle (disposed twice, or never the host's)");
}

const PF_HandleSuite2 *handleSuite()
{
    static const PF_HandleSuite2 suite{newHandle, lockHandle, unlockHandle, disposeHandle, handleSize};
    return &suite;
}

} // namespace Orvyn::Host
