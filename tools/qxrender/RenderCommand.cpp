#include "RenderCommand.hpp"

#include "ImageWorlds.hpp"
#include "ParamValues.hpp"
#include "PluginAccess.hpp"
#include "RenderOptions.hpp"
#include "ToolError.hpp"
#include "host/Host.hpp"
#include "host/WorldResample.hpp"
#include "tools/pngio/PngImage.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace Orvyn::Tools {

namespace {

// Images larger than the GL renders are refused from their header, before
// their pixels are read.
Png::PngImage readImage(const std::filesystem::path &path)
{
    static const int largestSide = Host::largestImageSide();
    try {
        return Png::readPng(path, Png::ReadLimits{std::min(largestSide, Png::kMaxSide)});
    } catch (const Png::PngError &error) {
        throw ToolError(error.what());
    }
}

// Whether `output` is this process's standard output (by any name: the
// image is then the stream's content, and the tool's own line goes to
// standard error).
bool isStandardOutput(const std::filesystem::path &output)
{
    struct stat named {};
    struct stat ours {};
    return ::stat(output.c_str(), &named) == 0 && ::fstat(STDOUT_FILENO, &ours) == 0 && named.st_dev == ours.st_dev &&
           named.st_ino == ours.st_ino;
}

// Fails before any rendering when the output cannot go where it is asked
// to (a missing folder, one that takes no new file), or is a file that
// would not be a PNG by its name.
void requireOutputFolder(const std::filesystem::path &output)
{
    const std::filesystem::path folder = output.has_parent_path() ? output.parent_path() : ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw ToolError("cannot write " + output.string() + ": the folder " + folder.string() + " does not exist");
    if (std::filesystem::is_directory(output, ec))
        throw ToolError("cannot write " + output.string() + ": it is a folder");
    // A device, a pipe or our own standard output takes whatever it is given.
    const std::filesystem::file_status status = std::filesystem::status(output, ec);
    if ((std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) || isStandardOutput(output))
        return;
    std::string extension = output.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".png")
        throw ToolError("cannot write " + output.string() + ": only PNG files are written (name it .png)");
    // The folder exists, but may still take no new file; the frame is not
    // rendered for nothing.
    try {
        Png::requireReplaceable(output);
    } catch (const Png::PngError &error) {
        throw ToolError(error.what());
    }
}

bool smart(const Host::PiPLInfo &pipl)
{
    return (pipl.outFlags2 & PF_OutFlag2_SUPPORTS_SMART_RENDER) != 0;
}

void applySettings(Host::Effect &effect, const RenderOptions &options)
{
    for (const NamedValue &setting : options.settings) {
        const PF_ParamIndex index = findParam(effect.params(), setting.name);
        setParamFromText(effect.params(), index, setting.value);
    }
}

// Layer parameters set to images, whose worlds the returned list keeps for
// as long as the effect renders with them.
std::vector<std::unique_ptr<Host::World>> applyLayers(Host::Effect &effect, const RenderOptions &options,
                                                     PF_PixelFormat format)
{
    std::vector<std::unique_ptr<Host::World>> images;
    for (const NamedValue &layer : options.layers) {
        const PF_ParamIndex index = findParam(effect.params(), layer.name);
        if (effect.params().at(index).type() != PF_Param_LAYER)
            throw ToolError(describeParam(effect.params(), index) + " is not a layer: set it with --set");
        if (layer.value == "none") {
            effect.params().setLayer(index, Host::LayerChoice::None);
            continue;
        }
        // At full size: the host hands the effect a copy at the preview's
        // downsample, as it does with any other layer.
        images.push_back(worldFromImage(readImage(layer.value), format));
        effect.params().setLayerImage(index, *images.back());
    }
    return images;
}

void setUp(Host::Effect &effect, std::ostream &err)
{
    const Host::CommandRecord setup = effect.globalSetup();
    requireSuccess(setup, effect, "global set-up");
    reportViolations(setup, err);
    const Host::CommandRecord params = effect.paramsSetup();
    requireSuccess(params, effect, "parameter set-up");
    reportViolations(params, err);
}

// The frame: RENDER, or SMART_PRE_RENDER then SMART_RENDER for a plug-in
// that renders smart, as the host would send them.
void renderFrame(Host::Effect &effect, Host::World &input, Host::World &output, std::ostream &err)
{
    if (smart(effect.pipl())) {
        const Host::CommandRecord pre = effect.smartPreRender(input);
        requireSuccess(pre, effect, "the smart pre-render");
        reportViolations(pre, err);
        const Host::CommandRecord render = effect.smartRender(input, output);
        requireSuccess(render, effect, "the smart render");
        reportViolations(render, err);
    } else {
        const Host::CommandRecord render = effect.render(input, output);
        requireSuccess(render, effect, "the render");
        reportViolations(render, err);
    }
}

