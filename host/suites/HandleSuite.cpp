// "PF Handle Suite" 2: host memory with 64-bit sizes. Allocation failures
// can be injected per effect; misuse (an unknown handle, an unlock without a
// lock) is reported as a violation of the running command.
#include "host/Application.hpp"
#include "host/CallbackGuard.hpp"
#include "host/CommandFrame.hpp"
#include "host/Effect.hpp"
#include "host/suites/HostSuites.hpp"

#include <string>

namespace Orvyn::Host {

namespace {

// An id of 0 marks a handle operation made while no command frame is current. Allocation, locking
// and unlocking pass this id on; disposal does not.
std::uint64_t currentFrameId()
{
    const CommandFrame *frame = CommandFrame::current();
    return frame != nullptr ? frame->id() : 0;
}

PF_Handle newHandle(A_u_longlong size)
{
    return guardCallback(
        "host_new_handle",
        [&]() -> PF_Handle {
            logHostCall("host_new_handle(" + std::to_string(size) + ")");
            // The suite function returns a handle and has no error code to give, so an injected
            // error is dropped and the plug-in sees only a null handle.
            if (injectedFailure("host_new_handle"))
                return nullptr;
            return Application::instance().handles().allocate(size, currentFrameId());
        },
        PF_Handle{nullptr});
}

void *lockHandle(PF_Handle handle)
{
    return guardCallback(
        "host_lock_handle",
        [&]() -> void * {
            logHostCall("host_lock_handle");
            if (injectedFailure("host_lock_handle"))
                return nullptr;
            void *bytes = Application::instance().handles().lock(handle, currentFrameId());
            // An injected failure has already returned above, so it yields null without being
            // reported as misuse.
            if (bytes == nullptr)
                reportViolation("lock of an unknown handle");
            return bytes;
        },
        static_cast<void *>(nullptr));
}

void unlockHandle(PF_Handle handle)
{
    // There is no return value, so a refused unlock shows up only as a violation.
    guardVoidCallback("host_unlock_handle", [&] {
        logHostCall("host_unlock_handle");
        if (!Application::instance().handles().unlock(handle, currentFrameId()))
            reportViolation("unlock of a handle that is not locked");
    });
}

A_u_longlong handleSize(PF_Handle handle)
{
    return guardCallback(
        "host_get_handle_size",
        [&]() -> A_u_longlong {
            logHostCall("host_get_handle_size");
            // Known handles are sorted out first: the plug-in gets 0 for an unknown one, which by
            // itself looks the same as an empty block.
            if (!Application::instance().handles().contains(handle)) {
                reportViolation("size of an unknown handle");
                return 0;
            }
            return Application::instance().handles().size(handle);
        },
        A_u_longlong{0});
}

} // namespace

// Kept outside the unnamed namespace because the suite table and the utils callbacks share it.
void disposeHandle(PF_Handle handle)
{
    guardVoidCallback("host_dispose_handle", [&] {
        logHostCall("host_dispose_handle");
        // Disposing null is logged but otherwise does nothing, and is no violation.
        if (handle == nullptr)
            return;
        if (!Application::instance().handles().dispose(handle))
            reportViolation("dispose of an unknown handle (disposed twice, or never the host's)");
    });
}

const PF_HandleSuite2 *handleSuite()
{
    // The initialisers are positional and must follow the field order of PF_HandleSuite2. The
    // static table is built on the first call and keeps its address until the program ends.
    static const PF_HandleSuite2 suite{newHandle, lockHandle, unlockHandle, disposeHandle, handleSize};
    return &suite;
}

} // namespace Orvyn::Host
