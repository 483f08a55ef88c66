// "AEGP Stream Suite" 7 and "AEGP Dynamic Stream Suite" 2: a stream per
// parameter of an effect handle, whose dynamic flags (HIDDEN among them)
// are the parameter's flags in the effect's parameter model.
#include "host/Application.hpp"
#include "host/CallbackGuard.hpp"
#include "host/CommandFrame.hpp"
#include "host/Effect.hpp"
#include "host/suites/HostSuites.hpp"

namespace Orvyn::Host {

namespace {

// Only the address of this byte is used, as a stream reference that is not null and yet was never
// handed out by newStream(); its value is never read.
char injectedFailureMarker = 0;

// The stream output tells the failures apart: null after a general injected failure, an unknown
// effect handle or a bad index, the marker's address after a failure injected for this parameter,
// and a new stream only on success.
A_Err newEffectStreamByIndex(AEGP_PluginID, AEGP_EffectRefH effectHandle, PF_ParamIndex index,
                             AEGP_StreamRefH *stream)
{
    return guardCallback("AEGP_GetNewEffectStreamByIndex", [&]() -> A_Err {
        logHostCall("AEGP_GetNewEffectStreamByIndex(" + std::to_string(index) + ")");
        if (stream == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        *stream = nullptr;
        if (auto failure = injectedFailure("AEGP_GetNewEffectStreamByIndex"))
            return *failure;
        Effect *effect = Application::instance().aegp().effectOf(effectHandle);
        if (effect == nullptr) {
            reportViolation("AEGP_GetNewEffectStreamByIndex with an unknown effect handle");
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        // An index outside the parameter model gets its own error code and no violation report,
        // unlike an unknown effect handle.
        if (!effect->params().contains(index))
            return PF_Err_INVALID_INDEX;
        // Looked up by parameter index, and only once the index is known to exist, so a test can
        // fail one parameter's stream while the others still work.
        if (const auto failure = effect->injection().streamLookupFailure(index)) {
            // What a failed call leaves behind is no stream: a caller that uses
            // it anyway shows as a call on an unknown stream.
            *stream = reinterpret_cast<AEGP_StreamRefH>(&injectedFailureMarker);
            return *failure;
        }
        // The stream is tied to the running command by its id; 0 stands for no command.
        CommandFrame *frame = CommandFrame::current();
        *stream = Application::instance().aegp().newStream(effect, index, frame != nullptr ? frame->id() : 0);
        return PF_Err_NONE;
    });
}

A_Err disposeStream(AEGP_StreamRefH stream)
{
    return guardCallback("AEGP_DisposeStream", [&]() -> A_Err {
        logHostCall("AEGP_DisposeStream");
        // On an injected failure the stream has not been removed, so a later dispose of the same
        // reference can still succeed.
        if (auto failure = injectedFailure("AEGP_DisposeStream"))
            return *failure;
        if (!Application::instance().aegp().disposeStream(stream)) {
            reportViolation("AEGP_DisposeStream of an unknown stream");
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        return PF_Err_NONE;
    });
}

A_Err dynamicStreamFlags(AEGP_StreamRefH stream, AEGP_DynStreamFlags *flags)
{
    return guardCallback("AEGP_GetDynamicStreamFlags", [&]() -> A_Err {
        logHostCall("AEGP_GetDynamicStreamFlags");
        if (auto failure = injectedFailure("AEGP_GetDynamicStreamFlags"))
            return *failure;
        // A stream holds no flags of its own here: it resolves to an effect and a parameter index,
        // and the flags are read from that effect's parameters at the time of the call.
        const auto target = Application::instance().aegp().streamTarget(stream);
        if (!target || flags == nullptr) {
            reportViolation("AEGP_GetDynamicStreamFlags of an unknown stream");
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        *flags = target->effect->params().at(target->index).streamFlags();
        return PF_Err_NONE;
    });
}

A_Err setDynamicStreamFlag(AEGP_StreamRefH stream, AEGP_DynStreamFlags flag, A_Boolean undoable, A_Boolean set)
{
    return guardCallback("AEGP_SetDynamicStreamFlag", [&]() -> A_Err {
        logHostCall("AEGP_SetDynamicStreamFlag");
        if (auto failure = injectedFailure("AEGP_SetDynamicStreamFlag"))
            return *failure;
        const auto target = Application::instance().aegp().streamTarget(stream);
        if (!target) {
            reportViolation("AEGP_SetDynamicStreamFlag of an unknown stream");
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        // The parameter model is changed first, then the call is noted with its undoable flag,
        // which the model itself is not given. Both booleans count as true for any value other
        // than 0.
        target->effect->params().setStreamFlag(target->index, flag, set != 0);
        target->effect->noteStreamFlag({target->index, flag, undoable != 0, set != 0});
        return PF_Err_NONE;
    });
}

} // namespace

const AEGP_StreamSuite7 *streamSuite()
{
    static const AEGP_StreamSuite7 suite{newEffectStreamByIndex, disposeStream};
    return &suite;
}

const AEGP_DynamicStreamSuite2 *dynamicStreamSuite()
{
    static const AEGP_DynamicStreamSuite2 suite{dynamicStreamFlags, setDynamicStreamFlag};
    return &suite;
}

} // namespace Orvyn::Host
