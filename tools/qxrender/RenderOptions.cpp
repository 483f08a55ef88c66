/*
 * Turns the words after `render` into a RenderOptions in one pass from left to right, then checks
 * what is mandatory once the words are used up. A word is either positional, the "--" marker or an
 * option, and an option gets its value through one lambda that hides whether it came after '=' or
 * as the next word. The small parsers in front turn text into numbers, points and name/value
 * pairs. Parameter names and values stay text here, because they can only be judged against an
 * effect's parameters. Bad input leaves as UsageError.
 */
#include "RenderOptions.hpp"

#include "Invocation.hpp"

#include <charconv>
#include <cmath>

namespace Orvyn::Tools {

namespace {

// The text must be one number from end to end. from_chars skips no leading blanks, takes no
// leading '+' and ignores the locale, so "1.5" gives 1.5 while " 1", "+1" and "1.5s" give nothing.
std::optional<double> number(const std::string &text)
{
    double value = 0;
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan". A NaN would pass a caller's test such as `fabs(x) >
    // limit`, since comparisons with it are false, so both are stopped here.
    if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "X,Y,Z": three finite numbers.
std::array<double, 3> point(const std::string &option, const std::string &text)
{
    std::array<double, 3> xyz{};
    std::size_t from = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // The third part runs to the end of the text: in "1,2,3,4" it is "3,4", which number()
        // refuses. "1,2" fails earlier, as no second comma is found.
        const std::size_t comma = i < 2 ? text.find(',', from) : text.size();
        const std::optional<double> value =
            comma == std::string::npos ? std::nullopt : number(text.substr(from, comma - from));
        if (!value)
            throw UsageError(option + " takes a point X,Y,Z in composition pixels, not \"" + text + "\"");
        xyz[i] = *value;
        // At most text.size() while another part follows, so substr stays in range; after the
        // third part it is one past that, but no longer used.
        from = comma + 1;
    }
    return xyz;
}

NamedValue namedValue(const std::string &option, const std::string &text)
{
    // The value may itself hold '=': "Text=a=b" gives "Text" and "a=b". Either part may come out
    // empty and is passed on like that.
    const auto equals = text.find('=');
    if (equals == std::string::npos)
        throw UsageError(option + " needs \"NAME=VALUE\", not \"" + text + "\"");
    return NamedValue{text.substr(0, equals), text.substr(equals + 1)};
}

} // namespace

RenderOptions parseRenderOptions(const std::vector<std::string> &args)
{
    RenderOptions options;
    bool haveInput = false;
    bool haveOutput = false;
    bool haveTime = false;
    bool haveDownsample = false;
    bool optionsEnded = false;
    std::vector<std::string> positional;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // A lone "-" and an empty word count as positional. A value such as the -5 of "--time -5"
        // does not reach this test, because takeValue has already stepped over it.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // The option's name and its value, from "--name=value" or the next word.
        std::string name = arg;
        // Unset means no '=' was found; "--input=" gives a value that is set but empty. Only long
        // options are split, so "-i=a.png" stays whole and ends as an unknown option.
        std::optional<std::string> value;
        if (arg.rfind("--", 0) == 0) {
            const auto equals = arg.find('=');
            if (equals != std::string::npos) {
                name = arg.substr(0, equals);
                value = arg.substr(equals + 1);
            }
        }
        // Call it at most once per option: in the two-word form it advances the loop's own `i`.
        // The next word is taken whatever it looks like, so "-o --" makes "--" the output name and
        // does not end the options.
        const auto takeValue = [&]() -> std::string {
            if (value)
                return *value;
            if (i + 1 >= args.size())
                throw UsageError(name + " needs a value");
            return args[++i];
        };
        // The flags are needed where the field's default is also a legal value, such as 0 seconds
        // or a downsample of 1. Fields held in std::optional record this themselves.
        const auto once = [&](bool &seen) {
            if (seen)
                throw UsageError(name + " given twice");
            seen = true;
        };

        if (name == "-i" || name == "--input") {
            once(haveInput);
            options.input = takeValue();
        } else if (name == "-o" || name == "--output") {
            once(haveOutput);
            options.output = takeValue();
        } else if (name == "--set") {
            // May be repeated. The order is kept, and applySettings follows it, so a second
            // setting of the same parameter is applied after the first.
            options.settings.push_back(namedValue(name, takeValue()));
        } else if (name == "--layer") {
            options.layers.push_back(namedValue(name, takeValue()));
        } else if (name == "--depth") {
            if (options.depth)
                throw UsageError(name + " given twice");
            const std::string text = takeValue();
            if (text != "8" && text != "16" && text != "32")
                throw UsageError("--depth takes 8, 16 or 32 (bits per channel), not \"" + text + "\"");
            // Cannot throw, since the text is one of the three literals above.
            options.depth = std::stoi(text);
        } else if (name == "--time") {
            once(haveTime);
            const std::string text = takeValue();
            const std::optional<double> seconds = number(text);
            // The limit keeps the scaled time within 32 bits: 86400 x 24000 = 2,073,600,000, below
            // 2,147,483,647. runRender casts that product without checking it again.
            if (!seconds || std::fabs(*seconds) > kMaxSeconds)
                throw UsageError("--time takes a number of seconds from -86400 to 86400, not \"" + text + "\"");
            options.seconds = *seconds;
        } else if (name == "--downsample") {
            once(haveDownsample);
            const std::string text = takeValue();
            int factor = 0;
            const auto result = std::from_chars(text.data(), text.data() + text.size(), factor);
            // "2.5" fails because parsing stops at the '.', a number too large for int through
            // `ec`, and "0" or "-2" through the last test.
            if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || factor < 1)
                throw UsageError("--downsample takes a whole number from 1 up, not \"" + text + "\"");
            options.downsample = factor;
        } else if (name == "--camera-position" || name == "--camera-target") {
            // Refers to the field inside `options`, not to a copy, so the test for a repeat and
            // the assignment serve both options.
            auto &slot = name == "--camera-position" ? options.camera.position : options.camera.target;
            if (slot)
                throw UsageError(name + " given twice");
            slot = point(name, takeValue());
        } else if (name == "--camera-zoom") {
            if (options.camera.zoom)
                throw UsageError(name + " given twice");
            const std::string text = takeValue();
            const std::optional<double> zoom = number(text);
            // cameraFor places a camera without a given position at z = -zoom, so 500 stands it at
            // -500. At 0 it would coincide with its default target.
            if (!zoom || *zoom <= 0)
                throw UsageError("--camera-zoom takes a distance in pixels above 0, not \"" + text + "\"");
            options.camera.zoom = zoom;
        } else {
            throw UsageError("unknown option " + name + " for render");
        }
    }

    if (positional.empty())
        throw UsageError("render needs the effect's name");
    // A name with a blank that the shell was not told to keep together arrives as two words: for
    // Soft Glow the message names "Glow".
    if (positional.size() > 1)
        throw UsageError("render takes one effect name; \"" + positional[1] + "\" is one word too many");
    options.effect = positional.front();
    // The second test catches "--input=", which counts as given but names no file.
    if (!haveInput || options.input.empty())
        throw UsageError("render needs an input image: -i FILE.png");
    if (!haveOutput || options.output.empty())
        throw UsageError("render needs an output file: -o FILE.png");
    return options;
}

