// The host's bookkeeping for one command while it runs.
//
// Callbacks that carry an effect_ref find their effect directly; those that
// do not (suites, handles) find the command through the frame made current
// on the calling thread. Calls that arrive with no command running are kept
// by the application as unattributed.
#pragma once

#include "host/DrawbotCall.hpp"
#include "hostapi/hostapi.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Orvyn::Host {

class Effect;
struct CommandRecord;

class CommandFrame {
public:
    CommandFrame(Effect *effect, PF_Cmd command);
    CommandFrame(const CommandFrame &) = delete;
    CommandFrame &operator=(const CommandFrame &) = delete;

    // The frame of the command running on this thread, or null.
    static CommandFrame *current();

    // Makes a frame current on this thread for its own lifetime.
    class Activation {
    public:
        explicit Activation(CommandFrame &frame);
        ~Activation();
        Activation(const Activation &) = delete;
        Activation &operator=(const Activation &) = delete;

    private:
        CommandFrame *previous_;
    };

    Effect *effect() const { return effect_; }
    PF_Cmd command() const { return command_; }
    std::uint64_t id() const { return id_; }

    void logCall(std::string call) { calls_.push_back(std::move(call)); }
    // A call of the custom-UI, application or drawing suites, also logged.
    void recordDrawing(DrawbotCall call)
    {
        calls_.push_back(describe(call));
        drawing_.push_back(std::move(call));
    }
    void addViolation(std::string text) { violations_.push_back(std::move(text)); }
    void addImbalance(std::string text) { imbalances_.push_back(std::move(text)); }

    void suiteAcquired(const std::string &name, A_long version) { ++suites_[{name, version}]; }
    // False when the command had not acquired the suite (the release is
    // still counted, so the balance shows it).
    bool suiteReleased(const std::string &name, A_long version);
    // Whether the command has acquired the suite more times than released it.
    bool holdsSuite(const std::string &name, A_long version) const
    {
        auto found = suites_.find({name, version});
        return found != suites_.end() && found->second > 0;
    }

    // Moves calls and problems into `record`, adding the suite balance.
    void finishInto(CommandRecord &record);

private:
    Effect *effect_;
    PF_Cmd command_;
    std::uint64_t id_;
    std::vector<std::string> calls_;
    std::vector<DrawbotCall> drawing_;
    std::vector<std::string> violations_;
    std::vector<std::string> imbalances_;
    std::map<std::pair<std::string, A_long>, long> suites_;
};

} // namespace Orvyn::Host
