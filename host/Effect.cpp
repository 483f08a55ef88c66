#include "host/Effect.hpp"

#include "host/Application.hpp"
#include "host/HostError.hpp"
#include "host/HostGLContext.hpp"
#include "host/WorldResample.hpp"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <sstream>

namespace Orvyn::Host {

namespace {

std::string hex(A_long value)
{
    std::ostringstream text;
    text << "0x" << std::hex << static_cast<A_u_long>(value);
    return text.str();
}

// The layer size at a downsample factor, at least one pixel.
int downsampled(int size, const PF_RationalScale &scale)
{
    if (scale.den == 0 || scale.num <= 0)
        return size;
    const long long scaled = static_cast<long long>(size) * scale.num / static_cast<long long>(scale.den);
    return static_cast<int>(scaled > 0 ? scaled : 1);
}

} // namespace

Effect::Effect(std::shared_ptr<PluginLibrary> library)
    : library_(std::move(library)), effectRef_(Application::instance().registerEffect(this))
{
    if (!library_)
        throw HostError("an effect needs a plug-in library");
    params_.setLayerSize(layerWidth_, layerHeight_);
}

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
    downsampleX_ = x;
    downsampleY_ = y;
}

void Effect::setCamera(const HostCamera &camera)
{
    camera_ = [camera](const A_Time &) { return camera; };
}

HostCamera Effect::cameraAt(const A_Time &compTime) const
{
    return camera_ ? camera_(compTime) : defaultCamera(layerWidth_, layerHeight_);
}

void Effect::setLayerSize(int width, int height)
{
    layerWidth_ = width;
    layerHeight_ = height;
    params_.setLayerSize(width, height);
}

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
    requireState(GlobalState::SetUp, command);
    if (!paramsSetUp_)
        throw HostError("\"" + pipl().name + "\": " + command + " before parameter set-up");
}

CommandRecord Effect::about()
{
    return dispatch(PF_Cmd_ABOUT, nullptr, nullptr, nullptr);
}

CommandRecord Effect::globalSetup()
{
    requireState(GlobalState::Loaded, "global set-up");
    if (!library_->claimGlobalSetup())
        requireState(GlobalState::Loaded, "global set-up"); // lost a race: throws with the reason
    setUpHere_ = true;
    CommandRecord record = dispatch(PF_Cmd_GLOBAL_SETUP, nullptr, nullptr, nullptr);
    if (record.returnCode == PF_Err_NONE) {
        const PiPLInfo &pipl = library_->pipl();
        auto compare = [&](const char *field, A_long written, A_long declared) {
            if (written != declared)
                record.violations.push_back(std::string(field) + " " + hex(written) + " differs from the PiPL's " +
                                            hex(declared));
        };
        compare("my_version", static_cast<A_long>(lastOutData_.my_version), static_cast<A_long>(pipl.version));
        compare("out_flags", lastOutData_.out_flags, outFlagsPreset_ | pipl.outFlags);
        compare("out_flags2", lastOutData_.out_flags2, pipl.outFlags2);
        history_.back() = record;
    }
    return record;
}

CommandRecord Effect::paramsSetup()
{
    requireState(GlobalState::SetUp, "parameter set-up");
    params_.reset();
    checkouts_.clear();
    registeredUI_.reset();
    paramsSetUp_ = false;
    CommandRecord record = dispatch(PF_Cmd_PARAMS_SETUP, nullptr, nullptr, nullptr);
    if (record.returnCode == PF_Err_NONE) {
        paramsSetUp_ = true;
        if (lastOutData_.num_params != static_cast<A_long>(params_.size())) {
            record.violations.push_back("num_params " + std::to_string(lastOutData_.num_params) + " but " +
                                        std::to_string(params_.size()) +
                                        " parameters including the input layer were added");
            history_.back() = record;
        }
    }
    return record;
}

CommandRecord Effect::globalSetdown()
{
    requireState(GlobalState::SetUp, "global set-down");
    CommandRecord record = dispatch(PF_Cmd_GLOBAL_SETDOWN, nullptr, nullptr, nullptr);
    library_->setGlobalState(GlobalState::SetDown);
    return record;
}

