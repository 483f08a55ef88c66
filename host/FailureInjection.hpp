// Failures a test asks the host to inject into one effect's commands.
#pragma once

#include "hostapi/hostapi.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace Orvyn::Host {

class FailureInjection {
public:
    // AcquireSuite of this name (every version) answers A_Err_MISSING_SUITE.
    void refuseSuite(const std::string &name) { refusedSuites_.insert(name); }
    void allowSuite(const std::string &name) { refusedSuites_.erase(name); }
    bool refusesSuite(const std::string &name) const { return refusedSuites_.count(name) != 0; }

    // The k-th handle allocation from now on (1-based) returns null; 0
    // turns this off.
    void failHandleAllocationAt(int k)
    {
        handleFailsAt_ = k;
        handleAllocations_ = 0;
    }
    // Every handle allocation returns null while this is on.
    void failEveryHandleAllocation(bool on) { failEveryHandle_ = on; }
    // Counts one allocation and tells whether it is to fail.
    bool nextHandleAllocationFails()
    {
        ++handleAllocations_;
        return failEveryHandle_ || (handleFailsAt_ > 0 && handleAllocations_ == handleFailsAt_);
    }

    // The k-th add_param call of each parameter set-up (1-based) answers
    // `error` and adds nothing; 0 turns this off.
    void failAddParamAt(int k, PF_Err error = PF_Err_OUT_OF_MEMORY)
    {
        addParamFailsAt_ = k;
        addParamError_ = error;
    }
    std::optional<PF_Err> addParamFailure(int call) const
    {
        if (addParamFailsAt_ > 0 && call == addParamFailsAt_)
            return addParamError_;
        return std::nullopt;
    }

    // Every checkout of parameter `index` answers `error`.
    void failCheckout(PF_ParamIndex index, PF_Err error = PF_Err_BAD_CALLBACK_PARAM)
    {
        failingCheckouts_[index] = error;
    }
    void allowCheckout(PF_ParamIndex index) { failingCheckouts_.erase(index); }
    std::optional<PF_Err> checkoutFailure(PF_ParamIndex index) const
    {
        auto found = failingCheckouts_.find(index);
        if (found == failingCheckouts_.end())
            return std::nullopt;
        return found->second;
    }

    // "PF iterateFloat Suite" iterate calls answer `error` after visiting
    // `afterPixels` pixels.
    void failIterate(PF_Err error, long afterPixels = 0)
    {
        iterateError_ = error;
        iterateFailsAfter_ = afterPixels;
    }
    std::optional<PF_Err> iterateError() const { return iterateError_; }
    long iterateFailsAfter() const { return iterateFailsAfter_; }

    // Every world handed out for layer parameter `index` (by checkout, in
    // the parameter array or by checkout_layer_pixels) is one whose pixels
    // get_pixel_data8/16 refuse with `error`.
    void refuseLayerPixels(PF_ParamIndex index, PF_Err error = PF_Err_OUT_OF_MEMORY)
    {
        refusedLayerPixels_[index] = error;
    }
    void allowLayerPixels(PF_ParamIndex index) { refusedLayerPixels_.erase(index); }
    std::optional<PF_Err> layerPixelRefusal(PF_ParamIndex index) const
    {
        auto found = refusedLayerPixels_.find(index);
        if (found == refusedLayerPixels_.end())
            return std::nullopt;
        return found->second;
    }

    // AEGP_GetNewEffectStreamByIndex of parameter `index` answers `error`;
    // what it leaves in the caller's variable is no stream.
    void failStreamLookup(PF_ParamIndex index, PF_Err error = PF_Err_INVALID_INDEX)
    {
        failingStreams_[index] = error;
    }
    std::optional<PF_Err> streamLookupFailure(PF_ParamIndex index) const
    {
        auto found = failingStreams_.find(index);
        if (found == failingStreams_.end())
            return std::nullopt;
        return found->second;
    }

    // AEGP_GetNewEffectForEffect answers `error` and hands out no handle.
    void failEffectHandle(PF_Err error) { effectHandleError_ = error; }
    std::optional<PF_Err> effectHandleFailure() const { return effectHandleError_; }

    // AEGP_ConvertEffectToCompTime and AEGP_GetEffectCameraMatrix answer
    // `error` and write nothing.
    void failCompTimeConversion(PF_Err error) { compTimeError_ = error; }
    std::optional<PF_Err> compTimeFailure() const { return compTimeError_; }
    void failCameraQuery(PF_Err error) { cameraQueryError_ = error; }
    void allowCameraQuery() { cameraQueryError_.reset(); }
    std::optional<PF_Err> cameraQueryFailure() const { return cameraQueryError_; }

    // Smart render: checkout_layer_pixels / checkout_output succeed but
    // hand out no world.
    void nullLayerPixels(bool on) { nullLayerPixels_ = on; }
    bool nullLayerPixels() const { return nullLayerPixels_; }
    void nullOutputWorld(bool on) { nullOutputWorld_ = on; }
    bool nullOutputWorld() const { return nullOutputWorld_; }

    // The k-th call from now on (1-based) of the function named `function`
    // of the custom-UI, application or drawing suites answers `error`:
    // "PF_GetDrawingReference", "PF_AppGetBgColor", "GetSupplier",
    // "GetSurface", "NewBrush", "NewDefaultFont", "GetDefaultFontSize",
    // "NewPath", "ReleaseObject", "FillPath", "DrawString", "MoveTo",
    // "LineTo", "BezierTo", "AddRect", "Close". A failed call makes, adds,
    // draws or releases nothing (a failed ReleaseObject leaves its object
    // live). Several functions may be armed at once; each fails once.
    void failDrawingCall(const std::string &function, PF_Err error, int k = 1)
    {
        drawingFailures_[function] = DrawingFailure{k, 0, error};
    }
    void allowDrawingCall(const std::string &function) { drawingFailures_.erase(function); }
    // Counts one call of `function` and tells whether it is to fail.
    std::optional<PF_Err> nextDrawingCallFailure(const std::string &function)
    {
        auto found = drawingFailures_.find(function);
        if (found == drawingFailures_.end())
            return std::nullopt;
        DrawingFailure &failure = found->second;
        if (++failure.calls != failure.at)
            return std::nullopt;
        return failure.error;
    }

    // register_ui answers `error` and registers nothing.
    void failRegisterUI(PF_Err error) { registerUIError_ = error; }
    std::optional<PF_Err> registerUIFailure() const { return registerUIError_; }

    void clear() { *this = FailureInjection{}; }

private:
    struct DrawingFailure {
        int at = 1;
        int calls = 0;
        PF_Err error = PF_Err_NONE;
    };

    std::set<std::string> refusedSuites_;
    int handleFailsAt_ = 0;
    int handleAllocations_ = 0;
    bool failEveryHandle_ = false;
    int addParamFailsAt_ = 0;
    PF_Err addParamError_ = PF_Err_OUT_OF_MEMORY;
    std::map<PF_ParamIndex, PF_Err> failingCheckouts_;
    std::map<PF_ParamIndex, PF_Err> refusedLayerPixels_;
    std::map<PF_ParamIndex, PF_Err> failingStreams_;
    std::optional<PF_Err> effectHandleError_;
    std::optional<PF_Err> compTimeError_;
    std::optional<PF_Err> cameraQueryError_;
    std::optional<PF_Err> iterateError_;
    long iterateFailsAfter_ = 0;
    bool nullLayerPixels_ = false;
    bool nullOutputWorld_ = false;
    std::map<std::string, DrawingFailure> drawingFailures_;
    std::optional<PF_Err> registerUIError_;
};

} // namespace Orvyn::Host
