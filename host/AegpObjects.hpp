// Effect handles and parameter streams handed out by the AEGP suites, each
// remembered with the command that made it so leaks show per command.
#pragma once

#include "hostapi/hostapi.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace Orvyn::Host {

class Effect;

class AegpObjects {
public:
    struct StreamTarget {
        Effect *effect;
        PF_ParamIndex index;
    };

    AEGP_EffectRefH newEffectHandle(Effect *effect, std::uint64_t frameId);
    Effect *effectOf(AEGP_EffectRefH handle) const; // null when unknown
    bool disposeEffectHandle(AEGP_EffectRefH handle);

    AEGP_StreamRefH newStream(Effect *effect, PF_ParamIndex index, std::uint64_t frameId);
    std::optional<StreamTarget> streamTarget(AEGP_StreamRefH stream) const;
    bool disposeStream(AEGP_StreamRefH stream);

    std::size_t liveEffectHandlesFrom(std::uint64_t frameId) const;
    std::size_t liveStreamsFrom(std::uint64_t frameId) const;
    // Drops every object of an effect that is going away.
    void forget(Effect *effect);

private:
    struct Object {
        Effect *effect;
        PF_ParamIndex index;
        std::uint64_t frameId;
    };
    using Table = std::map<const void *, std::unique_ptr<Object>>;
    static std::size_t countFrom(const Table &table, std::uint64_t frameId);

    mutable std::mutex mutex_;
    Table effects_;
    Table streams_;
};

} // namespace Orvyn::Host