void Effect::checkWorldDepth(const World &world, const char *role) const
{
    const PiPLInfo &info = pipl();
    const bool deep = (info.outFlags & PF_OutFlag_DEEP_COLOR_AWARE) != 0;
    const bool floating = (info.outFlags2 & PF_OutFlag2_FLOAT_COLOR_AWARE) != 0 &&
                          (info.outFlags2 & PF_OutFlag2_SUPPORTS_SMART_RENDER) != 0;
    const PF_PixelFormat format = world.format();
    if ((format == PF_PixelFormat_ARGB64 && !deep) || (format == PF_PixelFormat_ARGB128 && !floating))
        throw HostError("\"" + info.name + "\" does not take a " + formatName(format) + " " + role + " world");
}

void Effect::requireSmart(const char *command, bool smart) const
{
    requireParamsSetUp(command);
    const bool declared = (pipl().outFlags2 & PF_OutFlag2_SUPPORTS_SMART_RENDER) != 0;
    if (declared && !smart)
        throw HostError("\"" + pipl().name + "\" renders through smart render, not the render command");
    if (!declared && smart)
        throw HostError("\"" + pipl().name + "\" does not support smart render");
}

CommandRecord Effect::renderWith(World &input, World *output, PF_Cmd command, void *extra, PF_LayerDef *outputDef)
{
    checkWorldDepth(input, "input");
    if (output != nullptr)
        checkWorldDepth(*output, "output");

    // The input is the layer at the current downsample; the full-resolution
    // size follows from it.
    const auto fullSize = [](int size, const PF_RationalScale &scale) {
        if (scale.num <= 0 || scale.den == 0)
            return size;
        return static_cast<int>(static_cast<long long>(size) * static_cast<long long>(scale.den) / scale.num);
    };
    setLayerSize(fullSize(input.width(), downsampleX_), fullSize(input.height(), downsampleY_));

    struct Running {
        Effect &effect;
        ~Running()
        {
            effect.renderInput_ = nullptr;
            effect.renderOutput_ = nullptr;
        }
    } running{*this};
    renderInput_ = &input;
    renderOutput_ = output;
    ParamArray params = makeParamArray(time_);
    CommandRecord record = dispatch(command, extra, params.pointers.data(), outputDef);
    if (output != nullptr)
        for (const auto &problem : output->integrityProblems())
            record.violations.push_back("output world: " + problem);
    for (const auto &problem : input.integrityProblems())
        record.violations.push_back("input world: " + problem);
    history_.back() = record;
    return record;
}

CommandRecord Effect::render(World &input, World &output)
{
    requireSmart("render", false);
    return renderWith(input, &output, PF_Cmd_RENDER, nullptr, output.def());
}

