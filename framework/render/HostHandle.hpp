// One block of host memory from "PF Handle Suite" 2, locked for as long as
// the holder lives and given back to the host when it goes, whatever path
// the command takes out.
#pragma once

#include "hostapi/hostapi.h"

#include <cstddef>

namespace Orvyn {

class LockedHostHandle {
public:
    // Allocates `size` bytes and locks them. Raises PF_Err_OUT_OF_MEMORY (4)
    // when the host has no memory for them, and PF_Err_BAD_CALLBACK_PARAM
    // (516) when it will not lock the block it gave.
    LockedHostHandle(const PF_HandleSuite2 &suite, std::size_t size) : suite_(suite)
    {
        handle_ = suite_.host_new_handle(static_cast<A_u_longlong>(size));
        if (handle_ == nullptr)
            throw static_cast<int>(PF_Err_OUT_OF_MEMORY);
        bytes_ = suite_.host_lock_handle(handle_);
        if (bytes_ == nullptr) {
            suite_.host_dispose_handle(handle_);
            throw static_cast<int>(PF_Err_BAD_CALLBACK_PARAM);
        }
    }

    ~LockedHostHandle()
    {
        suite_.host_unlock_handle(handle_);
        suite_.host_dispose_handle(handle_);
    }

    LockedHostHandle(const LockedHostHandle &) = delete;
    LockedHostHandle &operator=(const LockedHostHandle &) = delete;

    void *bytes() const noexcept { return bytes_; }

private:
    const PF_HandleSuite2 &suite_;
    PF_Handle handle_ = nullptr;
    void *bytes_ = nullptr;
};

} // namespace Orvyn
