// What a command leaves behind: checkouts not checked in, handles, effect
// handles, streams and drawing objects not disposed, and damage to the
// worlds it rendered. All of it goes into the command's record.
#include "host/Effect.hpp"

#include "host/Application.hpp"

namespace Orvyn::Host {

void Effect::closeCall(CommandCall &call, CommandRecord &record)
{
    call.frame.finishInto(record);
    {
        std::lock_guard lock(mutex_);
        for (const auto &checkout : call.paramCheckouts)
            record.imbalances.push_back("parameter " + std::to_string(checkout.index) + " (\"" +
                                        params_.at(checkout.index).name() + "\") checked out and not checked in");
        // A checkout is only valid within its command.
        call.paramCheckouts.clear();
    }
    // Layer pixels still checked out are the host's to release when the
    // smart render ends, as the render sequence expects; only a check-in of
    // pixels that are not out is a fault (reported as it happens).

    Application &application = Application::instance();
    for (const auto &handle : application.handles().liveFrom(call.frame.id()))
        record.imbalances.push_back("handle of " + std::to_string(handle.size) + " bytes not disposed");
    for (const auto &handle : application.handles().lockedBy(call.frame.id()))
        record.imbalances.push_back("handle of " + std::to_string(handle.size) + " bytes locked " +
                                    std::to_string(handle.locks) + " more time(s) than unlocked");
    if (const auto n = application.aegp().liveEffectHandlesFrom(call.frame.id()))
        record.imbalances.push_back(std::to_string(n) + " effect handle(s) not disposed");
    if (const auto n = application.aegp().liveStreamsFrom(call.frame.id()))
        record.imbalances.push_back(std::to_string(n) + " stream(s) not disposed");
    for (auto &object : application.drawbot().liveFrom(call.frame.id()))
        record.imbalances.push_back(std::move(object));

    if (call.output != nullptr)
        for (const auto &problem : call.output->integrityProblems())
            record.violations.push_back("output world: " + problem);
    if (call.input != nullptr)
        for (const auto &problem : call.input->integrityProblems())
            record.violations.push_back("input world: " + problem);
}

} // namespace Orvyn::Host
