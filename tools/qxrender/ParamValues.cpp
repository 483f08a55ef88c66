/*
 * Finds an effect's parameter from a name or "#INDEX" and sets it from text. setParamFromText
 * picks a setter by the parameter's type; the setter parses the text, checks it against the
 * declared limits or choices, and only then changes the model, so refused text leaves the
 * parameter as it was. Text that cannot be read ends in refuse and a readable value beyond the
 * limits in outOfRange, and both throw a ToolError that names the parameter through describeParam.
 */
#include "ParamValues.hpp"

#include "ToolError.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace Orvyn::Tools {

namespace {

// The value 1.0 in 16.16 fixed point: 65536 steps to a whole.
constexpr double kFixedOne = 65536.0;
// The 16.16 range: values a fixed-point parameter can hold at all.
constexpr double kFixedLimit = 2147483647.0 / kFixedOne;

// Returns a view into the caller's text, not a copy, so that text must outlive the result.
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool endsWith(std::string_view text, std::string_view suffix)
{
    // The size test must come first: with a suffix longer than the text the subtraction would wrap
    // around and substr would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string lowered(std::string_view text)
{
    std::string result(text);
    // The character is taken as unsigned because std::tolower is undefined for negative values,
    // which bytes above 127 can be in a plain char.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// A finite decimal number and nothing else ("+1.5", "-2", "1e3").
std::optional<double> number(std::string_view text)
{
    text = trimmed(text);
    // std::from_chars accepts a minus sign but no plus, so one plus is removed here; "++1" is
    // still refused.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // All three tests are needed: "1e999" sets the error, "12px" stops before the end, and "inf"
    // is parsed without complaint but is not finite.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A decimal as a person would write it: 12.75, -90.5, 100.
std::string decimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string shown = text;
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.')
        shown.pop_back();
    return shown == "-0" ? "0" : shown;
}

// Empty parts are kept: "1,,2" gives three parts and an empty text gives one. Callers rely on
// this, as number then refuses the empty part and a stray comma is not overlooked.
std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.emplace_back(trimmed(text.substr(0, at)));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

// `takes` completes the sentence, as in: "Amount" (slider) takes a whole number from 0 to 100;
// "abc" is not one. Being noreturn, it lets callers use the parsed value straight after the check.
[[noreturn]] void refuse(const Host::ParamModel &params, PF_ParamIndex index, std::string_view text,
                         const std::string &takes)
{
    throw ToolError(describeParam(params, index) + " takes " + takes + "; \"" + std::string(text) +
                    "\" is not one");
}

[[noreturn]] void outOfRange(const Host::ParamModel &params, PF_ParamIndex index, std::string_view text,
                             const std::string &range)
{
    throw ToolError(describeParam(params, index) + ": " + std::string(trimmed(text)) + " is out of range (" +
                    range + ")");
}

// Rounds to the nearest step: 0.1 * 65536 = 6553.6 becomes 6554. Call fitsFixed first, since a
// larger value does not fit the 32-bit result.
PF_Fixed toFixed(double value)
{
    return static_cast<PF_Fixed>(std::lround(value * kFixedOne));
}

// The limit is just under 32768 and applies to both signs, so 32768 and -32768 are both refused.
bool fitsFixed(double value)
{
    return std::fabs(value) <= kFixedLimit;
}

void setSlider(Host::ParamModel &params, PF_ParamIndex index, std::string_view text)
{
    const PF_SliderDef &def = params.at(index).declared().u.sd;
    const std::string range = std::to_string(def.valid_min) + " to " + std::to_string(def.valid_max);
    const std::optional<double> value = number(text);
    // Parsing as a double lets "5.0" and "1e2" pass as whole numbers, while "5.5" is refused.
    if (!value || *value != std::floor(*value))
        refuse(params, index, text, "a whole number from " + range);
    // This must precede the cast below, because converting a double too large for A_long is
    // undefined.
    if (*value < def.valid_min || *value > def.valid_max)
        outOfRange(params, index, text, range);
    params.setSlider(index, static_cast<A_long>(*value));
}

// A number, with a '%' allowed after it when the slider shows percent.
std::optional<double> sliderNumber(std::string_view text, bool percent)
{
    // number trims again, so "50 %" works too. The percentage is not divided by 100: "50%" gives
    // 50, the unit in which the slider's limits are compared.
    text = trimmed(text);
    if (percent && endsWith(text, "%"))
        text.remove_suffix(1);
    return number(text);
}

void setFixedSlider(Host::ParamModel &params, PF_ParamIndex index, std::string_view text)
{
    const PF_FixedSliderDef &def = params.at(index).declared().u.fd;
    const bool percent = (def.display_flags & PF_ValueDisplayFlag_PERCENT) != 0;
    const std::string unit = percent ? "%" : "";
    const std::string range = decimal(def.valid_min / kFixedOne) + unit + " to " + decimal(def.valid_max / kFixedOne) + unit;
    const std::optional<double> value = sliderNumber(text, percent);
    if (!value)
        refuse(params, index, text, std::string(percent ? "a percentage" : "a number") + " from " + range);
    // Compared in fixed-point steps, as the limits are stored. A minimum of 0.1 is held as 6554,
    // slightly more than 0.1, so a typed 0.1 would fall below it if compared as a double.
    // fitsFixed stands first to guard toFixed.
    if (!fitsFixed(*value) || toFixed(*value) < def.valid_min || toFixed(*value) > def.valid_max)
        outOfRange(params, index, text, range);
    params.setFixedSlider(index, toFixed(*value));
}

void setFloatSlider(Host::ParamModel &params, PF_ParamIndex index, std::string_view text)
{
    const PF_FloatSliderDef &def = params.at(index).declared().u.fs_d;
    const bool percent = (def.display_flags & PF_ValueDisplayFlag_PERCENT) != 0;
    const std::string unit = percent ? "%" : "";
    const std::string range = decimal(def.valid_min) + unit + " to " + decimal(def.valid_max) + unit;
    const std::optional<double> value = sliderNumber(text, percent);
    if (!value)
        refuse(params, index, text, std::string(percent ? "a percentage" : "a number") + " from " + range);
    // The limits are single precision: a number typed as the stated limit
    // is that limit, not a hair beyond it.
    const auto single = static_cast<PF_FpShort>(*value);
    // A number such as 1e39 is finite as a double but too large for single precision.
    if (!std::isfinite(single) || single < def.valid_min || single > def.valid_max)
        outOfRange(params, index, text, range);
    // The narrowed value serves the range test only; the model is given the number as typed.
    params.setFloatSlider(index, *value);
}

void setAngle(Host::ParamModel &params, PF_ParamIndex index, std::string_view text)
{
    std::string_view degrees = trimmed(text);
    // The first entry is the degree sign in UTF-8, two bytes long, hence the removal by
    // unit.size(). At most one unit is removed.
    for (std::string_view unit : {"\xC2\xB0", "deg"})
        if (endsWith(degrees, unit)) {
            degrees.remove_suffix(unit.size());
            break;
        }
    const std::optional<double> value = number(degrees);
    if (!value)
        refuse(params, index, text, "an angle in degrees");
    // The only limit is what fixed point can hold. Full turns are kept: "450" is passed on as 450
    // degrees, not 90.
    if (!fitsFixed(*value))
        outOfRange(params, index, text, "-32767 to 32767 degrees");
    params.setAngle(index, toFixed(*value));
}

void setCheckbox(Host::ParamModel &params, PF_ParamIndex index, std::string_view text)
{
    // Only whole words count, in any case: " Yes " turns the box on, while "2" is refused.
    const std::string word = lowered(trimmed(text));
    if (word == "on" || word == "true" || word == "yes" || word == "1")
        params.setCheckbox(index, true);
    else if (word == "off" || word == "false" || word == "no" || word == "0")
        params.setCheckbox(index, false);
    else
        refuse(params, index, text, "on or off (true/false, yes/no, 1/0)");
}

// Expects the two digits of one channel. std::from_chars takes no "0x" prefix in base 16, but it
// does accept a minus sign, which the caller has to rule out.
std::optional<int> hexByte(std::string_view digits)
{
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

std::optional<PF_Pixel> colour(std::string_view text)
{
    text = trimmed(text);
    std::vector<int> channels; // r, g, b, optionally a
    if (!text.empty() && text.front() == '#') {
        const std::string_view digits = text.substr(1);
        // An even length also ensures that each substr(i, 2) below gets two digits.
        if (digits.size() != 6 && digits.size() != 8)
            return std::nullopt;
        for (std::size_t i = 0; i < digits.size(); i += 2) {
            const std::optional<int> byte = hexByte(digits.substr(i, 2));
            // Without the sign test "-1" would pass as a byte of value -1.
            if (!byte || digits[i] == '-' || digits[i] == '+')
                return std::nullopt;
            channels.push_back(*byte);
        }
    } else {
        for (const std::string &part : split(text, ',')) {
            const std::optional<double> value = number(part);
            if (!value || *value != std::floor(*value) || *value < 0 || *value > 255)
                return std::nullopt;
            channels.push_back(static_cast<int>(*value));
        }
        // Checked after the loop, so "1,2" and "1,2,3,4,5" fail here even though each number is
        // valid.
        if (channels.size() != 3 && channels.size() != 4)
            return std::nullopt;
    }
    const auto byte = [](int value) { return static_cast<A_u_char>(value); };
    // The text has alpha last, PF_Pixel has it first: "#ff8000" becomes {255, 255, 128, 0}, with
    // alpha 255 because none was given.
    return PF_Pixel{byte(channels.size() == 4 ? channels[3] : 255), byte(channels[0]), byte(channels[1]),
                    byte(channels[2])};
}

void setColor(Host::ParamModel &params, PF_ParamIndex index, std::string_view text)
{
    const std::optional<PF_Pixel> value = colour(text);
    if (!value)
        refuse(params, index, text, "a colour as #rrggbb or r,g,b with channels 0..255 (alpha optional)");
    params.setColor(index, *value);
}

void setPoint(Host::ParamModel &params, PF_ParamIndex index, std::string_view text)
{
    const std::vector<std::string> parts = split(text, ',');
    std::optional<double> x;
    std::optional<double> y;
    // With any other number of parts x and y stay empty, and the test below refuses the text.
    if (parts.size() == 2) {
        x = number(parts[0]);
        y = number(parts[1]);
    }
    if (!x || !y)
        refuse(params, index, text, "a point as x,y in pixels of the full-size layer");
    // Points outside the layer are accepted, as only the fixed-point range is checked. "100.5, 20"
    // is stored as 6586368 and 1310720.
    if (!fitsFixed(*x) || !fitsFixed(*y))
        outOfRange(params, index, text, "-32767 to 32767 pixels");
    params.setPoint(index, toFixed(*x), toFixed(*y));
}

void setPopup(Host::ParamModel &params, PF_ParamIndex index, std::string_view text)
{
    const Host::ParamEntry &entry = params.at(index);
    const A_long choices = entry.declared().u.pd.num_choices;
    std::vector<std::string> items = entry.popupItems();
    // Names beyond the choice count are not choices the host offers.
    if (choices >= 0 && items.size() > static_cast<std::size_t>(choices))
        items.resize(static_cast<std::size_t>(choices));

    const std::string_view wanted = trimmed(text);
    // The item's own text first, so that an item called "2" is that item.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == wanted)
            return params.setPopup(index, static_cast<A_long>(i + 1));
    // Accepted only when a single item matches. With "Add" and "ADD" on offer, "add" fits both, so
    // the second match clears the result; the break keeps a third match from setting it again.
    std::optional<std::size_t> caseless;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (lowered(items[i]) == lowered(wanted)) {
            if (caseless) {
                caseless.reset();
                break;
            }
            caseless = i;
        }
    if (caseless)
        return params.setPopup(index, static_cast<A_long>(*caseless + 1));
    const std::optional<double> value = number(wanted);
    // Checked against the declared count, not the names found, so a choice without a name can
    // still be picked by number.
    if (value && *value == std::floor(*value) && *value >= 1 && *value <= choices)
        return params.setPopup(index, static_cast<A_long>(*value));

    std::string listing;
    for (std::size_t i = 0; i < items.size(); ++i)
        listing += (i ? ", " : "") + std::to_string(i + 1) + " \"" + items[i] + "\"";
    refuse(params, index, text, "one of its items by name or number: " + listing);
}

} // namespace

// Gives "Amount" (slider) for a named parameter and #5 (check box) for one without a name.
std::string describeParam(const Host::ParamModel &params, PF_ParamIndex index)
{
    const Host::ParamEntry &entry = params.at(index);
    std::string shown = entry.name().empty() ? "#" + std::to_string(index) : "\"" + entry.name() + "\"";
    return shown + " (" + Host::paramTypeName(entry.type()) + ")";
}

PF_ParamIndex findParam(const Host::ParamModel &params, std::string_view name)
{
    std::optional<PF_ParamIndex> found;
    // The index form needs digits to the very end and an existing parameter. Otherwise `found`
    // stays empty and the text is tried as a name, so a parameter called "#1 Color" can still be
    // found.
    if (name.size() > 1 && name.front() == '#') {
        int index = -1;
        const std::string_view digits = name.substr(1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (error == std::errc() && end == digits.data() + digits.size() && params.contains(index))
            found = index;
    }
    // A group and the first parameter in it may share a name ("Color 1"):
    // the one that holds a value is meant.
    const auto isGroup = [](const Host::ParamEntry &entry) {
        return entry.type() == PF_Param_GROUP_START || entry.type() == PF_Param_GROUP_END;
    };
    // The first pass looks at parameters that are not groups, the second at groups only. If a
    // group at 4 and a colour at 5 are both called "Color 1", the result is 5. Once something is
    // found, by index or by name, neither pass searches further.
    for (const bool groups : {false, true})
        for (std::size_t i = 0; i < params.size() && !found; ++i)
            if (const Host::ParamEntry &entry = params.at(static_cast<PF_ParamIndex>(i));
                entry.name() == name && isGroup(entry) == groups)
                found = static_cast<PF_ParamIndex>(i);

    // An empty optional does not equal 0, so a failed search goes past this test to the listing
    // below.
    if (found == 0)
        throw ToolError("\"" + std::string(name) + "\" is the input layer, the image given with -i");
    if (found)
        return *found;

    std::string listing;
    // Starts at 1 because the input layer cannot be chosen.
    for (std::size_t i = 1; i < params.size(); ++i) {
        const Host::ParamEntry &entry = params.at(static_cast<PF_ParamIndex>(i));
        if (entry.type() == PF_Param_GROUP_END)
            continue; // nothing a person would look for
        listing += "\n  #" + std::to_string(i) + " " + describeParam(params, static_cast<PF_ParamIndex>(i));
    }
    if (listing.empty())
        throw ToolError("no parameter \"" + std::string(name) + "\": the effect has no parameters");
    throw ToolError("no parameter \"" + std::string(name) + "\"; the parameters are:" + listing);
}

// The setters read the union member of their own type without checking it, so they must be reached
// through this switch.
void setParamFromText(Host::ParamModel &params, PF_ParamIndex index, std::string_view text)
{
    switch (params.at(index).type()) {
    case PF_Param_SLIDER:
        return setSlider(params, index, text);
    case PF_Param_FIX_SLIDER:
        return setFixedSlider(params, index, text);
    case PF_Param_FLOAT_SLIDER:
        return setFloatSlider(params, index, text);
    case PF_Param_ANGLE:
        return setAngle(params, index, text);
    case PF_Param_CHECKBOX:
        return setCheckbox(params, index, text);
    case PF_Param_COLOR:
        return setColor(params, index, text);
    case PF_Param_POINT:
        return setPoint(params, index, text);
    case PF_Param_POPUP:
        return setPopup(params, index, text);
    // Layers are given images on the command line, so the message points to that option.
    case PF_Param_LAYER:
        throw ToolError(describeParam(params, index) + " is set with --layer \"NAME=image.png\" (or =none)");
    default:
        throw ToolError(describeParam(params, index) + " has no value to set");
    }
}

} // namespace Orvyn::Tools