CommandRecord Effect::smartPreRender(World &input, const PF_RenderRequest *request)
{
    requireSmart("smart pre-render", true);
    PF_PreRenderInput preInput{};
    preInput.output_request = request != nullptr ? *request : PF_RenderRequest{{0, 0, input.width(), input.height()}, 0xF, 0};
    preInput.bitdepth = static_cast<A_short>(input.format() == PF_PixelFormat_ARGB32   ? 8
                                             : input.format() == PF_PixelFormat_ARGB64 ? 16
                                                                                       : 32);
    // Both rectangles start empty; the plug-in makes them what it renders.
    std::memset(&preRenderOutput_, 0, sizeof preRenderOutput_);
    PF_PreRenderCallbacks callbacks{};
    callbacks.checkout_layer = [](PF_ProgPtr ref, PF_ParamIndex index, A_long checkoutId,
                                  const PF_RenderRequest *req, A_long time, A_long step, A_u_long scale,
                                  PF_CheckoutResult *result) -> PF_Err {
        logHostCall("checkout_layer(" + std::to_string(index) + ", " + std::to_string(checkoutId) + ")");
        Effect *effect = Application::instance().effectFor(ref);
        if (effect == nullptr || req == nullptr || result == nullptr) {
            reportViolation("checkout_layer with an unknown effect_ref or no request or result");
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        return effect->checkoutLayer(index, checkoutId, *req, CommandTime{time, step, scale}, result);
    };
    PF_PreRenderExtra extra{&preInput, &preRenderOutput_, &callbacks};
    layerCheckouts_.clear();
    preRenderedInput_ = nullptr;
    CommandRecord record = renderWith(input, nullptr, PF_Cmd_SMART_PRE_RENDER, &extra, nullptr);
    if (record.returnCode == PF_Err_NONE)
        preRenderedInput_ = &input;
    return record;
}

CommandRecord Effect::smartRender(World &input, World &output)
{
    requireSmart("smart render", true);
    if (preRenderedInput_ != &input)
        throw HostError("\"" + pipl().name + "\": smart render without a successful pre-render of that input");
    PF_SmartRenderInput smartInput{};
    smartInput.output_request = PF_RenderRequest{{0, 0, output.width(), output.height()}, 0xF, 0};
    smartInput.bitdepth = static_cast<A_short>(output.format() == PF_PixelFormat_ARGB32   ? 8
                                               : output.format() == PF_PixelFormat_ARGB64 ? 16
                                                                                          : 32);
    smartInput.pre_render_data = preRenderOutput_.pre_render_data;
    PF_SmartRenderCallbacks callbacks{};
    callbacks.checkout_layer_pixels = [](PF_ProgPtr ref, A_long checkoutId, PF_EffectWorld **pixels) -> PF_Err {
        logHostCall("checkout_layer_pixels(" + std::to_string(checkoutId) + ")");
        Effect *effect = Application::instance().effectFor(ref);
        if (effect == nullptr || pixels == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        return effect->checkoutLayerPixels(checkoutId, pixels);
    };
    callbacks.checkin_layer_pixels = [](PF_ProgPtr ref, A_long checkoutId) -> PF_Err {
        logHostCall("checkin_layer_pixels(" + std::to_string(checkoutId) + ")");
        Effect *effect = Application::instance().effectFor(ref);
        return effect == nullptr ? PF_Err_BAD_CALLBACK_PARAM : effect->checkinLayerPixels(checkoutId);
    };
    callbacks.checkout_output = [](PF_ProgPtr ref, PF_EffectWorld **world) -> PF_Err {
        logHostCall("checkout_output");
        Effect *effect = Application::instance().effectFor(ref);
        if (effect == nullptr || world == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        return effect->checkoutOutput(world);
    };
    PF_SmartRenderExtra extra{&smartInput, &callbacks};
    return renderWith(input, &output, PF_Cmd_SMART_RENDER, &extra, nullptr);
}

PF_Err Effect::checkoutLayer(PF_ParamIndex index, A_long checkoutId, const PF_RenderRequest &request,
                             const CommandTime &time, PF_CheckoutResult *result)
{
    if (activeFrame_ == nullptr || activeFrame_->command() != PF_Cmd_SMART_PRE_RENDER) {
        reportViolation("checkout_layer outside smart pre-render");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    if (!params_.contains(index) || params_.at(index).type() != PF_Param_LAYER)
        return PF_Err_INVALID_INDEX;
    const PF_EffectWorld world =
        index == 0 ? *renderInput_->def() : layerWorld(index, PF_LayerDefault_NONE, layerCopies_);
    const PF_LRect bounds{0, 0, world.data != nullptr ? world.width : 0, world.data != nullptr ? world.height : 0};
    PF_CheckoutResult out{};
    out.max_result_rect = bounds;
    out.result_rect = PF_LRect{std::max(bounds.left, request.rect.left), std::max(bounds.top, request.rect.top),
                               std::min(bounds.right, request.rect.right),
                               std::min(bounds.bottom, request.rect.bottom)};
    if (out.result_rect.left >= out.result_rect.right || out.result_rect.top >= out.result_rect.bottom)
        out.result_rect = PF_LRect{0, 0, 0, 0};
    out.ref_width = bounds.right;
    out.ref_height = bounds.bottom;
    *result = out;
    layerCheckouts_[checkoutId] = LayerCheckout{index, request, time};
    return PF_Err_NONE;
}

PF_Err Effect::checkoutLayerPixels(A_long checkoutId, PF_EffectWorld **pixels)
{
    *pixels = nullptr;
    auto found = layerCheckouts_.find(checkoutId);
    if (activeFrame_ == nullptr || activeFrame_->command() != PF_Cmd_SMART_RENDER || found == layerCheckouts_.end()) {
        reportViolation("checkout_layer_pixels of checkout " + std::to_string(checkoutId) +
                        ", which the pre-render did not check out");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    if (injection_.nullLayerPixels())
        return PF_Err_NONE;
    const PF_ParamIndex index = found->second.index;
    smartInputWorld_ = index == 0 ? *renderInput_->def() : layerWorld(index, PF_LayerDefault_NONE, layerCopies_);
    *pixels = &smartInputWorld_;
    return PF_Err_NONE;
}

PF_Err Effect::checkinLayerPixels(A_long checkoutId)
{
    if (layerCheckouts_.count(checkoutId) == 0) {
        reportViolation("checkin_layer_pixels of checkout " + std::to_string(checkoutId) + ", which is not checked out");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    return PF_Err_NONE;
}

PF_Err Effect::checkoutOutput(PF_EffectWorld **output)
{
    *output = nullptr;
    if (activeFrame_ == nullptr || activeFrame_->command() != PF_Cmd_SMART_RENDER || renderOutput_ == nullptr) {
        reportViolation("checkout_output outside smart render");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    if (injection_.nullOutputWorld())
        return PF_Err_NONE;
    smartOutputWorld_ = *renderOutput_->def();
    *output = &smartOutputWorld_;
    return PF_Err_NONE;
}

CommandRecord Effect::userChangedParam(PF_ParamIndex index)
{
    requireParamsSetUp("user-changed-parameter");
    if (!params_.contains(index))
        throw HostError("no parameter " + std::to_string(index));
    PF_UserChangedParamExtra extra{index};
    ParamArray params = makeParamArray(time_);
    return dispatch(PF_Cmd_USER_CHANGED_PARAM, &extra, params.pointers.data(), nullptr);
}

std::optional<CommandRecord> Effect::userChanges(PF_ParamIndex index, const std::function<void(ParamModel &)> &change)
{
    requireParamsSetUp("user change of a parameter");
    if (!params_.contains(index))
        throw HostError("no parameter " + std::to_string(index));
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
    if (!registeredUI_)
        throw HostError(who + "custom-UI event to a plug-in that registered no custom UI");
    const PF_CustomEventFlags windowFlag = event.window == PF_Window_COMP    ? PF_CustomEFlag_COMP
                                           : event.window == PF_Window_LAYER ? PF_CustomEFlag_LAYER
                                           : event.window == PF_Window_EFFECT ? PF_CustomEFlag_EFFECT
                                                                              : PF_CustomEFlag_NONE;
    if ((registeredUI_->events & windowFlag) == 0)
        throw HostError(who + "custom-UI event from window type " + std::to_string(event.window) +
                        ", which the plug-in did not register for");

    // Only a draw event draws; its drawing ends with the command.
    DrawbotObjects &drawbot = Application::instance().drawbot();
    struct Drawing {
        DrawbotObjects &objects;
        DRAWBOT_DrawRef ref;
        ~Drawing()
        {
            if (ref != nullptr)
                objects.closeDrawing(ref);
        }
    } drawing{drawbot, event.type == PF_Event_DRAW ? drawbot.openDrawing() : nullptr};

    PF_ContextRecord context{event.window, drawing.ref};
    PF_EventExtra extra{};
    extra.contextH = &context;
    extra.e_type = event.type;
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
    extra.effect_win = PF_EffectWindowInfo{event.index, event.area, event.frame};
    extra.evt_out_flags = PF_EO_NONE;

    ParamArray params = makeParamArray(time_);
    CommandRecord record = dispatch(PF_Cmd_EVENT, &extra, params.pointers.data(), nullptr);
    lastEventExtra_ = extra;
    lastEventExtra_.contextH = nullptr;
    return record;
}

CommandRecord Effect::updateParamsUI()
{
    requireParamsSetUp("update-parameters-UI");
    ParamArray params = makeParamArray(time_);
    return dispatch(PF_Cmd_UPDATE_PARAMS_UI, nullptr, params.pointers.data(), nullptr);
}

CommandRecord Effect::send(PF_Cmd command, void *extra)
{
    if (!paramsSetUp_)
        return dispatch(command, extra, nullptr, nullptr);
    ParamArray params = makeParamArray(time_);
    return dispatch(command, extra, params.pointers.data(), nullptr);
}

PF_EffectWorld Effect::layerWorld(PF_ParamIndex index, A_long defaultLayer, LayerCopies &copies) const
{
    PF_EffectWorld world{};
    World *input = renderInput_ != nullptr ? renderInput_ : inputLayer_;
    const ParamEntry &entry = params_.at(index);
    const std::optional<PF_Err> refusal = injection_.layerPixelRefusal(index);
    World *chosen = nullptr;
    PF_RationalScale scaleX{1, 1};
    PF_RationalScale scaleY{1, 1};
    switch (entry.layer()) {
    case LayerChoice::None:
        break;
    case LayerChoice::Input:
        chosen = input;
        break;
    case LayerChoice::Image:
        chosen = entry.layerImage();
        scaleX = downsampleX_;
        scaleY = downsampleY_;
        break;
    }
    if (chosen != nullptr) {
        if (entry.layer() == LayerChoice::Input && !refusal) {
            world = *chosen->def();
        } else {
            // The input needs a copy only to carry a refusal of its own; the
            // render's params[0] keeps its pixels.
            const PF_PixelFormat format = input != nullptr ? input->format() : PF_PixelFormat_ARGB32;
            auto copy = downsampledCopy(*chosen, scaleX, scaleY, format);
            if (refusal)
                copy->refusePixelData(*refusal);
            world = *copy->def();
            copies.push_back(std::move(copy));
        }
    }
    world.default_layer = defaultLayer;
    return world;
}

Effect::ParamArray Effect::makeParamArray(const CommandTime &time) const
{
    ParamArray array;
    array.defs.reserve(params_.size());
    for (std::size_t i = 0; i < params_.size(); ++i) {
        const auto index = static_cast<PF_ParamIndex>(i);
        PF_ParamDef def = params_.valueAt(index, time);
        if (def.param_type == PF_Param_LAYER)
            def.u.ld = layerWorld(index, params_.at(index).declared().u.ld.default_layer, array.layerCopies);
        array.defs.push_back(def);
    }
    for (auto &def : array.defs)
        array.pointers.push_back(&def);
    return array;
}

PF_InData Effect::makeInData() const
{
    Application &application = Application::instance();
    PF_InData in{};
    in.inter = application.interact();
    in.utils = application.utils();
    in.effect_ref = effectRef_;
    in.current_time = time_.time;
    in.time_step = time_.step;
    in.time_scale = time_.scale;
    in.downsample_x = downsampleX_;
    in.downsample_y = downsampleY_;
    in.width = downsampled(layerWidth_, downsampleX_);
    in.height = downsampled(layerHeight_, downsampleY_);
    in.pica_basicP = application.picaBasic();
    return in;
}

CommandRecord Effect::dispatch(PF_Cmd command, void *extra, PF_ParamDef **params, PF_LayerDef *output)
{
    std::lock_guard callLock(library_->callMutex());

    PF_InData in = makeInData();
    PF_OutData out;
    std::memset(&out, 0, sizeof out);
    out.out_flags = outFlagsPreset_;
    PF_OutData before;
    std::memcpy(&before, &out, sizeof out);

    CommandRecord record;
    record.command = command;
    CommandFrame frame(this, command);
    HostGLScope gl(hostContextMode_);
    {
        CommandFrame::Activation active(frame);
        activeFrame_ = &frame;
        try {
            record.returnCode = library_->entryPoint()(command, &in, &out, params, output, extra);
        } catch (...) {
            // A C entry point must not throw; the host survives it and says so.
            record.returnCode = -1;
            frame.addViolation("an exception escaped the entry point");
        }
        activeFrame_ = nullptr;
    }
    if (hostContextMode_ != HostContextMode::Leave)
        record.hostContext = gl.check();

    out.return_msg[PF_MAX_EFFECT_MSG_LEN] = '\0';
    record.returnMessage = out.return_msg;
    record.outDataWritten = std::memcmp(&before, &out, sizeof out) != 0;
    lastOutData_ = out;
    closeFrame(frame, record);
    history_.push_back(record);
    return record;
}

void Effect::closeFrame(const CommandFrame &frame, CommandRecord &record)
{
    const_cast<CommandFrame &>(frame).finishInto(record);
    for (const Checkout &checkout : checkouts_) {
        if (checkout.frameId != frame.id())
            continue;
        record.imbalances.push_back("parameter " + std::to_string(checkout.index) + " (\"" +
                                    params_.at(checkout.index).name() + "\") checked out and not checked in");
    }
    // A checkout is only valid within its command: forget the command's,
    // and the worlds made for them.
    std::erase_if(checkouts_, [&](const Checkout &c) { return c.frameId == frame.id(); });
    layerCopies_.clear();

    Application &application = Application::instance();
    for (const auto &handle : application.handles().liveFrom(frame.id()))
        record.imbalances.push_back("handle of " + std::to_string(handle.size) + " bytes not disposed");
    if (const auto n = application.aegp().liveEffectHandlesFrom(frame.id()))
        record.imbalances.push_back(std::to_string(n) + " effect handle(s) not disposed");
    if (const auto n = application.aegp().liveStreamsFrom(frame.id()))
        record.imbalances.push_back(std::to_string(n) + " stream(s) not disposed");
    for (auto &object : application.drawbot().liveFrom(frame.id()))
        record.imbalances.push_back(std::move(object));
}

PF_Err Effect::checkoutParam(PF_ParamIndex index, const CommandTime &time, PF_ParamDef *param)
{
    if (!params_.contains(index))
        return PF_Err_INVALID_INDEX;
    if (auto failure = injection_.checkoutFailure(index))
        return *failure;
    PF_ParamDef def = params_.valueAt(index, time);
    if (def.param_type == PF_Param_LAYER)
        def.u.ld = layerWorld(index, params_.at(index).declared().u.ld.default_layer, layerCopies_);
    *param = def;
    checkouts_.push_back({param, index, activeFrame_ != nullptr ? activeFrame_->id() : 0});
    return PF_Err_NONE;
}

PF_Err Effect::checkinParam(PF_ParamDef *param)
{
    // Found by the address the copy was checked out into; a copy moved
    // elsewhere is matched by type and id, the newest first.
    auto found = std::find_if(checkouts_.rbegin(), checkouts_.rend(),
                              [&](const Checkout &c) { return c.address == param; });
    if (found == checkouts_.rend()) {
        found = std::find_if(checkouts_.rbegin(), checkouts_.rend(), [&](const Checkout &c) {
            const PF_ParamDef &declared = params_.at(c.index).declared();
            return declared.param_type == param->param_type && declared.uu.id == param->uu.id;
        });
    }
    if (found == checkouts_.rend()) {
        reportViolation("check-in of a parameter that is not checked out");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    checkouts_.erase(std::next(found).base());
    return PF_Err_NONE;
}

PF_Err Effect::addParam(PF_ParamIndex index, const PF_ParamDef &def)
{
    if (activeFrame_ == nullptr || activeFrame_->command() != PF_Cmd_PARAMS_SETUP) {
        reportViolation("add_param outside parameter set-up");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    const int call = activeFrame_->countAddParam();
    if (auto failure = injection_.addParamFailure(call))
        return *failure;
    if (index != -1 && index != static_cast<PF_ParamIndex>(params_.size()))
        return PF_Err_INVALID_INDEX;
    for (auto &warning : params_.add(def))
        reportViolation(std::move(warning));
    return PF_Err_NONE;
}

PF_Err Effect::registerUI(const PF_CustomUIInfo &info)
{
    if (activeFrame_ == nullptr || activeFrame_->command() != PF_Cmd_PARAMS_SETUP) {
        reportViolation("register_ui outside parameter set-up");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    if (auto failure = injection_.registerUIFailure())
        return *failure;
    registeredUI_ = info;
    return PF_Err_NONE;
}

void Effect::noteUpdateParamUI(PF_ParamIndex index, const PF_ParamDef *def)
{
    updateParamUICalls_.push_back({index, def != nullptr ? def->ui_flags : -1});
}

} // namespace Orvyn::Host
