/*
 * Stores each parameter as an entry with two definitions, one as declared and one carrying the
 * current value. Adding a parameter fills both, the typed value setters change only the second,
 * and valueAt returns a copy of it after working out unset points and applying a time function.
 * Layer choices and stream flags sit beside the definitions, so changing them leaves both
 * untouched. Nothing here locks, so callers must keep changes apart from concurrent reads.
 */
#include "host/ParamModel.hpp"

#include "host/HostError.hpp"

#include <cstdint>
#include <cstring>

namespace Orvyn::Host {

namespace {

// round(percent * size / 100) in 16.16, halves away from zero.
PF_Fixed percentOfSize(PF_Fixed percent, int size)
{
    // The product needs 64 bits: 100.0 is 6553600 in 16.16, and times 640 it exceeds 32 bits. For
    // 50.0 of 640, 3276800 * 640 / 100 = 20971520, which is 320.0. Adding 50 before dividing
    // rounds to nearest, and negative values are mirrored so that -150 gives -2 just as 150 gives
    // 2.
    const std::int64_t scaled = static_cast<std::int64_t>(percent) * size;
    const std::int64_t rounded = scaled >= 0 ? (scaled + 50) / 100 : -((-scaled + 50) / 100);
    return static_cast<PF_Fixed>(rounded);
}

// Points are left out because their default is a percentage that valueAt turns into pixels once
// the layer size is known. Layers and groups have no value to start.
void setStartValue(PF_ParamDef &def)
{
    switch (def.param_type) {
    case PF_Param_SLIDER:
        def.u.sd.value = def.u.sd.default_value;
        break;
    case PF_Param_FIX_SLIDER:
        def.u.fd.value = def.u.fd.default_value;
        break;
    case PF_Param_FLOAT_SLIDER:
        def.u.fs_d.value = def.u.fs_d.default_value;
        break;
    case PF_Param_ANGLE:
        def.u.ad.value = def.u.ad.default_value;
        break;
    case PF_Param_CHECKBOX:
        def.u.bd.value = def.u.bd.default_value;
        break;
    case PF_Param_COLOR:
        def.u.cd.value = def.u.cd.default_value;
        break;
    case PF_Param_POPUP:
        def.u.pd.value = def.u.pd.default_value;
        break;
    default:
        break;
    }
}

} // namespace

const char *paramTypeName(PF_ParamType type)
{
    switch (type) {
    case PF_Param_LAYER:
        return "layer";
    case PF_Param_SLIDER:
        return "slider";
    case PF_Param_FIX_SLIDER:
        return "fixed slider";
    case PF_Param_ANGLE:
        return "angle";
    case PF_Param_CHECKBOX:
        return "check box";
    case PF_Param_COLOR:
        return "colour";
    case PF_Param_POINT:
        return "point";
    case PF_Param_POPUP:
        return "pop-up";
    case PF_Param_NO_DATA:
        return "no data";
    case PF_Param_FLOAT_SLIDER:
        return "float slider";
    case PF_Param_GROUP_START:
        return "group start";
    case PF_Param_GROUP_END:
        return "group end";
    default:
        return "unknown";
    }
}

std::vector<std::string> ParamEntry::popupItems() const
{
    std::vector<std::string> items;
    if (type() != PF_Param_POPUP || !popupNames_)
        return items;
    std::string::size_type start = 0;
    for (;;) {
        const auto bar = popupNames_->find('|', start);
        // At the last name bar is npos, and substr cuts the oversized length at the end of the
        // string. "A|B" gives two items, "A|" gives "A" and an empty one, and an empty string
        // gives one empty item.
        items.push_back(popupNames_->substr(start, bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return items;
}

ParamModel::ParamModel()
{
    reset();
}

// Every entry is destroyed, so string pointers in definitions handed out earlier become invalid.
void ParamModel::reset()
{
    entries_.clear();
    auto input = std::make_unique<ParamEntry>();
    input->declared_.param_type = PF_Param_LAYER;
    std::strcpy(input->declared_.name, "Input");
    input->declared_.u.ld.default_layer = PF_LayerDefault_MYSELF;
    input->current_ = input->declared_;
    entries_.push_back(std::move(input));
}

std::vector<std::string> ParamModel::add(const PF_ParamDef &def)
{
    std::vector<std::string> warnings;
    auto entry = std::make_unique<ParamEntry>();
    PF_ParamDef &declared = entry->declared_;
    declared = def;
    // The terminator is looked for within the field alone, since reading an unterminated name as a
    // string would run past it. The cut gives up the last character and happens before the name is
    // used in the warning.
    if (std::memchr(def.name, '\0', sizeof def.name) == nullptr) {
        declared.name[sizeof declared.name - 1] = '\0';
        warnings.push_back("parameter name \"" + std::string(declared.name) +
                           "...\" is not terminated within " + std::to_string(PF_MAX_PARAM_NAME_LEN) +
                           " characters");
    }
    switch (def.param_type) {
    case PF_Param_POPUP:
        if (def.u.pd.names != nullptr) {
            // The definition is pointed at the entry's own string. Entries live on the heap and
            // are never moved, so the pointer holds even when the vector grows.
            entry->popupNames_ = def.u.pd.names;
            declared.u.pd.names = entry->popupNames_->c_str();
        }
        break;
    case PF_Param_CHECKBOX:
        if (def.u.bd.label != nullptr) {
            entry->checkboxLabel_ = def.u.bd.label;
            declared.u.bd.label = entry->checkboxLabel_->c_str();
        }
        break;
    case PF_Param_LAYER:
        // A layer that does not default to the effect's own layer starts with no layer, whatever
        // other default it declares; the declared value itself is kept.
        entry->layer_ = def.u.ld.default_layer == PF_LayerDefault_MYSELF ? LayerChoice::Input : LayerChoice::None;
        break;
    default:
        break;
    }
    if ((def.ui_flags & PF_PUI_INVISIBLE) != 0)
        entry->streamFlags_ |= AEGP_DynStreamFlag_HIDDEN;
    // Copied only after the name is cut and the strings are redirected, so the current definition
    // never refers to the plug-in's buffers.
    entry->current_ = declared;
    setStartValue(entry->current_);
    entries_.push_back(std::move(entry));
    return warnings;
}

const ParamEntry &ParamModel::at(PF_ParamIndex index) const
{
    if (!contains(index))
        throw HostError("no parameter " + std::to_string(index) + " (there are " + std::to_string(size()) + ")");
    return *entries_[static_cast<std::size_t>(index)];
}

// The setters go through here, so a wrong index or type throws before anything is written to the
// union. Writing another type's member would corrupt the value the parameter really holds.
ParamEntry &ParamModel::entry(PF_ParamIndex index, PF_ParamType expected)
{
    ParamEntry &found = const_cast<ParamEntry &>(at(index));
    if (found.type() != expected)
        throw HostError("parameter " + std::to_string(index) + " is a " + paramTypeName(found.type()) +
                        ", not a " + paramTypeName(expected));
    return found;
}

void ParamModel::setLayerSize(int width, int height)
{
    layerWidth_ = width;
    layerHeight_ = height;
}

PF_ParamDef ParamModel::valueAt(PF_ParamIndex index, const CommandTime &time, int layerWidth, int layerHeight) const
{
    const ParamEntry &found = at(index);
    PF_ParamDef def = found.current_;
    // The percentage is read from the declaration at every call, so an unset point follows the
    // given size: 50.0 is 320.0 on a width of 640 and 960.0 on 1920.
    if (def.param_type == PF_Param_POINT && !found.pointSet_) {
        def.u.td.x_value = percentOfSize(found.declared_.u.td.x_default, layerWidth);
        def.u.td.y_value = percentOfSize(found.declared_.u.td.y_default, layerHeight);
    }
    // Runs last and on the copy, so it can override a set value or a derived point without
    // changing what is stored. Fields it leaves alone keep those values.
    if (found.valueAtTime_)
        found.valueAtTime_(def, time);
    return def;
}

void ParamModel::setSlider(PF_ParamIndex index, A_long value)
{
    entry(index, PF_Param_SLIDER).current_.u.sd.value = value;
}

void ParamModel::setFixedSlider(PF_ParamIndex index, PF_Fixed value)
{
    entry(index, PF_Param_FIX_SLIDER).current_.u.fd.value = value;
}

void ParamModel::setFloatSlider(PF_ParamIndex index, PF_FpLong value)
{
    entry(index, PF_Param_FLOAT_SLIDER).current_.u.fs_d.value = value;
}

void ParamModel::setAngle(PF_ParamIndex index, PF_Fixed degrees)
{
    entry(index, PF_Param_ANGLE).current_.u.ad.value = degrees;
}

void ParamModel::setCheckbox(PF_ParamIndex index, bool value)
{
    entry(index, PF_Param_CHECKBOX).current_.u.bd.value = value ? 1 : 0;
}

void ParamModel::setColor(PF_ParamIndex index, PF_Pixel value)
{
    entry(index, PF_Param_COLOR).current_.u.cd.value = value;
}

void ParamModel::setPoint(PF_ParamIndex index, PF_Fixed x, PF_Fixed y)
{
    ParamEntry &point = entry(index, PF_Param_POINT);
    point.current_.u.td.x_value = x;
    point.current_.u.td.y_value = y;
    // A flag is needed because no coordinate can mean unset: a point set to (0, 0) must stay there
    // instead of returning to its default.
    point.pointSet_ = true;
}

void ParamModel::setPopup(PF_ParamIndex index, A_long value)
{
    entry(index, PF_Param_POPUP).current_.u.pd.value = value;
}

void ParamModel::setLayer(PF_ParamIndex index, LayerChoice choice)
{
    // Refused before the entry is touched, so an Image choice is never stored without its picture.
    if (choice == LayerChoice::Image)
        throw HostError("parameter " + std::to_string(index) + ": a layer set to an image needs the image");
    ParamEntry &layer = entry(index, PF_Param_LAYER);
    layer.layer_ = choice;
    // Drops the pointer to an earlier image, which the caller may destroy once no command uses it.
    layer.layerImage_ = nullptr;
}

void ParamModel::setLayerImage(PF_ParamIndex index, World &image)
{
    ParamEntry &layer = entry(index, PF_Param_LAYER);
    layer.layer_ = LayerChoice::Image;
    layer.layerImage_ = &image;
}

void ParamModel::setValueAtTime(PF_ParamIndex index, ValueAtTime valueAt)
{
    // Uses at instead of entry because a time function may be given to a parameter of any type;
    // only the index is checked.
    const_cast<ParamEntry &>(at(index)).valueAtTime_ = std::move(valueAt);
}

void ParamModel::setStreamFlag(PF_ParamIndex index, AEGP_DynStreamFlags flag, bool set)
{
    ParamEntry &found = const_cast<ParamEntry &>(at(index));
    // Only the bits in flag change, so hiding or showing a parameter keeps its other stream flags.
    if (set)
        found.streamFlags_ |= flag;
    else
        found.streamFlags_ &= ~flag;
}

} // namespace Orvyn::Host
