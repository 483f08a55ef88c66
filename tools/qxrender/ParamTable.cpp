/*
 * Prints an effect's parameters as a text table with aligned columns. formatParamTable walks the
 * model in index order and, for each entry, joins the text from details, which depends on the
 * parameter's type, with the text from flags, which does not. Both may come back empty, so
 * separators are added only between parts that exist. The small helpers above them turn raw
 * numbers into readable ones.
 */
#include "ParamTable.hpp"

#include <cstdio>
#include <iomanip>
#include <sstream>
#include <vector>

namespace Orvyn::Tools {

namespace {

// A decimal with no trailing zeros: 12.75, -90.5, 100.
std::string decimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string shown = text;
    // "%.4f" always writes a point for a finite number, so the trimming stops there at the latest:
    // "100.0000" becomes "100." and then "100", keeping the zeros of the whole part.
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.')
        shown.pop_back();
    // A tiny negative such as -0.00001 prints as "-0.0000" and is trimmed to "-0".
    return shown == "-0" ? "0" : shown;
}

// PF_Fixed counts in steps of 1/65536, so 835584 is shown as 12.75.
std::string fixed(PF_Fixed value)
{
    return decimal(value / 65536.0);
}

// std::hex stays in force on a stream once set. Using a stream of its own here keeps the UI sizes
// that flags writes afterwards in decimal.
std::string hex(long value)
{
    std::ostringstream text;
    text << "0x" << std::hex << static_cast<unsigned long>(value);
    return text.str();
}

// Red 255, green 128 and blue 0 with full alpha give "#FF8000 alpha 255".
std::string colour(const PF_Pixel &pixel)
{
    char text[32];
    std::snprintf(text, sizeof text, "#%02X%02X%02X alpha %d", pixel.red, pixel.green, pixel.blue, pixel.alpha);
    return text;
}

std::string details(const Host::ParamEntry &entry)
{
    const PF_ParamDef &def = entry.declared();
    std::ostringstream text;
    // def.u is a union, so param_type decides which member may be read; each case must stay with
    // its own member.
    switch (def.param_type) {
    case PF_Param_LAYER:
        text << "default " << (def.u.ld.default_layer == PF_LayerDefault_MYSELF ? "this layer" : "none");
        break;
    case PF_Param_SLIDER:
        text << "valid " << def.u.sd.valid_min << ".." << def.u.sd.valid_max << ", slider " << def.u.sd.slider_min
             << ".." << def.u.sd.slider_max << ", default " << def.u.sd.default_value;
        break;
    case PF_Param_FIX_SLIDER:
        text << "valid " << fixed(def.u.fd.valid_min) << ".." << fixed(def.u.fd.valid_max) << ", slider "
             << fixed(def.u.fd.slider_min) << ".." << fixed(def.u.fd.slider_max) << ", default "
             << fixed(def.u.fd.default_value) << ", precision " << def.u.fd.precision;
        if (def.u.fd.display_flags & PF_ValueDisplayFlag_PERCENT)
            text << ", percent";
        break;
    case PF_Param_FLOAT_SLIDER:
        text << "valid " << decimal(def.u.fs_d.valid_min) << ".." << decimal(def.u.fs_d.valid_max) << ", slider "
             << decimal(def.u.fs_d.slider_min) << ".." << decimal(def.u.fs_d.slider_max) << ", default "
             << decimal(def.u.fs_d.default_value) << ", precision " << def.u.fs_d.precision;
        if (def.u.fs_d.display_flags & PF_ValueDisplayFlag_PERCENT)
            text << ", percent";
        text << ", curve tolerance " << decimal(def.u.fs_d.curve_tolerance);
        break;
    case PF_Param_ANGLE:
        text << "default " << fixed(def.u.ad.default_value) << " degrees";
        break;
    case PF_Param_CHECKBOX:
        text << "default " << (def.u.bd.default_value ? "on" : "off");
        if (entry.checkboxLabel())
            text << ", label \"" << *entry.checkboxLabel() << "\"";
        break;
    case PF_Param_COLOR:
        text << "default " << colour(def.u.cd.default_value);
        break;
    case PF_Param_POINT:
        text << "default " << fixed(def.u.td.x_default) << "%, " << fixed(def.u.td.y_default) << "% of the layer";
        break;
    case PF_Param_POPUP: {
        // Only the choices the pop-up offers: names beyond its count are
        // not ones it can take.
        std::vector<std::string> items = entry.popupItems();
        const A_long choices = def.u.pd.num_choices;
        // With a count of 3 and four names, the fourth is dropped. A negative count leaves the
        // list as it is.
        if (choices >= 0 && items.size() > static_cast<std::size_t>(choices))
            items.resize(static_cast<std::size_t>(choices));
        const A_long chosen = def.u.pd.default_value;
        // Defaults count from 1, so 2 picks items[1]. A default of 0, or one past the last name,
        // is printed as a number instead of being used as an index.
        if (chosen >= 1 && static_cast<std::size_t>(chosen) <= items.size())
            text << "default \"" << items[static_cast<std::size_t>(chosen - 1)] << "\"";
        else
            text << "default " << chosen << " (not one of its choices)";
        text << ", " << items.size() << (items.size() == 1 ? " choice: " : " choices: ");
        for (std::size_t i = 0; i < items.size(); ++i)
            text << (i ? " | " : "") << items[i];
        break;
    }
    // Types without a case give an empty string, and their rows show flags at most.
    default:
        break;
    }
    return text.str();
}

// Builds up to three parts, each left out when zero, and puts a comma before a part only if an
// earlier one was written.
std::string flags(const PF_ParamDef &def)
{
    std::ostringstream text;
    if (def.flags != 0)
        text << "flags " << hex(def.flags);
    if (def.ui_flags != 0) {
        // The hex value shows the whole field, so bits without a name below still appear.
        text << (def.flags != 0 ? ", " : "") << "UI flags " << hex(def.ui_flags);
        std::vector<const char *> names;
        if (def.ui_flags & PF_PUI_CONTROL)
            names.push_back("control");
        if (def.ui_flags & PF_PUI_INVISIBLE)
            names.push_back("invisible");
        if (!names.empty()) {
            text << " (";
            for (std::size_t i = 0; i < names.size(); ++i)
                text << (i ? ", " : "") << names[i];
            text << ")";
        }
    }
    if (def.ui_width != 0 || def.ui_height != 0)
        text << (def.flags != 0 || def.ui_flags != 0 ? ", " : "") << "UI " << def.ui_width << " x "
             << def.ui_height;
    return text.str();
}

} // namespace

