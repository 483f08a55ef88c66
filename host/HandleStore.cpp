/*
 * Keeps each memory block in a map under an opaque handle and counts its locks twice, in total and
 * per command. A plug-in allocates, locks to get at the bytes, unlocks and disposes, while the
 * query methods report what a given command left behind. One mutex guards the map and the counts,
 * but not the bytes behind a locked pointer.
 */
#include "host/HandleStore.hpp"

#include <algorithm>
#include <limits>
#include <new>

namespace Orvyn::Host {

PF_Handle HandleStore::allocate(A_u_longlong size, std::uint64_t frameId)
{
    // Halving the limit leaves room far below any overflow; with a 64-bit size_t, sizes from 2^63
    // up are refused.
    if (size > std::numeric_limits<std::size_t>::max() / 2)
        return nullptr;
    // A plug-in asking for more than the machine has gets null, as the
    // suite promises, never an exception through C code: that covers the
    // bytes and the store's own bookkeeping alike.
    try {
        auto block = std::make_unique<Block>();
        // The bytes are left uninitialised. A request for 0 gets one real byte, so lock() has an
        // address to return, while the recorded size stays 0.
        block->bytes = std::make_unique_for_overwrite<unsigned char[]>(size == 0 ? 1 : size);
        block->size = size;
        block->frameId = frameId;
        // The handle is the Block's own address, which stays the same when the unique_ptr moves
        // into the map.
        auto handle = reinterpret_cast<PF_Handle>(block.get());
        std::lock_guard lock(mutex_);
        blocks_.emplace(handle, std::move(block));
        return handle;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

bool HandleStore::contains(PF_Handle handle) const
{
    std::lock_guard lock(mutex_);
    return blocks_.count(handle) != 0;
}

void *HandleStore::lock(PF_Handle handle, std::uint64_t frameId)
{
    std::lock_guard lock(mutex_);
    auto found = blocks_.find(handle);
    if (found == blocks_.end())
        return nullptr;
    ++found->second->locks;
    // Both counts rise together, and unlock() lowers both, so `locks` stays the sum of `locksBy`.
    ++found->second->locksBy[frameId];
    return found->second->bytes.get();
}

bool HandleStore::unlock(PF_Handle handle, std::uint64_t frameId)
{
    std::lock_guard lock(mutex_);
    auto found = blocks_.find(handle);
    if (found == blocks_.end() || found->second->locks == 0)
        return false;
    Block &block = *found->second;
    --block.locks;
    // The command's own lock first; otherwise one an earlier command kept.
    auto mine = block.locksBy.find(frameId);
    // With locks {5: 2, 7: 1}, a first unlock by command 7 leaves {5: 2}; a second finds no entry
    // for 7 and takes one from 5, leaving {5: 1}.
    if (mine == block.locksBy.end())
        mine = std::find_if(block.locksBy.begin(), block.locksBy.end(), [](const auto &by) { return by.second > 0; });
    if (mine != block.locksBy.end() && --mine->second == 0)
        block.locksBy.erase(mine);
    return true;
}

bool HandleStore::dispose(PF_Handle handle)
{
    std::lock_guard lock(mutex_);
    // The lock count is not consulted: a locked block is freed too, and pointers from lock() end
    // with it.
    return blocks_.erase(handle) != 0;
}

A_u_longlong HandleStore::size(PF_Handle handle) const
{
    std::lock_guard lock(mutex_);
    auto found = blocks_.find(handle);
    return found == blocks_.end() ? 0 : found->second->size;
}

std::size_t HandleStore::liveCount() const
{
    std::lock_guard lock(mutex_);
    return blocks_.size();
}

std::vector<HandleStore::Info> HandleStore::liveFrom(std::uint64_t frameId) const
{
    std::lock_guard lock(mutex_);
    std::vector<Info> live;
    // Reports the total lock count, whichever commands hold the locks; lockedBy() gives one
    // command's share.
    for (const auto &[handle, block] : blocks_)
        if (block->frameId == frameId)
            live.push_back({handle, block->size, block->locks});
    return live;
}

std::vector<HandleStore::Info> HandleStore::lockedBy(std::uint64_t frameId) const
{
    std::lock_guard lock(mutex_);
    std::vector<Info> locked;
    for (const auto &[handle, block] : blocks_)
        if (auto found = block->locksBy.find(frameId); found != block->locksBy.end() && found->second > 0)
            locked.push_back({handle, block->size, found->second});
    return locked;
}

} // namespace Orvyn::Host
