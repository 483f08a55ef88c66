// One effect instance of a plug-in, and the command driver that runs it.
//
// The driver builds PF_InData, PF_OutData, the parameter array (params[0]
// is the input layer) and the output world for each command, calls the
// plug-in's entry point and returns a CommandRecord: the result, every call
// the plug-in made into the host, and what was left unbalanced or broken.
//
// Threads. Every command keeps its own state (CommandCall.hpp): its time,
// worlds, parameter array, checkouts and the worlds made for them. Render
// commands (RENDER, SMART_PRE_RENDER, SMART_RENDER) of one instance may run
// on several threads at once, as a host renders frames in parallel, each
// thread with its own GL context; every other command runs alone in its
// plug-in (the library's call mutex), as a host's user-interface thread
// sends them. The settings and the parameter model are the instance's:
// change them between commands, not while a render runs; parameters that
// differ between concurrent renders are functions of time
// (ParamModel::setValueAtTime) and each render is given its own time.
//
// Life cycle. A plug-in library is set up once per process: globalSetup()
// refuses a library that was set up before (by any Effect), and the named
// commands after it refuse to run before set-up or after set-down. `send`
// is the raw entry for tests: any command number with any extra, no such
// checks. An Effect that set its plug-in up sends the set-down itself when
// it is destroyed, unless a test did.
//
// The accessors of what happened are for use between commands.
#pragma once

#include "host/CommandCall.hpp"
#include "host/CommandFrame.hpp"
#include "host/CommandRecord.hpp"
#include "host/CompositionCamera.hpp"
#include "host/FailureInjection.hpp"
#include "host/ParamModel.hpp"
#include "host/PluginLibrary.hpp"
#include "host/CommandTime.hpp"
#include "host/World.hpp"
#include "hostapi/hostapi.h"

#include <cstdint>
#include <utility>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Orvyn::Host {

struct UpdateParamUICall {
    PF_ParamIndex index;
    PF_ParamUIFlags uiFlags; // of the definition passed, -1 when none was
};

struct StreamFlagCall {
    PF_ParamIndex index;
    AEGP_DynStreamFlags flag;
    bool undoable;
    bool set;
};

// A custom-UI event as the host sends it (PF_Cmd_EVENT).
struct CustomUIEvent {
    PF_WindowType window = PF_Window_EFFECT;
    PF_EventType type = PF_Event_DRAW;
    // Effect controls window: the parameter whose control gets the event,
    // the part of it, and that part's frame.
    PF_ParamIndex index = 1;
    PF_EffectArea area = PF_EA_CONTROL;
    PF_LRect frame{0, 0, 200, 50};
    // Clicks and cursor adjustments: where the pointer is.
    PF_Point point{0, 0};
};

class Effect {
public:
    explicit Effect(std::shared_ptr<PluginLibrary> library);
    ~Effect();
    Effect(const Effect &) = delete;
    Effect &operator=(const Effect &) = delete;

    PluginLibrary &library() { return *library_; }
    const PiPLInfo &pipl() const { return library_->pipl(); }
    PF_ProgPtr effectRef() const { return effectRef_; }

    // ---- Commands ------------------------------------------------------
    // The about text is the record's returnMessage.
    CommandRecord about();
    // Checks my_version, out_flags and out_flags2 against the PiPL on
    // success; a difference is a violation. Throws HostError when the
    // library was set up before in this process.
    CommandRecord globalSetup();
    // Starts a fresh parameter list (the input layer alone); checks
    // num_params against the parameters added on success.
    CommandRecord paramsSetup();
    CommandRecord globalSetdown();
    // RENDER with `input` as params[0] and `output` as the output world.
    // Both must be 8-bit unless the plug-in declares deep colour (16-bit)
    // or float colour with smart render (float); the host refuses smart
    // plug-ins here. Writes outside either world, and 16-bit channels above
    // 32768, are violations.
    CommandRecord render(World &input, World &output);
    // The same at `time` instead of the effect's time setting.
    CommandRecord render(World &input, World &output, const CommandTime &time);
    // SMART_PRE_RENDER with `request` (the whole input when null): the
    // output rectangles start empty, and checkout_layer records each
    // checkout. For smart plug-ins only; the depth rules of render apply.
    CommandRecord smartPreRender(World &input, const PF_RenderRequest *request = nullptr);
    CommandRecord smartPreRender(World &input, const CommandTime &time, const PF_RenderRequest *request = nullptr);
    // SMART_RENDER after a pre-render of the same input: checkout ids not
    // checked out in the pre-render are refused. Checks the worlds as
    // render does.
    CommandRecord smartRender(World &input, World &output);
    CommandRecord smartRender(World &input, World &output, const CommandTime &time);
    // The output of the last successful pre-render, and its checkouts by
    // checkout id.
    const PF_PreRenderOutput &lastPreRenderOutput() const { return lastPreRender_.output; }
    using LayerCheckout = Host::LayerCheckout;
    const LayerCheckouts &layerCheckouts() const { return lastPreRender_.checkouts; }

