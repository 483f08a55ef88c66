// Failures a test asks the host to inject into one effect's commands.
//
// One rule serves every host function that can answer with an error: the
// k-th call from the moment the rule is armed (1-based), or every call, of
// the function named answers a chosen error and does nothing else. Functions
// are named as the calls are logged in a command's record:
//
//   callbacks   "checkout_param", "checkin_param", "add_param",
//               "register_ui", "get_pixel_data8", "get_pixel_data16",
//               "checkout_layer", "checkout_layer_pixels",
//               "checkin_layer_pixels", "checkout_output"
//   suites      "AcquireSuite", "ReleaseSuite", "host_new_handle",
//               "host_lock_handle", "iterate", "PF_GetPixelFormat",
//               "PF_UpdateParamUI",
//               "AEGP_GetNewEffectForEffect", "AEGP_ConvertEffectToCompTime",
//               "AEGP_GetEffectCameraMatrix", "AEGP_DisposeEffect",
//               "AEGP_GetNewEffectStreamByIndex", "AEGP_DisposeStream",
//               "AEGP_GetDynamicStreamFlags", "AEGP_SetDynamicStreamFlag",
//               "AEGP_RegisterWithAEGP", and those of the custom-UI,
//               application and drawing suites ("PF_GetDrawingReference",
//               "PF_AppGetBgColor", "GetSupplier", "NewBrush", "FillPath",
//               ...; DrawbotObjects.hpp)
//
// A refused function that hands out a pointer (host_new_handle,
// host_lock_handle) returns null; the error is then not seen. Functions
// without an error result (unlock, dispose, sprintf, strcpy) cannot be
// refused.
//
// Besides the rule: refusals of one suite by name, of one parameter's
// checkouts, of a layer's or the output's pixels, a failing iterate, and
// smart-render checkouts that succeed without a world. The counters are
// shared by all the commands of the effect and safe to use from render
// threads at once.
#pragma once

#include "hostapi/hostapi.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace Orvyn::Host {

class FailureInjection {
public:
    FailureInjection() = default;
    FailureInjection(const FailureInjection &) = delete;
    FailureInjection &operator=(const FailureInjection &) = delete;

    // ---- The rule --------------------------------------------------------
    // The k-th call of `function` from now on answers `error`; k = 0: every
    // call does.
    void failCall(const std::string &function, PF_Err error, int k = 0)
    {
        std::lock_guard lock(mutex_);
        calls_[function] = CallFailure{k, 0, error};
    }
    void allowCall(const std::string &function)
    {
        std::lock_guard lock(mutex_);
        calls_.erase(function);
    }
    // Counts one call of `function` and tells whether it is to fail.
    std::optional<PF_Err> nextFailure(const std::string &function)
    {
        std::lock_guard lock(mutex_);
        auto found = calls_.find(function);
        if (found == calls_.end())
            return std::nullopt;
        CallFailure &failure = found->second;
        ++failure.calls;
        if (failure.at != 0 && failure.calls != failure.at)
            return std::nullopt;
        return failure.error;
    }

    // ---- Shorthands for common cases of the rule -------------------------
    // The k-th handle allocation from now on returns null; 0 turns this off.
    void failHandleAllocationAt(int k) { armOrAllow("host_new_handle", PF_Err_OUT_OF_MEMORY, k); }
    // Every handle allocation returns null while this is on.
    void failEveryHandleAllocation(bool on)
    {
        if (on)
            failCall("host_new_handle", PF_Err_OUT_OF_MEMORY);
        else
            allowCall("host_new_handle");
    }
    // The k-th add_param call from now on answers `error` and adds
    // nothing; 0 turns this off.
    void failAddParamAt(int k, PF_Err error = PF_Err_OUT_OF_MEMORY) { armOrAllow("add_param", error, k); }
    // AEGP_GetNewEffectForEffect answers `error` and hands out no handle.
    void failEffectHandle(PF_Err error) { failCall("AEGP_GetNewEffectForEffect", error); }
    // AEGP_ConvertEffectToCompTime and AEGP_GetEffectCameraMatrix answer
    // `error` and write nothing.
    void failCompTimeConversion(PF_Err error) { failCall("AEGP_ConvertEffectToCompTime", error); }
    void failCameraQuery(PF_Err error) { failCall("AEGP_GetEffectCameraMatrix", error); }
    void allowCameraQuery() { allowCall("AEGP_GetEffectCameraMatrix"); }
    // register_ui answers `error` and registers nothing.
    void failRegisterUI(PF_Err error) { failCall("register_ui", error); }
    // The k-th call (1-based) of a function of the custom-UI, application or
    // drawing suites answers `error`. A failed call makes, adds, draws or
    // releases nothing (a failed ReleaseObject leaves its object live).
    void failDrawingCall(const std::string &function, PF_Err error, int k = 1) { failCall(function, error, k); }
    void allowDrawingCall(const std::string &function) { allowCall(function); }

    // ---- Refusals by what is asked for -----------------------------------
    // AcquireSuite of this name (every version) answers A_Err_MISSING_SUITE.
    void refuseSuite(const std::string &name)
    {
        std::lock_guard lock(mutex_);
        refusedSuites_.insert(name);
    }
    void allowSuite(const std::string &name)
    {
        std::lock_guard lock(mutex_);
        refusedSuites_.erase(name);
    }
    bool refusesSuite(const std::string &name) const
    {
        std::lock_guard lock(mutex_);
        return refusedSuites_.count(name) != 0;
    }