const char *depthName(PF_PixelFormat format)
{
    switch (format) {
    case PF_PixelFormat_ARGB64:
        return "16 bits per channel";
    case PF_PixelFormat_ARGB128:
        return "32 bits (float) per channel";
    default:
        return "8 bits per channel";
    }
}

// The camera the options ask for, the host's default camera's values where
// they say nothing.
Host::HostCamera cameraFor(const CameraOptions &camera, int width, int height)
{
    const double zoom = camera.zoom.value_or(Host::defaultZoom(width));
    const std::array<double, 3> target = camera.target.value_or(std::array{width / 2.0, height / 2.0, 0.0});
    const std::array<double, 3> position = camera.position.value_or(std::array{width / 2.0, height / 2.0, -zoom});
    return Host::cameraLookingAt({position[0], position[1], position[2]}, {target[0], target[1], target[2]}, zoom,
                                 width, height);
}

} // namespace

PF_PixelFormat renderFormat(const Host::PiPLInfo &pipl, std::optional<int> requestedBits, int imageBits)
{
    const bool deep = (pipl.outFlags & PF_OutFlag_DEEP_COLOR_AWARE) != 0;
    const bool floating = smart(pipl) && (pipl.outFlags2 & PF_OutFlag2_FLOAT_COLOR_AWARE) != 0;
    if (!requestedBits)
        return imageBits == 16 && deep ? PF_PixelFormat_ARGB64 : PF_PixelFormat_ARGB32;
    if (*requestedBits == 16 && !deep)
        throw ToolError("\"" + pipl.name + "\" does not render at 16 bits per channel (it does not declare deep colour)");
    if (*requestedBits == 32 && !floating)
        throw ToolError("\"" + pipl.name +
                        "\" does not render at 32 bits per channel (only smart-render effects that declare float "
                        "colour do)");
    return *requestedBits == 32 ? PF_PixelFormat_ARGB128
           : *requestedBits == 16 ? PF_PixelFormat_ARGB64
                                  : PF_PixelFormat_ARGB32;
}

int runRender(const Invocation &invocation, std::ostream &out, std::ostream &err)
{
    const RenderOptions options = parseRenderOptions(invocation.arguments);
    requireOutputFolder(options.output);
    const bool toStandardOutput = isStandardOutput(options.output);
    Png::PngImage image = readImage(options.input);
    const int imageWidth = image.width; // the image itself goes once the input world holds it
    const int imageHeight = image.height;
    const auto plugin = namedPlugin(invocation, options.effect, err);
    const PF_PixelFormat format = renderFormat(plugin->pipl(), options.depth, image.bitDepth);
    const PF_RationalScale scale{1, static_cast<A_u_long>(options.downsample)};

    Png::PngImage result;
    {
        PluginOutputScope pluginOutput;
        // The worlds outlive the effect, whose set-down comes when it goes.
        std::unique_ptr<Host::World> input = worldFromImage(image, format);
        image = {}; // the world holds the frame now: one copy fewer while it renders
        if (options.downsample > 1)
            input = Host::downsampledCopy(*input, scale, scale, format);
        Host::World output(input->width(), input->height(), format);
        std::vector<std::unique_ptr<Host::World>> layerImages;

        Host::Effect effect(plugin);
        setUp(effect, err);
        try {
            applySettings(effect, options);
            layerImages = applyLayers(effect, options, format);
        } catch (const ToolError &error) {
            throw ToolError("\"" + effect.pipl().name + "\": " + error.what());
        }
        effect.setTime(Host::CommandTime{static_cast<A_long>(std::lround(options.seconds * kTimeScale)), kTimeStep,
                                      kTimeScale});
        effect.setDownsample(scale, scale);
        // The layer is the image at full size: a preview's point defaults
        // refer to it, not to the smaller input with its remainder dropped.
        effect.setLayerSize(imageWidth, imageHeight);
        if (options.camera.given())
            effect.setCamera(cameraFor(options.camera, imageWidth, imageHeight));
        renderFrame(effect, *input, output, err);
        input.reset(); // done with: the output's copy is the frame's last
        result = imageFromWorld(output);
    }

    try {
        if (toStandardOutput)
            Png::writePng(options.output, result);
        else
            Png::writePngReplacing(options.output, result);
    } catch (const Png::PngError &error) {
        throw ToolError(error.what());
    }
    (toStandardOutput ? err : out) << "Wrote " << options.output.string() << ": " << result.width << " x " << result.height << ", "
        << result.bitDepth << "-bit " << (result.hasAlpha() ? "RGBA" : "RGB") << " PNG, rendered by \""
        << plugin->pipl().name << "\" at " << depthName(format) << '\n';
    return 0;
}

} // namespace Orvyn::Tools