    CommandRecord userChangedParam(PF_ParamIndex index);
    // The user changes parameter `index` in the effect controls: `change`
    // sets the new value through the parameter model, and when the
    // parameter was declared with PF_ParamFlag_SUPERVISE the host tells the
    // plug-in with USER_CHANGED_PARAM, as it would; the record of that
    // command, or nothing for a parameter that is not supervised. The
    // model's setters alone never send a command.
    std::optional<CommandRecord> userChanges(PF_ParamIndex index, const std::function<void(ParamModel &)> &change);
    // EVENT with a PF_EventExtra made from `event`. The host sends events
    // only to a plug-in that registered its custom UI at parameter set-up,
    // and only from the windows it registered for (HostError otherwise). A
    // draw event's context carries a drawing (the recording drawing suites,
    // DrawbotObjects.hpp) that ends with the command; other events have
    // none. What the plug-in wrote into the extra is lastEventExtra().
    CommandRecord event(const CustomUIEvent &event);
    // The extra of the last event after the command (its context is gone:
    // contextH is null).
    const PF_EventExtra &lastEventExtra() const { return lastEventExtra_; }
    CommandRecord updateParamsUI();
    // Raw: any command, any extra, no life-cycle checks. The parameter
    // array is passed once parameters are set up; there is no output world.
    CommandRecord send(PF_Cmd command, void *extra = nullptr);

    // ---- Settings ------------------------------------------------------
    // What the host does about GL around each command (default Leave).
    void setHostContextMode(HostContextMode mode) { hostContextMode_ = mode; }
    void setTime(const CommandTime &time) { time_ = time; }
    // What out_data's out_flags hold when a command starts (0 by default).
    // Global set-up then expects the PiPL's flags added to them.
    void setOutFlagsPreset(PF_OutFlags flags) { outFlagsPreset_ = flags; }
    const CommandTime &time() const { return time_; }
    void setDownsample(PF_RationalScale x, PF_RationalScale y);
    // The full-resolution layer size (point defaults, in_data width and
    // height outside a render). Render keeps it when its input world is
    // that size at the current downsample, and otherwise sets it from the
    // input world.
    void setLayerSize(int width, int height);
    // The image layer parameters set to the input layer check out outside a
    // render (none by default). Not owned.
    //
    // Layer parameters (ParamModel::setLayer, setLayerImage) hand out, at a
    // checkout, in the parameter array and through checkout_layer_pixels:
    // for none, a world without pixels; for the input, the render's input
    // world itself (already at the preview downsample); for an image, a copy
    // made for that command at the preview's downsample_x / downsample_y
    // (WorldResample.hpp) and at the depth of the input (8-bit when no
    // input is set), kept until the command ends.
    void setInputLayer(World *input) { inputLayer_ = input; }
    // The composition camera (CompositionCamera.hpp): one for every time, or
    // one that moves with composition time. Until a test sets one, the host's
    // default camera for the full-resolution layer size.
    void setCamera(const HostCamera &camera);
    void setCamera(CameraAtTime camera) { camera_ = std::move(camera); }
    HostCamera cameraAt(const A_Time &compTime) const;
    // Where the effect's layer starts in its composition, in seconds: effect
    // time t is composition time t + start (0 by default).
    void setLayerStart(double seconds) { layerStartSeconds_ = seconds; }
    double layerStart() const { return layerStartSeconds_; }

    ParamModel &params() { return params_; }
    const ParamModel &params() const { return params_; }
    FailureInjection &injection() { return injection_; }

    // ---- What happened -------------------------------------------------
    const std::vector<CommandRecord> &history() const { return history_; }
    const PF_OutData &lastOutData() const { return lastOutData_; }
    const std::vector<UpdateParamUICall> &updateParamUICalls() const { return updateParamUICalls_; }
    const std::vector<StreamFlagCall> &streamFlagCalls() const { return streamFlagCalls_; }
    const std::optional<PF_CustomUIInfo> &registeredUI() const { return registeredUI_; }
    // Names this effect's plug-in gave AEGP_RegisterWithAEGP.
    const std::vector<std::string> &registeredNames() const { return registeredNames_; }
    // Parameter copies checked out by commands that are running now.
    std::size_t outstandingCheckouts() const;

