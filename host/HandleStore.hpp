// The host's memory handles ("PF Handle Suite"): 64-bit sizes, a lock
// count per handle, and the command that allocated each one so that a
// command's leaks can be told apart from memory an earlier command kept.
#pragma once

#include "hostapi/hostapi.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Orvyn::Host {

class HandleStore {
public:
    struct Info {
        PF_Handle handle;
        A_u_longlong size;
        int locks;
    };

    // Null when the memory cannot be had (or the size is absurd).
    PF_Handle allocate(A_u_longlong size, std::uint64_t frameId);
    bool contains(PF_Handle handle) const;
    // Null for an unknown handle.
    void *lock(PF_Handle handle);
    // False for an unknown handle or one that is not locked.
    bool unlock(PF_Handle handle);
    // False for an unknown handle (already disposed, or never ours).
    bool dispose(PF_Handle handle);
    // 0 for an unknown handle.
    A_u_longlong size(PF_Handle handle) const;

    std::size_t liveCount() const;
    // Handles allocated by the command `frameId` that are still alive.
    std::vector<Info> liveFrom(std::uint64_t frameId) const;

private:
    struct Block {
        std::unique_ptr<unsigned char[]> bytes;
        A_u_longlong size = 0;
        int locks = 0;
        std::uint64_t frameId = 0;
    };
    mutable std::mutex mutex_;
    std::map<PF_Handle, std::unique_ptr<Block>> blocks_;
};

} // namespace Orvyn::Host
