/*
 * Carries one suite call from its first check to its record. The constructor reports a suite the
 * running command does not hold, without stopping the call; injected() then asks the command's
 * effect for a failure. The call ends in finish(), directly or through misuse().
 */
#include "host/suites/DrawingCall.hpp"

#include "host/Application.hpp"
#include "host/CommandFrame.hpp"
#include "host/Effect.hpp"

namespace Orvyn::Host {

DrawingCall::DrawingCall(const char *function, const char *suite, A_long version)
{
    call_.function = function;
    CommandFrame *frame = CommandFrame::current();
    if (frame != nullptr && !frame->holdsSuite(suite, version))
        reportViolation(std::string(function) + " called while the command holds no \"" + suite + "\" " +
                        std::to_string(version));
}

std::optional<PF_Err> DrawingCall::injected() const
{
    CommandFrame *frame = CommandFrame::current();
    if (frame == nullptr || frame->effect() == nullptr)
        return std::nullopt;
    return frame->effect()->injection().nextFailure(call_.function);
}

PF_Err DrawingCall::finish(PF_Err result)
{
    call_.result = result;
    // With a command running the record is moved away, so finish() must come once and last;
    // otherwise only its description is kept, by the application.
    if (CommandFrame *frame = CommandFrame::current())
        frame->recordDrawing(std::move(call_));
    else
        Application::instance().noteUnattributed(describe(call_));
    return result;
}

PF_Err DrawingCall::misuse(const std::string &what)
{
    reportViolation(call_.function + ": " + what);
    return finish(PF_Err_BAD_CALLBACK_PARAM);
}

std::uint64_t DrawingCall::frameId()
{
    CommandFrame *frame = CommandFrame::current();
    return frame != nullptr ? frame->id() : 0;
}

DrawbotObjects &drawbotObjects()
{
    return Application::instance().drawbot();
}

} // namespace Orvyn::Host
