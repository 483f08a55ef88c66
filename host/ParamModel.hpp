// The parameters of one effect instance as the host holds them.
//
// `add_param` definitions are kept as declared, quirks and all: duplicate
// ids (parameters are addressed by index), a choice count smaller than the
// number of pop-up names, defaults outside the valid range, empty names, a
// check box with an empty name and a label. The host copies every string of
// a definition (name, pop-up names, check-box label) when it is added, so
// the plug-in's buffers may change afterwards. Parameter 0 is the input
// layer, added by the host itself.
//
// Values. Each parameter's current value starts at its declared default and
// tests may set it; the host never clamps, so an effect receives exactly
// what was declared or set. A value may instead be a function of time. A
// checkout hands out a copy of the definition with the value at the
// requested time.
//
// Points. A point's default is a percentage of the layer (16.16 fixed
// point, 50.0 = the middle). Until a test sets the point, its value is
// derived from that default on the full-resolution layer size at the time
// of the checkout: value = round(default * size / 100), both in 16.16, so
// 50% of a 640-pixel-wide layer is 320.0. Point values are in
// full-resolution layer pixels whatever the preview downsample.
//
// Layers. A layer parameter is set to no layer, the effect's own input or
// another image. Its checked-out world is made by the effect at checkout
// (see Effect): no pixels, the render's input as it stands, or a copy of
// the image at the preview downsample.
//
// Visibility. Each parameter has a dynamic-stream flag word whose HIDDEN bit
// starts set exactly when the parameter was declared with PF_PUI_INVISIBLE;
// the stream suites read and change it.
#pragma once

#include "host/CommandTime.hpp"
#include "hostapi/hostapi.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvyn::Host {

class World;

// What a layer parameter is set to.
enum class LayerChoice {
    None,  // no layer: the checked-out world has no pixels
    Input, // the effect's own input layer
    Image  // another layer: an image the test provides (setLayerImage)
};

// Gives a parameter its value at a time by writing the value fields of the
// copy being checked out.
using ValueAtTime = std::function<void(PF_ParamDef &def, const CommandTime &time)>;

class ParamEntry {
public:
    ParamEntry() = default;
    ParamEntry(const ParamEntry &) = delete;
    ParamEntry &operator=(const ParamEntry &) = delete;

    // The definition as added; its string pointers point at the host's copies.
    const PF_ParamDef &declared() const { return declared_; }
    PF_ParamType type() const { return declared_.param_type; }
    std::string name() const { return declared_.name; }
    A_long id() const { return declared_.uu.id; }
    // The '|'-separated names of a pop-up, split; empty for other types.
    std::vector<std::string> popupItems() const;
    // The check box's label, or nothing when it had none.
    const std::optional<std::string> &checkboxLabel() const { return checkboxLabel_; }

    AEGP_DynStreamFlags streamFlags() const { return streamFlags_; }
    bool hidden() const { return (streamFlags_ & AEGP_DynStreamFlag_HIDDEN) != 0; }
    LayerChoice layer() const { return layer_; }
    // The image of LayerChoice::Image, at full resolution; null otherwise.
    World *layerImage() const { return layerImage_; }

private:
    friend class ParamModel;
    PF_ParamDef declared_{};
    PF_ParamDef current_{};
    std::optional<std::string> popupNames_;
    std::optional<std::string> checkboxLabel_;
    bool pointSet_ = false;
    ValueAtTime valueAtTime_;
    AEGP_DynStreamFlags streamFlags_ = AEGP_DynStreamFlag_NONE;
    LayerChoice layer_ = LayerChoice::Input;
    World *layerImage_ = nullptr;
};

class ParamModel {
public:
    ParamModel();

    // Back to the input layer alone, as before parameter set-up.
    void reset();
    // Appends a copy of `def`; returns warnings about it (a name that was not
    // terminated within its field is cut and reported). Never refuses.
    std::vector<std::string> add(const PF_ParamDef &def);

    std::size_t size() const { return entries_.size(); }
    bool contains(PF_ParamIndex index) const { return index >= 0 && std::size_t(index) < entries_.size(); }
    // Throws HostError for an index out of range.
    const ParamEntry &at(PF_ParamIndex index) const;

    // The full-resolution layer size that point defaults refer to.
    void setLayerSize(int width, int height);

    // A copy of the definition with its value at `time`. Layer parameters
    // carry the declaration; the caller supplies the world.
    PF_ParamDef valueAt(PF_ParamIndex index, const CommandTime &time) const
    {
        return valueAt(index, time, layerWidth_, layerHeight_);
    }
    // The same with point defaults taken on a layer of the size given (a
    // render's own, whatever other renders run at the same time).
    PF_ParamDef valueAt(PF_ParamIndex index, const CommandTime &time, int layerWidth, int layerHeight) const;

    // Setters; each throws HostError for an index out of range or a
    // parameter of another type.
    void setSlider(PF_ParamIndex index, A_long value);
    void setFixedSlider(PF_ParamIndex index, PF_Fixed value);
    void setFloatSlider(PF_ParamIndex index, PF_FpLong value);
    void setAngle(PF_ParamIndex index, PF_Fixed degrees);
    void setCheckbox(PF_ParamIndex index, bool value);
    void setColor(PF_ParamIndex index, PF_Pixel value);
    void setPoint(PF_ParamIndex index, PF_Fixed x, PF_Fixed y);
    void setPopup(PF_ParamIndex index, A_long value); // 1-based
    // None or Input; Image is set with setLayerImage.
    void setLayer(PF_ParamIndex index, LayerChoice choice);
    // Sets a layer parameter to another layer: `image` at full resolution,
    // not owned, which must outlive the commands that check it out. A
    // checkout hands out a copy at the preview downsample and the render's
    // depth (see Effect).
    void setLayerImage(PF_ParamIndex index, World &image);
    // Any type: the value comes from `valueAt` at each checkout; an empty
    // function returns to the stored value.
    void setValueAtTime(PF_ParamIndex index, ValueAtTime valueAt);

    void setStreamFlag(PF_ParamIndex index, AEGP_DynStreamFlags flag, bool set);
    void setHidden(PF_ParamIndex index, bool hidden) { setStreamFlag(index, AEGP_DynStreamFlag_HIDDEN, hidden); }

private:
    ParamEntry &entry(PF_ParamIndex index, PF_ParamType expected);

    // Stable addresses: checkouts point at the strings of an entry.
    std::vector<std::unique_ptr<ParamEntry>> entries_;
    int layerWidth_ = 640;
    int layerHeight_ = 480;
};

// The name a parameter type goes by in messages and tables ("slider").
const char *paramTypeName(PF_ParamType type);

} // namespace Orvyn::Host