std::string formatParamTable(const Host::ParamModel &params)
{
    // Used for the heading as well as the parameters, so both share the same column widths.
    auto row = [](const std::string &index, const std::string &id, const std::string &type,
                  const std::string &name, const std::string &rest) {
        std::ostringstream line;
        // setw holds for one item only and must be repeated. It sets a minimum: a name longer than
        // its column is not cut but pushes the details to the right.
        line << std::left << std::setw(6) << index << std::setw(6) << id << std::setw(14) << type << std::setw(34)
             << name << rest;
        std::string text = line.str();
        text.erase(text.find_last_not_of(' ') + 1); // no trailing blanks on lines without details
        return text + '\n';
    };
    std::string table = row("index", "id", "type", "name", "details");
    for (std::size_t i = 0; i < params.size(); ++i) {
        const Host::ParamEntry &entry = params.at(static_cast<PF_ParamIndex>(i));
        std::string rest = details(entry);
        const std::string flagText = flags(entry.declared());
        // The semicolon separates the type's details from the flags; a row with flags alone starts
        // with them directly.
        if (!flagText.empty())
            rest += (rest.empty() ? "" : "; ") + flagText;
        table += row(std::to_string(i), std::to_string(entry.id()), Host::paramTypeName(entry.type()),
                     "\"" + entry.name() + "\"", rest);
    }
    return table;
}

} // namespace Orvyn::Tools
