// The effect's life cycle, its settings and its commands other than the
// renders (EffectRender.cpp).
#include "host/Effect.hpp"

#include "host/Application.hpp"
#include "host/HostError.hpp"

#include <sstream>

namespace Orvyn::Host {

namespace {

std::string hex(A_long value)
{
    std::ostringstream text;
    text << "0x" << std::hex << static_cast<A_u_long>(value);
    return text.str();
}

} // namespace

Effect::Effect(std::shared_ptr<PluginLibrary> library)
    : library_(std::move(library)), effectRef_(Application::instance().registerEffect(this))
{
    if (!library_)
        throw HostError("an effect needs a plug-in library");
    // Gives the parameter model the size geometry_ starts with; setLayerSize later changes both
    // together.
    params_.setLayerSize(geometry_.width, geometry_.height);
}

// Sends the set-down only when this instance ran the set-up and the library is still set up, so a
// set-down already sent is not repeated. The effect stays registered until that command is over.
// An exception leaving a destructor would end the process, hence the catch-all.
Effect::~Effect()
{
    if (setUpHere_ && library_->globalState() == GlobalState::SetUp) {
        try {
            globalSetdown();
        } catch (...) {
            // Nothing sensible is left to do with a failure at destruction.
        }
    }
    Application::instance().unregisterEffect(this);
}

void Effect::setDownsample(PF_RationalScale x, PF_RationalScale y)
{
    std::lock_guard lock(mutex_);
    geometry_.downsampleX = x;
    geometry_.downsampleY = y;
}

void Effect::setCamera(const HostCamera &camera)
{
    camera_ = [camera](const A_Time &) { return camera; };
}

// A camera that was set wins. Otherwise the size comes from the command running on this thread,
// which has its own geometry, and only without one from the shared settings, read under the lock.
HostCamera Effect::cameraAt(const A_Time &compTime) const
{
    if (camera_)
        return camera_(compTime);
    // The full-resolution layer of the command asking, or the last one.
    if (const CommandCall *call = callOnThisThread())
        return defaultCamera(call->geometry.width, call->geometry.height);
    std::lock_guard lock(mutex_);
    return defaultCamera(geometry_.width, geometry_.height);
}

void Effect::setLayerSize(int width, int height)
{
    std::lock_guard lock(mutex_);
    geometry_.width = width;
    geometry_.height = height;
    params_.setLayerSize(width, height);
}

// Returns quietly when the library is in the wanted state; otherwise the state it is in picks the
// message.
void Effect::requireState(GlobalState state, const char *command) const
{
    const GlobalState now = library_->globalState();
    if (now == state)
        return;
    const std::string who = "\"" + pipl().name + "\": ";
    if (now == GlobalState::Loaded)
        throw HostError(who + command + " before global set-up");
    if (now == GlobalState::SetDown)
        throw HostError(who + command + " after global set-down");
    throw HostError(who + command + ": global set-up already ran in this process");
}

void Effect::requireParamsSetUp(const char *command) const
{
    // Checked first, so that a library not yet set up is reported as that and not as missing
    // parameter set-up.
    requireState(GlobalState::SetUp, command);
    if (!paramsSetUp_)
        throw HostError("\"" + pipl().name + "\": " + command + " before parameter set-up");
}

CommandRecord Effect::about()
{
    return dispatch(PF_Cmd_ABOUT, nullptr, false);
}

CommandRecord Effect::globalSetup()
{
    requireState(GlobalState::Loaded, "global set-up");
    if (!library_->claimGlobalSetup())
        requireState(GlobalState::Loaded, "global set-up"); // lost a race: throws with the reason
    // Set before the command is sent, so the destructor still considers a set-down when the
    // command fails or throws.
    setUpHere_ = true;
    auto call = newCall(PF_Cmd_GLOBAL_SETUP);
    // Differences go into the record as violations and do not throw, so one run can report all
    // three fields. After a failed command nothing is compared.
    call->review = [this](CommandRecord &record, const PF_OutData &out) {
        if (record.returnCode != PF_Err_NONE)
            return;
        const PiPLInfo &pipl = library_->pipl();
        auto compare = [&](const char *field, A_long written, A_long declared) {
            if (written != declared)
                record.violations.push_back(std::string(field) + " " + hex(written) + " differs from the PiPL's " +
                                            hex(declared));
        };
        compare("my_version", static_cast<A_long>(out.my_version), static_cast<A_long>(pipl.version));
        // The preset bits were there before the plug-in ran, so they are expected as well: with a
        // preset of 0x2 and PiPL flags of 0x4, out_flags must be 0x6. out_flags2 has no preset.
        compare("out_flags", out.out_flags, outFlagsPreset_ | pipl.outFlags);
        compare("out_flags2", out.out_flags2, pipl.outFlags2);
    };
    return dispatch(*call, nullptr, nullptr, nullptr);
}

CommandRecord Effect::paramsSetup()
{
    requireState(GlobalState::SetUp, "parameter set-up");
    // Everything an earlier parameter set-up left is cleared before the command, so a repeat
    // starts anew, and after a failure requireParamsSetUp refuses the commands that need
    // parameters.
    params_.reset();
    {
        // The lock ends with this block: callbacks such as noteRegistration take the same
        // non-recursive mutex and would block if it were held during the command.
        std::lock_guard lock(mutex_);
        registeredUI_.reset();
    }
    paramsSetUp_ = false;
    auto call = newCall(PF_Cmd_PARAMS_SETUP);
    call->review = [this](CommandRecord &record, const PF_OutData &out) {
        if (record.returnCode != PF_Err_NONE)
            return;
        paramsSetUp_ = true;
        // The size includes the input layer, so a plug-in that adds three parameters must report
        // 4. A wrong count is a violation, but the parameters still count as set up.
        if (out.num_params != static_cast<A_long>(params_.size()))
            record.violations.push_back("num_params " + std::to_string(out.num_params) + " but " +
                                        std::to_string(params_.size()) +
                                        " parameters including the input layer were added");
    };
    return dispatch(*call, nullptr, nullptr, nullptr);
}

CommandRecord Effect::globalSetdown()
{
    requireState(GlobalState::SetUp, "global set-down");
    CommandRecord record = dispatch(PF_Cmd_GLOBAL_SETDOWN, nullptr, false);
    // Done whatever the plug-in returned, so a failed set-down is not sent again; if dispatch
    // throws, the state stays as it was.
    library_->setGlobalState(GlobalState::SetDown);
    return record;
}

CommandRecord Effect::userChangedParam(PF_ParamIndex index)
{
    requireParamsSetUp("user-changed-parameter");
    if (!params_.contains(index))
        throw HostError("no parameter " + std::to_string(index));
    PF_UserChangedParamExtra extra{index};
    return dispatch(PF_Cmd_USER_CHANGED_PARAM, &extra, true);
}

std::optional<CommandRecord> Effect::userChanges(PF_ParamIndex index, const std::function<void(ParamModel &)> &change)
{
    requireParamsSetUp("user change of a parameter");
    if (!params_.contains(index))
        throw HostError("no parameter " + std::to_string(index));
    // The change comes before the command, so the plug-in is told about a value already in the
    // model. It also stays when the parameter is not supervised and no command follows. An empty
    // `change` alters nothing.
    if (change)
        change(params_);
    if ((params_.at(index).declared().flags & PF_ParamFlag_SUPERVISE) == 0)
        return std::nullopt;
    return userChangedParam(index);
}

CommandRecord Effect::event(const CustomUIEvent &event)
{
    requireParamsSetUp("custom-UI event");
    const std::string who = "\"" + pipl().name + "\": ";
    const std::optional<PF_CustomUIInfo> registered = registeredUI();
    if (!registered)
        throw HostError(who + "custom-UI event to a plug-in that registered no custom UI");
    // A window type outside these three maps to no flag and is refused by the test below.
    const PF_CustomEventFlags windowFlag = event.window == PF_Window_COMP    ? PF_CustomEFlag_COMP
                                           : event.window == PF_Window_LAYER ? PF_CustomEFlag_LAYER
                                           : event.window == PF_Window_EFFECT ? PF_CustomEFlag_EFFECT
                                                                              : PF_CustomEFlag_NONE;
    if ((registered->events & windowFlag) == 0)
        throw HostError(who + "custom-UI event from window type " + std::to_string(event.window) +
                        ", which the plug-in did not register for");

    // Only a draw event draws; its drawing ends with the command.
    DrawbotObjects &drawbot = Application::instance().drawbot();
    // Closes the drawing in its destructor, so it also ends when dispatch throws. For events other
    // than draw the reference is null and there is nothing to close.
    struct Drawing {
        DrawbotObjects &objects;
        DRAWBOT_DrawRef ref;
        ~Drawing()
        {
            if (ref != nullptr)
                objects.closeDrawing(ref);
        }
    } drawing{drawbot, event.type == PF_Event_DRAW ? drawbot.openDrawing() : nullptr};

    // Lives on this stack frame and is passed by pointer, so it is good only until this function
    // returns.
    PF_ContextRecord context{event.window, drawing.ref};
    PF_EventExtra extra{};
    extra.contextH = &context;
    extra.e_type = event.type;
    // Fills just the part of `u` that belongs to the event type; other types send it zeroed.
    switch (event.type) {
    case PF_Event_DO_CLICK:
        extra.u.do_click.screen_point = event.point;
        break;
    case PF_Event_DRAW:
        extra.u.draw.update_rect = event.frame;
        break;
    case PF_Event_ADJUST_CURSOR:
        extra.u.adjust_cursor.screen_point = event.point;
        extra.u.adjust_cursor.set_cursor = PF_Cursor_NONE;
        break;
    default:
        break;
    }
    // Filled for every window type, not only for the effect controls.
    extra.effect_win = PF_EffectWindowInfo{event.index, event.area, event.frame};
    extra.evt_out_flags = PF_EO_NONE;

    CommandRecord record = dispatch(PF_Cmd_EVENT, &extra, true);
    // Locked only after the command, for the same reason as in paramsSetup. The copy includes what
    // the plug-in wrote; if dispatch throws, the previous extra is kept.
    std::lock_guard lock(mutex_);
    lastEventExtra_ = extra;
    // Cleared because `context` ends with this function and the stored pointer would dangle.
    lastEventExtra_.contextH = nullptr;
    return record;
}

CommandRecord Effect::updateParamsUI()
{
    requireParamsSetUp("update-parameters-UI");
    return dispatch(PF_Cmd_UPDATE_PARAMS_UI, nullptr, true);
}

CommandRecord Effect::send(PF_Cmd command, void *extra)
{
    return dispatch(command, extra, paramsSetUp_);
}

void Effect::noteUpdateParamUI(PF_ParamIndex index, const PF_ParamDef *def)
{
    std::lock_guard lock(mutex_);
    // Stores the index and flags, not the pointer, since the definition belongs to the caller and
    // may be gone when the list is read.
    updateParamUICalls_.push_back({index, def != nullptr ? def->ui_flags : -1});
}

void Effect::noteStreamFlag(const StreamFlagCall &call)
{
    // Commands on several threads can append at once, so this list needs the lock too.
    std::lock_guard lock(mutex_);
    streamFlagCalls_.push_back(call);
}

void Effect::noteRegistration(std::string name)
{
    std::lock_guard lock(mutex_);
    registeredNames_.push_back(std::move(name));
}

} // namespace Orvyn::Host
