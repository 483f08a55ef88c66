/*
 * Tracks which command runs on each thread and balances the suites it acquired and released. An
 * Activation makes a frame current, callbacks then add to it, and finishInto passes the result to
 * the command's record. The frame's own data has no lock, as callbacks reach it through the
 * current thread.
 */
#include "host/CommandFrame.hpp"

#include "host/CommandRecord.hpp"

#include <atomic>
#include <sstream>

namespace Orvyn::Host {

namespace {
thread_local CommandFrame *currentFrame = nullptr;
// Shared by all threads, so ids stay distinct across parallel renders; counting starts at 1.
std::atomic<std::uint64_t> nextFrameId{1};
} // namespace

CommandFrame::CommandFrame(Effect *effect, PF_Cmd command)
    : effect_(effect), command_(command), id_(nextFrameId++)
{
}

CommandFrame *CommandFrame::current()
{
    return currentFrame;
}

CommandFrame::Activation::Activation(CommandFrame &frame) : previous_(currentFrame)
{
    currentFrame = &frame;
}

CommandFrame::Activation::~Activation()
{
    // Restores the outer frame, so activations can nest, provided they end in reverse order on the
    // same thread.
    currentFrame = previous_;
}

bool CommandFrame::suiteReleased(const std::string &name, A_long version)
{
    // A first release creates the entry at 0 and leaves -1. A later acquire brings that back to 0,
    // which finishInto does not report.
    long &count = suites_[{name, version}];
    --count;
    return count >= 0;
}

void CommandFrame::finishInto(CommandRecord &record)
{
    for (const auto &[key, count] : suites_) {
        if (count == 0)
            continue;
        std::ostringstream text;
        text << "suite \"" << key.first << "\" " << key.second << ": ";
        if (count > 0)
            text << "acquired " << count << " more time(s) than released";
        else
            text << "released " << -count << " more time(s) than acquired";
        imbalances_.push_back(text.str());
    }
    // Calls and drawing replace the record's, while problems are appended to those already there.
    record.calls = std::move(calls_);
    record.drawing = std::move(drawing_);
    record.violations.insert(record.violations.end(), violations_.begin(), violations_.end());
    record.imbalances.insert(record.imbalances.end(), imbalances_.begin(), imbalances_.end());
}

std::string describe(const CommandRecord &record)
{
    std::ostringstream text;
    text << "command " << record.command << " returned " << record.returnCode;
    for (const auto &problem : record.imbalances)
        text << "\n  imbalance: " << problem;
    for (const auto &problem : record.violations)
        text << "\n  violation: " << problem;
    if (record.hostContext && !record.hostContext->restored())
        text << "\n  the host's GL context was not restored";
    text << "\n  calls:";
    for (const auto &call : record.calls)
        text << "\n    " << call;
    return text.str();
}

} // namespace Orvyn::Host
