// How the host runs one command of an effect: the call's state and in-data,
// the entry point under the plug-in's call mutex, and the record it keeps.
#include "host/Effect.hpp"

#include "host/Application.hpp"
#include "host/HostGLContext.hpp"
#include "host/WorldResample.hpp"

#include <algorithm>
#include <cstring>
#include <shared_mutex>
#include <variant>

namespace Orvyn::Host {

namespace {

bool isRenderCommand(PF_Cmd command)
{
    return command == PF_Cmd_RENDER || command == PF_Cmd_SMART_PRE_RENDER || command == PF_Cmd_SMART_RENDER;
}

// The full-resolution size of a layer seen at a downsample factor.
int fullSize(int size, const PF_RationalScale &scale)
{
    if (scale.num <= 0 || scale.den == 0)
        return size;
    return static_cast<int>(static_cast<long long>(size) * static_cast<long long>(scale.den) / scale.num);
}

// The full-resolution size of the layer an input `seen` pixels across at
// `scale` stands for: the layer's `known` size when the input is that size
// made smaller, else what follows from the input. A preview drops the
// remainder of the division, which the layer keeps: 640 pixels at 1/3 are
// 213, which alone would stand for 639, and a point's default at half the
// layer would move half a full-size pixel from the full render's (a whole
// one for an effect that takes points in whole pixels).
int layerSize(int known, int seen, const PF_RationalScale &scale)
{
    return downsampledSize(known, scale) == seen ? known : fullSize(seen, scale);
}

} // namespace

std::unique_ptr<CommandCall> Effect::newCall(PF_Cmd command, const CommandTime &time, const World *input)
{
    LayerGeometry geometry;
    {
        std::lock_guard lock(mutex_); // renders on other threads update the layer size
        geometry = geometry_;
    }
    // A render's input is the layer at the current downsample; the
    // full-resolution size is the layer's, or follows from the input.
    if (input != nullptr) {
        geometry.width = layerSize(geometry.width, input->width(), geometry.downsampleX);
        geometry.height = layerSize(geometry.height, input->height(), geometry.downsampleY);
    }
    return std::make_unique<CommandCall>(this, command, time, geometry);
}

CommandCall *Effect::callOnThisThread() const
{
    CommandFrame *frame = CommandFrame::current();
    if (frame == nullptr || frame->effect() != this)
        return nullptr;
    std::lock_guard lock(mutex_);
    for (CommandCall *call : running_)
        if (&call->frame == frame)
            return call;
    return nullptr;
}

CommandFrame *Effect::activeFrame() const
{
    CommandCall *call = callOnThisThread();
    return call != nullptr ? &call->frame : nullptr;
}

std::size_t Effect::outstandingCheckouts() const
{
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const CommandCall *call : running_)
        count += call->paramCheckouts.size();
    return count;
}

PF_InData Effect::makeInData(const CommandCall &call) const
{
    Application &application = Application::instance();
    PF_InData in{};
    in.inter = application.interact();
    in.utils = application.utils();
    in.effect_ref = effectRef_;
    in.current_time = call.time.time;
    in.time_step = call.time.step;
    in.time_scale = call.time.scale;
    in.downsample_x = call.geometry.downsampleX;
    in.downsample_y = call.geometry.downsampleY;
    in.width = downsampledSize(call.geometry.width, call.geometry.downsampleX);
    in.height = downsampledSize(call.geometry.height, call.geometry.downsampleY);
    in.pica_basicP = application.picaBasic();
    return in;
}

CommandRecord Effect::dispatch(PF_Cmd command, void *extra, bool withParams)
{
    auto call = newCall(command);
    if (!withParams)
        return dispatch(*call, extra, nullptr, nullptr);
    ParamArray params = makeParamArray(*call);
    return dispatch(*call, extra, params.pointers.data(), nullptr);
}

CommandRecord Effect::dispatch(CommandCall &call, void *extra, PF_ParamDef **params, PF_LayerDef *output)
{
    // Renders of one instance run side by side, as a host's render threads
    // do; any other command runs alone in its plug-in.
    std::shared_mutex &callMutex = library_->callMutex();
    std::variant<std::shared_lock<std::shared_mutex>, std::unique_lock<std::shared_mutex>> callLock;
    if (isRenderCommand(call.frame.command()))
        callLock.emplace<0>(callMutex);
    else
        callLock.emplace<1>(callMutex);

    PF_InData in = makeInData(call);
    PF_OutData out;
    std::memset(&out, 0, sizeof out);
    out.out_flags = outFlagsPreset_;
    PF_OutData before;
    std::memcpy(&before, &out, sizeof out);

    CommandRecord record;
    record.command = call.frame.command();
    HostGLScope gl(hostContextMode_);
    {
        std::lock_guard lock(mutex_);
        running_.push_back(&call);
    }
    {
        CommandFrame::Activation active(call.frame);
        try {
            record.returnCode = library_->entryPoint()(record.command, &in, &out, params, output, extra);
        } catch (...) {
            // A C entry point must not throw; the host survives it and says so.
            record.returnCode = -1;
            call.frame.addViolation("an exception escaped the entry point");
        }
    }
    {
        std::lock_guard lock(mutex_);
        std::erase(running_, &call);
    }
    if (hostContextMode_ != HostContextMode::Leave)
        record.hostContext = gl.check();

    out.return_msg[PF_MAX_EFFECT_MSG_LEN] = '\0';
    record.returnMessage = out.return_msg;
    record.outDataWritten = std::memcmp(&before, &out, sizeof out) != 0;
    closeCall(call, record);
    if (call.review)
        call.review(record, out);
    keepRecord(record, out);
    return record;
}

void Effect::keepRecord(const CommandRecord &record, const PF_OutData &out)
{
    std::lock_guard lock(mutex_);
    lastOutData_ = out;
    history_.push_back(record);
}

} // namespace Orvyn::Host