    // ---- Used by the host's callbacks, on the command's thread ---------
    // Each works on the command running on the calling thread.
    PF_Err checkoutParam(PF_ParamIndex index, const CommandTime &time, PF_ParamDef *param);
    PF_Err checkinParam(PF_ParamDef *param);
    PF_Err addParam(PF_ParamIndex index, const PF_ParamDef &def);
    // register_ui: only during parameter set-up; an injected failure
    // registers nothing.
    PF_Err registerUI(const PF_CustomUIInfo &info);
    void noteUpdateParamUI(PF_ParamIndex index, const PF_ParamDef *def);
    void noteStreamFlag(const StreamFlagCall &call);
    void noteRegistration(std::string name);
    PF_Err checkoutLayer(PF_ParamIndex index, A_long checkoutId, const PF_RenderRequest &request,
                         const CommandTime &time, PF_CheckoutResult *result);
    PF_Err checkoutLayerPixels(A_long checkoutId, PF_EffectWorld **pixels);
    PF_Err checkinLayerPixels(A_long checkoutId);
    PF_Err checkoutOutput(PF_EffectWorld **output);
    // The frame of this effect's command on the calling thread, or null.
    CommandFrame *activeFrame() const;

private:
    // The command's parameter array: copies at the command's time.
    struct ParamArray {
        std::vector<PF_ParamDef> defs;
        std::vector<PF_ParamDef *> pointers;
        LayerCopies layerCopies;
    };
    // What a successful smart pre-render leaves for the smart render of the
    // same input.
    struct PreRender {
        PF_PreRenderOutput output{};
        LayerCheckouts checkouts;
    };

    void requireState(GlobalState state, const char *command) const;
    void requireParamsSetUp(const char *command) const;
    void checkWorldDepth(const World &world, const char *role) const;
    void requireSmart(const char *command, bool smart) const;
    // A call at the current settings (and `time`), with the layer size of
    // `input` when there is one.
    std::unique_ptr<CommandCall> newCall(PF_Cmd command, const CommandTime &time, const World *input = nullptr);
    std::unique_ptr<CommandCall> newCall(PF_Cmd command) { return newCall(command, time_); }
    CommandCall *callOnThisThread() const;

    ParamArray makeParamArray(CommandCall &call) const;
    // The world layer parameter `index` hands out now in `call`; a world
    // made for it goes into `copies`.
    PF_EffectWorld layerWorld(const CommandCall &call, PF_ParamIndex index, A_long defaultLayer,
                              LayerCopies &copies) const;
    PF_InData makeInData(const CommandCall &call) const;

    // Runs a render command of `call`, whose input is the layer the
    // parameters see, and checks the worlds after it.
    CommandRecord renderWith(CommandCall &call, void *extra, PF_LayerDef *outputDef);
    // Runs the command of `call` with the plug-in's entry point.
    CommandRecord dispatch(CommandCall &call, void *extra, PF_ParamDef **params, PF_LayerDef *output);
    CommandRecord dispatch(PF_Cmd command, void *extra, bool withParams);
    // What the command left unbalanced, into its record.
    void closeCall(CommandCall &call, CommandRecord &record);
    void keepRecord(const CommandRecord &record, const PF_OutData &out);

    std::shared_ptr<PluginLibrary> library_;
    PF_ProgPtr effectRef_;
    bool setUpHere_ = false;
    bool paramsSetUp_ = false;

    // Settings, read by every command as it starts.
    HostContextMode hostContextMode_ = HostContextMode::Leave;
    PF_OutFlags outFlagsPreset_ = 0;
    CommandTime time_;
    LayerGeometry geometry_;
    World *inputLayer_ = nullptr;
    CameraAtTime camera_; // empty: the default camera
    double layerStartSeconds_ = 0.0;

    ParamModel params_;
    FailureInjection injection_;

    // Guards everything below, which commands on several threads write.
    mutable std::mutex mutex_;
    std::vector<CommandCall *> running_;
    std::map<const World *, PreRender> preRenders_; // by the input pre-rendered
    PreRender lastPreRender_;
    std::vector<CommandRecord> history_;
    PF_OutData lastOutData_{};
    std::vector<UpdateParamUICall> updateParamUICalls_;
    std::vector<StreamFlagCall> streamFlagCalls_;
    std::optional<PF_CustomUIInfo> registeredUI_;
    PF_EventExtra lastEventExtra_{};
    std::vector<std::string> registeredNames_;
};

} // namespace Orvyn::Host
