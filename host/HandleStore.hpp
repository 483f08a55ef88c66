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

    // Null when the memory cannot be had, for the block or for the store's
    // record of it (or the size is absurd): the suite's out-of-memory answer.
    PF_Handle allocate(A_u_longlong size, std::uint64_t frameId);
    bool contains(PF_Handle handle) const;
    // Null for an unknown handle. The lock is counted to command `frameId`
    // until an unlock in the same command.
    void *lock(PF_Handle handle, std::uint64_t frameId = 0);
    // False for an unknown handle or one that is not locked.
    bool unlock(PF_Handle handle, std::uint64_t frameId = 0);
    // False for an unknown handle (already disposed, or never ours).
    bool dispose(PF_Handle handle);
    // 0 for an unknown handle.
    A_u_longlong size(PF_Handle handle) const;

    std::size_t liveCount() const;
    // Handles allocated by the command `frameId` that are still alive.
    std::vector<Info> liveFrom(std::uint64_t frameId) const;
    // Live handles that command `frameId` locked more often than it
    // unlocked them; `locks` is the difference.
    std::vector<Info> lockedBy(std::uint64_t frameId) const;

private:
    struct Block {
        std::unique_ptr<unsigned char[]> bytes;
        A_u_longlong size = 0;
        int locks = 0;
        std::uint64_t frameId = 0;
        // Locks not yet unlocked, by the command that took them.
        std::map<std::uint64_t, int> locksBy;
    };
    mutable std::mutex mutex_;
    std::map<PF_Handle, std::unique_ptr<Block>> blocks_;
};

} // namespace Orvyn::Host