    // Every checkout of parameter `index` answers `error`.
    void failCheckout(PF_ParamIndex index, PF_Err error = PF_Err_BAD_CALLBACK_PARAM)
    {
        set(failingCheckouts_, index, error);
    }
    void allowCheckout(PF_ParamIndex index) { unset(failingCheckouts_, index); }
    std::optional<PF_Err> checkoutFailure(PF_ParamIndex index) const { return get(failingCheckouts_, index); }

    // Every world handed out for layer parameter `index` (by checkout, in
    // the parameter array or by checkout_layer_pixels; index 0 is the
    // input) is one whose pixels get_pixel_data8/16 refuse with `error`.
    void refuseLayerPixels(PF_ParamIndex index, PF_Err error = PF_Err_OUT_OF_MEMORY)
    {
        set(refusedLayerPixels_, index, error);
    }
    void allowLayerPixels(PF_ParamIndex index) { unset(refusedLayerPixels_, index); }
    std::optional<PF_Err> layerPixelRefusal(PF_ParamIndex index) const { return get(refusedLayerPixels_, index); }

    // The output world a render is given (the output parameter, or what
    // checkout_output hands out) is one whose pixels get_pixel_data8/16
    // refuse with `error`; the caller's output world is left untouched.
    void refuseOutputPixels(PF_Err error = PF_Err_OUT_OF_MEMORY)
    {
        std::lock_guard lock(mutex_);
        outputPixelRefusal_ = error;
    }
    void allowOutputPixels()
    {
        std::lock_guard lock(mutex_);
        outputPixelRefusal_.reset();
    }
    std::optional<PF_Err> outputPixelRefusal() const
    {
        std::lock_guard lock(mutex_);
        return outputPixelRefusal_;
    }

    // AEGP_GetNewEffectStreamByIndex of parameter `index` answers `error`;
    // what it leaves in the caller's variable is no stream.
    void failStreamLookup(PF_ParamIndex index, PF_Err error = PF_Err_INVALID_INDEX)
    {
        set(failingStreams_, index, error);
    }
    std::optional<PF_Err> streamLookupFailure(PF_ParamIndex index) const { return get(failingStreams_, index); }

    // "PF iterateFloat Suite" iterate calls answer `error` after visiting
    // `afterPixels` pixels.
    void failIterate(PF_Err error, long afterPixels = 0)
    {
        std::lock_guard lock(mutex_);
        iterateError_ = error;
        iterateFailsAfter_ = afterPixels;
    }
    std::optional<PF_Err> iterateError() const
    {
        std::lock_guard lock(mutex_);
        return iterateError_;
    }
    long iterateFailsAfter() const
    {
        std::lock_guard lock(mutex_);
        return iterateFailsAfter_;
    }

    // Smart render: checkout_layer_pixels / checkout_output succeed but
    // hand out no world.
    void nullLayerPixels(bool on) { nullLayerPixels_ = on; }
    bool nullLayerPixels() const { return nullLayerPixels_; }
    void nullOutputWorld(bool on) { nullOutputWorld_ = on; }
    bool nullOutputWorld() const { return nullOutputWorld_; }

    // Everything off.
    void clear()
    {
        std::lock_guard lock(mutex_);
        calls_.clear();
        refusedSuites_.clear();
        failingCheckouts_.clear();
        refusedLayerPixels_.clear();
        failingStreams_.clear();
        outputPixelRefusal_.reset();
        iterateError_.reset();
        iterateFailsAfter_ = 0;
        nullLayerPixels_ = false;
        nullOutputWorld_ = false;
    }

private:
    struct CallFailure {
        int at = 0; // 0: every call
        int calls = 0;
        PF_Err error = PF_Err_NONE;
    };
    using ByIndex = std::map<PF_ParamIndex, PF_Err>;

    void armOrAllow(const std::string &function, PF_Err error, int k)
    {
        if (k > 0)
            failCall(function, error, k);
        else
            allowCall(function);
    }
    void set(ByIndex &map, PF_ParamIndex index, PF_Err error)
    {
        std::lock_guard lock(mutex_);
        map[index] = error;
    }
    void unset(ByIndex &map, PF_ParamIndex index)
    {
        std::lock_guard lock(mutex_);
        map.erase(index);
    }
    std::optional<PF_Err> get(const ByIndex &map, PF_ParamIndex index) const
    {
        std::lock_guard lock(mutex_);
        auto found = map.find(index);
        if (found == map.end())
            return std::nullopt;
        return found->second;
    }

    mutable std::mutex mutex_;
    std::map<std::string, CallFailure> calls_;
    std::set<std::string> refusedSuites_;
    ByIndex failingCheckouts_;
    ByIndex refusedLayerPixels_;
    ByIndex failingStreams_;
    std::optional<PF_Err> outputPixelRefusal_;
    std::optional<PF_Err> iterateError_;
    long iterateFailsAfter_ = 0;
    std::atomic<bool> nullLayerPixels_ = false;
    std::atomic<bool> nullOutputWorld_ = false;
};

} // namespace Orvyn::Host
