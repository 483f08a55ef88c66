#include "host/HandleStore.hpp"

#include <limits>
#include <new>

namespace Orvyn::Host {

PF_Handle HandleStore::allocate(A_u_longlong size, std::uint64_t frameId)
{
    if (size > std::numeric_limits<std::size_t>::max() / 2)
        return nullptr;
    auto block = std::make_unique<Block>();
    // nothrow: a plug-in asking for more than the machine has gets null,
    // as the suite promises, not an exception through C code.
    block->bytes.reset(new (std::nothrow) unsigned char[size == 0 ? 1 : size]);
    if (!block->bytes)
        return nullptr;
    block->size = size;
    block->frameId = frameId;
    auto handle = reinterpret_cast<PF_Handle>(block.get());
    std::lock_guard lock(mutex_);
    blocks_.emplace(handle, std::move(block));
    return handle;
}

bool HandleStore::contains(PF_Handle handle) const
{
    std::lock_guard lock(mutex_);
    return blocks_.count(handle) != 0;
}

void *HandleStore::lock(PF_Handle handle)
{
    std::lock_guard lock(mutex_);
    auto found = blocks_.find(handle);
    if (found == blocks_.end())
        return nullptr;
    ++found->second->locks;
    return found->second->bytes.get();
}

bool HandleStore::unlock(PF_Handle handle)
{
    std::lock_guard lock(mutex_);
    auto found = blocks_.find(handle);
    if (found == blocks_.end() || found->second->locks == 0)
        return false;
    --found->second->locks;
    return true;
}

bool HandleStore::dispose(PF_Handle handle)
{
    std::lock_guard lock(mutex_);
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
    for (const auto &[handle, block] : blocks_)
        if (block->frameId == frameId)
            live.push_back({handle, block->size, block->locks});
    return live;
}

} // namespace Orvyn::Host
