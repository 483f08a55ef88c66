// The arguments of `qxrender render`, read into what they ask for.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Orvyn::Tools {

// "Param Name=value": split at the first '='.
struct NamedValue {
    std::string name;
    std::string value;
};

// The time the host hands the effect is seconds x kTimeScale in units of
// 1/kTimeScale second, with one frame (kTimeStep) at 24 frames per second;
// it is a 32-bit number, which bounds the seconds.
inline constexpr unsigned kTimeScale = 24000;
inline constexpr int kTimeStep = 1000;
inline constexpr double kMaxSeconds = 86400;

// The composition camera, in composition pixels of the full-size image (x to
// the right, y down, z away from the viewer). What is not given is the host's
// default camera's: zoom for a standard lens, looking at the image's centre
// from `zoom` in front of it.
struct CameraOptions {
    std::optional<std::array<double, 3>> position; // --camera-position
    std::optional<std::array<double, 3>> target;   // --camera-target: the point of interest
    std::optional<double> zoom;                    // --camera-zoom: distance to the image plane
    bool given() const { return position || target || zoom; }
};

struct RenderOptions {
    std::string effect; // display name or match name
    std::filesystem::path input;
    std::filesystem::path output;
    std::vector<NamedValue> settings; // --set, in order
    std::vector<NamedValue> layers;   // --layer, in order
    std::optional<int> depth;         // 8, 16 or 32 bits per channel
    double seconds = 0;               // --time; within +-kMaxSeconds
    int downsample = 1;               // --downsample
    CameraOptions camera;
};

// Reads the words after `render` (the global --plugins and --help already
// taken out). Options may come in any order, as "-i FILE", "--input FILE"
// or "--input=FILE"; "--" ends the options. Throws UsageError for a
// missing effect name, input or output, an unknown or repeated option, an
// option without its value, a setting without '=', a depth other than 8,
// 16 or 32, a time that is not a number of seconds the host can express,
// a downsample factor that is not a whole number from 1 up, a camera point
// that is not three numbers "X,Y,Z" and a zoom that is not a positive number.
RenderOptions parseRenderOptions(const std::vector<std::string> &args);

// The option list of `render` for --help.
const char *renderHelp();

} // namespace Orvyn::Tools