// The text is a literal, valid for the whole run, and printUsage appends it. Its limits and
// defaults are written by hand, so change them together with parseRenderOptions and renderFormat.
const char *renderHelp()
{
    return "render NAME -i IN.png -o OUT.png [options]\n"
           "  Renders IN.png through the effect NAME into OUT.png.\n"
           "  --set \"Param Name=value\"   sets a parameter (repeat for more); the name as\n"
           "                             `params` shows it (the first of two alike; \"#INDEX\"\n"
           "                             reaches any). Values as the effect controls show them:\n"
           "                             sliders in their units (percent sliders in percent),\n"
           "                             angles in degrees, colours #rrggbb or r,g,b[,a],\n"
           "                             pop-ups by item text or number from 1, check boxes\n"
           "                             on/off, points x,y in pixels of the full-size image\n"
           "  --layer \"Param Name=L.png\" sets a layer parameter to another image (or =none)\n"
           "  --depth 8|16|32            bits per channel of the render (default: 16 for a\n"
           "                             16-bit PNG when the effect takes 16-bit, else 8);\n"
           "                             16 and 32 only for effects that declare them\n"
           "  --time SECONDS             the time the effect renders at (default 0)\n"
           "  --downsample N             renders at 1/N size, as a preview does\n"
           "  --camera-position X,Y,Z    the composition camera of effects that draw in 3-D,\n"
           "  --camera-target X,Y,Z      in pixels of the full-size image (y down, z away\n"
           "  --camera-zoom Z            from the viewer): where it stands, the point it looks\n"
           "                             at and its distance to the image plane (default:\n"
           "                             the host's default camera, looking at the centre)\n"
           "  OUT.png is 8-bit from an 8-bit render, 16-bit from 16 and 32; it is written\n"
           "  whole or not at all.\n";
}

} // namespace Orvyn::Tools
