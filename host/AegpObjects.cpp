/*
 * Hands out opaque handles whose value is the heap address of a small record, and keeps those
 * records in two maps keyed by that address. Lookups search for the key and never dereference the
 * handle, so one without an entry gives null, nullopt or false. One mutex guards both maps.
 */
#include "host/AegpObjects.hpp"

namespace Orvyn::Host {

AEGP_EffectRefH AegpObjects::newEffectHandle(Effect *effect, std::uint64_t frameId)
{
    auto object = std::make_unique<Object>(Object{effect, 0, frameId});
    // Taken before the move below empties `object`; the record itself stays at this address.
    auto handle = reinterpret_cast<AEGP_EffectRefH>(object.get());
    std::lock_guard lock(mutex_);
    effects_.emplace(handle, std::move(object));
    return handle;
}

Effect *AegpObjects::effectOf(AEGP_EffectRefH handle) const
{
    std::lock_guard lock(mutex_);
    auto found = effects_.find(handle);
    return found == effects_.end() ? nullptr : found->second->effect;
}

bool AegpObjects::disposeEffectHandle(AEGP_EffectRefH handle)
{
    std::lock_guard lock(mutex_);
    return effects_.erase(handle) != 0;
}

AEGP_StreamRefH AegpObjects::newStream(Effect *effect, PF_ParamIndex index, std::uint64_t frameId)
{
    auto object = std::make_unique<Object>(Object{effect, index, frameId});
    auto stream = reinterpret_cast<AEGP_StreamRefH>(object.get());
    std::lock_guard lock(mutex_);
    streams_.emplace(stream, std::move(object));
    return stream;
}

std::optional<AegpObjects::StreamTarget> AegpObjects::streamTarget(AEGP_StreamRefH stream) const
{
    std::lock_guard lock(mutex_);
    auto found = streams_.find(stream);
    if (found == streams_.end())
        return std::nullopt;
    // A copy, so it outlives the record if another thread disposes the stream.
    return StreamTarget{found->second->effect, found->second->index};
}

bool AegpObjects::disposeStream(AEGP_StreamRefH stream)
{
    std::lock_guard lock(mutex_);
    return streams_.erase(stream) != 0;
}

// Callers already hold mutex_, which is not recursive, so this must not lock it. Records from
// frames 7, 7 and 8 give 2 for frame 7.
std::size_t AegpObjects::countFrom(const Table &table, std::uint64_t frameId)
{
    std::size_t count = 0;
    for (const auto &entry : table)
        count += entry.second->frameId == frameId ? 1 : 0;
    return count;
}

std::size_t AegpObjects::liveEffectHandlesFrom(std::uint64_t frameId) const
{
    std::lock_guard lock(mutex_);
    return countFrom(effects_, frameId);
}

std::size_t AegpObjects::liveStreamsFrom(std::uint64_t frameId) const
{
    std::lock_guard lock(mutex_);
    return countFrom(streams_, frameId);
}

void AegpObjects::forget(Effect *effect)
{
    std::lock_guard lock(mutex_);
    // Both tables are cleared under one lock, so no lookup finds the effect in just one.
    for (Table *table : {&effects_, &streams_})
        std::erase_if(*table, [&](const auto &entry) { return entry.second->effect == effect; });
}

} // namespace Orvyn::Host
