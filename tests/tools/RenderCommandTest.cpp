// `qxrender render` as a person runs it: images through the host's probe
// plug-ins (which copy their input byte for byte), the echo plug-in (which
// shows what it was handed) and, once they are built, the pass-through
// plug-ins (which go through the framework's GL round trip); and every way
// the command can fail, each with a message, an exit status and the output
// file untouched.
#include "TestImages.hpp"
#include "ToolProcess.hpp"
#include "echo/EchoProtocol.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

namespace Orvyn::ToolTests {
namespace {

using Png::Channels;
using Png::PngImage;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::StartsWith;

const std::string kProbes = "--plugins=" QX_TEST_PLUGIN_DIR;
const std::string kEcho = "--plugins=" QX_ECHO_PLUGIN_DIR;

// ---- Probe plug-ins: the tool's own conversions, exactly -------------------

// A file sample after a render at `depthBits` by a plug-in that copies its
// input, and the output file's bit depth. Host channel scales: 8-bit
// 0..255, 16-bit 0..32768, float 0..1; the output file is 8-bit from an
// 8-bit render and 16-bit otherwise.
long copiedSample(long sample, long fileMax, int depthBits)
{
    const double unit = double(sample) / fileMax;
    switch (depthBits) {
    case 8:
        return std::lround(unit * 255);
    case 16:
        return std::lround(std::round(unit * 32768) * 65535.0 / 32768.0);
    default:
        return std::lround(double(float(unit)) * 65535);
    }
}

struct CopyCase {
    const char *name;
    const char *plugin;
    int fileBits;
    Channels channels;
    std::optional<int> depth; // --depth, when given
    int renderBits;           // what the tool should choose
};

void PrintTo(const CopyCase &c, std::ostream *out)
{
    *out << c.name;
}

class RenderThroughProbe : public ::testing::TestWithParam<CopyCase> {};

TEST_P(RenderThroughProbe, WritesTheInputAtTheRenderDepth)
{
    const CopyCase &c = GetParam();
    ScratchFolder folder;
    const PngImage input = patternImage(41, 27, c.fileBits, c.channels);
    Png::writePng(folder / "in.png", input);
    std::vector<std::string> args = {"render", c.plugin, "-i", (folder / "in.png").string(), "-o",
                                     (folder / "out.png").string(), kProbes};
    if (c.depth) {
        args.push_back("--depth");
        args.push_back(std::to_string(*c.depth));
    }
    const ToolRun render = run(args);
    ASSERT_EQ(render.status, 0) << render.err;
    EXPECT_THAT(render.out, MatchesRegex("Wrote .*out\\.png: 41 x 27, [0-9]+-bit RGBA? PNG, rendered by \".*\" at "
                                         "[0-9]+.* per channel\n"));

    const PngImage output = Png::readPng(folder / "out.png");
    ASSERT_EQ(output.width, 41);
    ASSERT_EQ(output.height, 27);
    EXPECT_EQ(output.bitDepth, c.renderBits == 8 ? 8 : 16);
    EXPECT_EQ(output.hasAlpha(), input.hasAlpha()) << "the pattern has transparent pixels when it has alpha";
    for (int y = 0; y < 27; ++y)
        for (int x = 0; x < 41; ++x)
            for (int ch = 0; ch < 4; ++ch)
                ASSERT_EQ(rgbaSample(output, x, y, ch),
                          copiedSample(rgbaSample(input, x, y, ch), input.maxValue(), c.renderBits))
                    << "channel " << ch << " at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Tools, RenderThroughProbe,
    ::testing::Values(
        CopyCase{"Rgba8", "QX Probe", 8, Channels::Rgba, std::nullopt, 8},
        CopyCase{"Grey8", "QX_Probe", 8, Channels::Grey, std::nullopt, 8},
        CopyCase{"GreyAlpha8At16", "QX Probe", 8, Channels::GreyAlpha, 16, 16},
        CopyCase{"Rgba16KeepsSixteen", "QX Probe", 16, Channels::Rgba, std::nullopt, 16},
        CopyCase{"Rgb16At8", "QX Probe", 16, Channels::Rgb, 8, 8},
        CopyCase{"Rgba16OnAnEightBitPlugin", "QX Probe Lite", 16, Channels::Rgba, std::nullopt, 8},
        CopyCase{"SmartRgba8", "QX Probe Smart", 8, Channels::Rgba, std::nullopt, 8},
        CopyCase{"SmartRgba16AtFloat", "QX Probe Smart", 16, Channels::Rgba, 32, 32},
        CopyCase{"SmartRgb8AtFloat", "QX Probe Smart", 8, Channels::Rgb, 32, 32}),
    [](const auto &info) { return std::string(info.param.name); });

// A preview at 1/2: the host hands the effect the image made smaller, each
// pixel the mean of its 2 x 2 block in premultiplied colour (the colour
// under alpha 0 left out), and the output is the smaller image.
TEST(RenderCommand, DownsampleRendersTheSmallerImage)
{
    ScratchFolder folder;
    const PngImage input = patternImage(41, 27, 8, Channels::Rgba);
    Png::writePng(folder / "in.png", input);
    const ToolRun render = run({"render", "QX Probe", "-i", (folder / "in.png").string(), "-o",
                                (folder / "out.png").string(), "--downsample", "2", kProbes});
    ASSERT_EQ(render.status, 0) << render.err;
    const PngImage output = Png::readPng(folder / "out.png");
    ASSERT_EQ(output.width, 20);
    ASSERT_EQ(output.height, 13);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 20; ++x) {
            double alpha = 0;
            std::array<double, 3> colour{};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const double a = rgbaSample(input, 2 * x + dx, 2 * y + dy, 3);
                    alpha += a;
                    for (int ch = 0; ch < 3; ++ch)
                        colour[std::size_t(ch)] += a * rgbaSample(input, 2 * x + dx, 2 * y + dy, ch);
                }
            // Rounding of the straight mean may fall either way by a level.
            ASSERT_NEAR(rgbaSample(output, x, y, 3), alpha / 4, 0.51) << "alpha at " << x << ", " << y;
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_NEAR(rgbaSample(output, x, y, ch), alpha > 0 ? colour[std::size_t(ch)] / alpha : 0.0, 1.0)
                    << "channel " << ch << " at " << x << ", " << y;
        }
}

TEST(RenderCommand, AnExistingOutputIsReplacedWhole)
{
    ScratchFolder folder;
    Png::writePng(folder / "in.png", patternImage(16, 9, 8, Channels::Rgb));
    std::ofstream(folder / "out.png") << "an older file";
    const ToolRun render =
        run({"render", "QX Probe", "-i", (folder / "in.png").string(), "-o", (folder / "out.png").string(), kProbes});
    ASSERT_EQ(render.status, 0) << render.err;
    EXPECT_EQ(Png::readPng(folder / "out.png").samples, patternImage(16, 9, 8, Channels::Rgb).samples);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2) << "no temporary file left";
}

// The committed sample image reads, and renders as it is through a copy.
TEST(RenderCommand, TheSampleImageRenders)
{
    ScratchFolder folder;
    const ToolRun render = run({"render", "QX Probe", "-i", QX_SAMPLE_IMAGE, "-o", (folder / "sample.png").string(), kProbes});
    ASSERT_EQ(render.status, 0) << render.err;
    EXPECT_EQ(Png::readPng(folder / "sample.png").samples, Png::readPng(QX_SAMPLE_IMAGE).samples);
}

// ---- The echo plug-in: what reaches the effect ------------------------------

long fixed(double value)
{
    return std::lround(value * 65536);
}

// A colour as the echo plug-in packs it: alpha in the highest byte.
long packed(std::uint32_t argb)
{
    return static_cast<std::int32_t>(argb);
}

// The numbers in the top row of an echo render.
std::vector<long> echoed(const PngImage &output)
{
    std::vector<long> slots;
    for (int i = 0; i < ECHO_SLOT_COUNT; ++i) {
        const auto byte = [&](int c) { return static_cast<std::uint32_t>(rgbaSample(output, i, 0, c)); };
        slots.push_back(static_cast<std::int32_t>((byte(3) << 24) | (byte(0) << 16) | (byte(1) << 8) | byte(2)));
    }
    return slots;
}

struct EchoCase {
    const char *name;
    std::vector<std::string> options;
    std::vector<std::pair<int, long>> expected; // slot, value
};

void PrintTo(const EchoCase &c, std::ostream *out)
{
    *out << c.name;
}

class RenderEcho : public ::testing::TestWithParam<EchoCase> {};

TEST_P(RenderEcho, TheEffectIsHandedWhatWasAskedFor)
{
    const EchoCase &c = GetParam();
    ScratchFolder folder;
    Png::writePng(folder / "in.png", patternImage(64, 10, 8, Channels::Rgb));
    PngImage matte = PngImage::blank(30, 12, 8, Channels::Rgba);
    for (int ch = 0; ch < 4; ++ch)
        matte.at(0, 0, ch) = static_cast<std::uint16_t>(0x10 * (ch + 1)); // the top-left pixel
    // With the pixel below right, the block a downsample by 2 averages for
    // its top-left pixel: alpha (0x40 + 0xFF) / 4, colour weighed by alpha.
    matte.at(1, 1, 0) = 0xEE;
    matte.at(1, 1, 3) = 0xFF;
    Png::writePng(folder / "matte.png", matte);

    std::vector<std::string> args = {"render", "QX Echo", "-i", (folder / "in.png").string(), "-o",
                                     (folder / "out.png").string(), kEcho};
    for (std::string option : c.options) {
        const auto at = option.find("MATTE");
        if (at != std::string::npos)
            option.replace(at, 5, (folder / "matte.png").string());
        args.push_back(option);
    }
    const ToolRun render = run(args);
    ASSERT_EQ(render.status, 0) << render.err;
    const std::vector<long> slots = echoed(Png::readPng(folder / "out.png"));
    for (const auto &[slot, value] : c.expected)
        EXPECT_EQ(slots[slot], value) << "slot " << slot;
}

INSTANTIATE_TEST_SUITE_P(
    Tools, RenderEcho,
    ::testing::Values(
        EchoCase{"Defaults",
                 {},
                 {{ECHO_COUNT, 10},
                  {ECHO_STRENGTH, fixed(50)},
                  {ECHO_GAIN_MILLI, 1000},
                  {ECHO_TINT, packed(0xFFFF0000)},
                  {ECHO_CENTRE_X, fixed(32)}, // 50% of the layer
                  {ECHO_CENTRE_Y, fixed(5)},
                  {ECHO_MODE, 1},
                  {ECHO_MATTE_WIDTH, -1},
                  {ECHO_COUNT_2, 20},
                  {ECHO_MIX_MILLI, 25000},
                  {ECHO_TIME, 0},
                  {ECHO_TIME_STEP, 1000},
                  {ECHO_TIME_SCALE, 24000},
                  {ECHO_DOWNSAMPLE_X_NUM, 1},
                  {ECHO_DOWNSAMPLE_X_DEN, 1},
                  {ECHO_INPUT_WIDTH, 64},
                  {ECHO_INPUT_HEIGHT, 10}}},
        EchoCase{"EveryKindInUserUnits",
                 {"--set", "Count=42", "--set", "Strength=75%", "--set", "Gain=-1.25", "--set=Angle=-90.5", "--set",
                  "Invert=on", "--set", "Tint=#102030", "--set", "Centre=12.5,3", "--set", "Mode=Screen", "--set",
                  "Mix=60"},
                 {{ECHO_COUNT, 42},
                  {ECHO_STRENGTH, fixed(75)},
                  {ECHO_GAIN_MILLI, -1250},
                  {ECHO_ANGLE, fixed(-90.5)},
                  {ECHO_INVERT, 1},
                  {ECHO_TINT, packed(0xFF102030)},
                  {ECHO_CENTRE_X, fixed(12.5)},
                  {ECHO_CENTRE_Y, fixed(3)},
                  {ECHO_MODE, 3},
                  {ECHO_MIX_MILLI, 60000},
                  {ECHO_COUNT_2, 20}}},
        EchoCase{"OtherFormsAndTheSecondOfTwoNames",
                 {"--set", "Tint=16,32,48,128", "--set", "Mode=2", "--set", "#10=7", "--set", "Invert=off", "--set",
                  "Count=5", "--set", "Count=6"},
                 {{ECHO_TINT, packed(0x80102030)}, {ECHO_MODE, 2}, {ECHO_COUNT_2, 7}, {ECHO_INVERT, 0}, {ECHO_COUNT, 6}}},
        EchoCase{"ALayerImage",
                 {"--layer", "Matte=MATTE"},
                 {{ECHO_MATTE_WIDTH, 30}, {ECHO_MATTE_HEIGHT, 12}, {ECHO_MATTE_FIRST, packed(0x40102030)}}},
        EchoCase{"ALayerSetToNone", {"--layer", "Matte=MATTE", "--layer=Matte=none"}, {{ECHO_MATTE_WIDTH, -1}}},
        EchoCase{"TimeInSeconds", {"--time", "1.5"}, {{ECHO_TIME, 36000}, {ECHO_TIME_STEP, 1000}, {ECHO_TIME_SCALE, 24000}}},
        EchoCase{"NegativeTime", {"--time=-0.25"}, {{ECHO_TIME, -6000}}},
        // Points stay in full-size pixels; the layer comes at the preview size.
        EchoCase{"DownsampleByTwo",
                 {"--downsample", "2", "--set", "Centre=40,6", "--layer", "Matte=MATTE"},
                 {{ECHO_DOWNSAMPLE_X_NUM, 1},
                  {ECHO_DOWNSAMPLE_X_DEN, 2},
                  {ECHO_DOWNSAMPLE_Y_NUM, 1},
                  {ECHO_DOWNSAMPLE_Y_DEN, 2},
                  {ECHO_INPUT_WIDTH, 32},
                  {ECHO_INPUT_HEIGHT, 5},
                  {ECHO_CENTRE_X, fixed(40)},
                  {ECHO_CENTRE_Y, fixed(6)},
                  {ECHO_MATTE_WIDTH, 15},
                  {ECHO_MATTE_HEIGHT, 6},
                  {ECHO_MATTE_FIRST, packed(0x50C1060A)}}}),
    [](const auto &info) { return std::string(info.param.name); });

// A preview's point defaults are those of the image at full size, whose
// remainder the smaller input drops: 100 x 10 at 1/3 is 33 x 3, which alone
// would stand for 99 x 9 and move the middle by half a pixel each way.
TEST(RenderCommand, APreviewsPointDefaultsAreTheFullSizeImages)
{
    ScratchFolder folder;
    Png::writePng(folder / "in.png", patternImage(100, 10, 8, Channels::Rgb));
    const ToolRun render = run({"render", "QX Echo", "-i", (folder / "in.png").string(), "-o",
                                (folder / "out.png").string(), kEcho, "--downsample", "3"});
    ASSERT_EQ(render.status, 0) << render.err;
    const std::vector<long> slots = echoed(Png::readPng(folder / "out.png"));
    EXPECT_EQ(slots[ECHO_INPUT_WIDTH], 33);
    EXPECT_EQ(slots[ECHO_CENTRE_X], fixed(50));
    EXPECT_EQ(slots[ECHO_CENTRE_Y], fixed(5));
}

// ---- Failures ----------------------------------------------------------------

struct Failure {
    const char *name;
    std::vector<std::string> args; // IN, OUT, TEXT, FOLDER are replaced by paths
    int status;
    std::vector<std::string> messages;
};

void PrintTo(const Failure &failure, std::ostream *out)
{
    *out << failure.name;
}

class RenderFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(RenderFailure, GivesAMessageAndLeavesTheOutputAlone)
{
    const Failure &failure = GetParam();
    ScratchFolder folder;
    Png::writePng(folder / "in.png", patternImage(32, 8, 8, Channels::Rgba));
    Png::writePng(folder / "narrow.png", patternImage(8, 8, 8, Channels::Rgba));
    std::ofstream(folder / "text.png") << "This is not an image.\n";
    std::ofstream(folder / "out.png") << "an older file";
    std::vector<std::string> args;
    for (const std::string &arg : failure.args) {
        std::string replaced = arg;
        for (const auto &[word, file] : {std::pair<std::string, std::string>{"IN", "in.png"},
                                         {"NARROW", "narrow.png"},
                                         {"OUT", "out.png"},
                                         {"TEXT", "text.png"},
                                         {"FOLDER", "."}}) {
            const auto at = replaced.find(word);
            if (at != std::string::npos && (at == 0 || replaced[at - 1] == '='))
                replaced.replace(at, word.size(), (folder / file).lexically_normal().string());
        }
        args.push_back(replaced);
    }
    const ToolRun result = run(args);
    EXPECT_EQ(result.status, failure.status) << result.err;
    for (const auto &message : failure.messages)
        EXPECT_THAT(result.err, HasSubstr(message));
    EXPECT_THAT(result.err, StartsWith("qxrender: "));
    EXPECT_THAT(result.out, IsEmpty());
    std::ifstream old(folder / "out.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "an older file");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 4)
        << "a file was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Tools, RenderFailure,
    ::testing::Values(
        Failure{"UnknownEffect", {"render", "QX Nothing", "-i", "IN", "-o", "OUT", kProbes}, 1,
                {"no plug-in named \"QX Nothing\""}},
        Failure{"UnknownParameter", {"render", "QX Echo", "-i", "IN", "-o", "OUT", "--set", "Amout=3", kEcho}, 1,
                {"\"QX Echo\": no parameter \"Amout\"; the parameters are:", "\n  #1 \"Count\" (slider)\n",
                 "\n  #9 \"Matte\" (layer)\n"}},
        Failure{"BadValue", {"render", "QX Echo", "-i", "IN", "-o", "OUT", "--set", "Count=many", kEcho}, 1,
                {"\"Count\" (slider) takes a whole number from 0 to 100; \"many\" is not one"}},
        Failure{"ValueOutOfRange", {"render", "QX Echo", "-i", "IN", "-o", "OUT", "--set", "Strength=250%", kEcho}, 1,
                {"\"Strength\" (fixed slider): 250% is out of range (0% to 200%)"}},
        Failure{"UnknownPopupItem", {"render", "QX Echo", "-i", "IN", "-o", "OUT", "--set", "Mode=Overlay", kEcho}, 1,
                {"1 \"Add\", 2 \"Multiply\", 3 \"Screen\""}},
        Failure{"LayerThroughSet", {"render", "QX Echo", "-i", "IN", "-o", "OUT", "--set", "Matte=IN", kEcho}, 1,
                {"\"Matte\" (layer) is set with --layer"}},
        Failure{"NonLayerThroughLayer", {"render", "QX Echo", "-i", "IN", "-o", "OUT", "--layer", "Count=IN", kEcho}, 1,
                {"\"Count\" (slider) is not a layer"}},
        Failure{"InputLayerByName", {"render", "QX Echo", "-i", "IN", "-o", "OUT", "--set", "Input=1", kEcho}, 1,
                {"is the input layer"}},
        Failure{"MissingInput", {"render", "QX Probe", "-i", "/nonexistent/in.png", "-o", "OUT", kProbes}, 1,
                {"cannot read /nonexistent/in.png: No such file or directory"}},
        Failure{"InputNotAPng", {"render", "QX Probe", "-i", "TEXT", "-o", "OUT", kProbes}, 1,
                {"text.png: not a PNG file"}},
        Failure{"InputIsAFolder", {"render", "QX Probe", "-i", "FOLDER", "-o", "OUT", kProbes}, 1,
                {"it is a folder"}},
        Failure{"LayerNotAPng", {"render", "QX Echo", "-i", "IN", "-o", "OUT", "--layer", "Matte=TEXT", kEcho}, 1,
                {"text.png: not a PNG file"}},
        Failure{"MissingLayerImage",
                {"render", "QX Echo", "-i", "IN", "-o", "OUT", "--layer", "Matte=/nonexistent/m.png", kEcho}, 1,
                {"cannot read /nonexistent/m.png"}},
        Failure{"OutputFolderMissing", {"render", "QX Probe", "-i", "IN", "-o", "/nonexistent/out.png", kProbes}, 1,
                {"cannot write /nonexistent/out.png: the folder /nonexistent does not exist"}},
        // A folder that exists but takes no new file is found before the
        // render (which would fail here), and the reason is named.
        Failure{"OutputFolderTakesNoFile", {"render", "QX Echo", "-i", "NARROW", "-o", "/proc/out.png", kEcho}, 1,
                {"cannot write /proc/out.png: the folder /proc takes no new file (No such file or directory)"}},
        Failure{"OutputIsAFolder", {"render", "QX Probe", "-i", "IN", "-o", "FOLDER", kProbes}, 1,
                {"it is a folder"}},
        Failure{"OutputNotNamedPng", {"render", "QX Probe", "-i", "IN", "-o", "OUT.jpg", kProbes}, 1,
                {"only PNG files are written"}},
        Failure{"SixteenBitsNotDeclared", {"render", "QX Echo", "-i", "IN", "-o", "OUT", "--depth", "16", kEcho}, 1,
                {"\"QX Echo\" does not render at 16 bits per channel (it does not declare deep colour)"}},
        Failure{"FloatNotDeclared", {"render", "QX Probe", "-i", "IN", "-o", "OUT", "--depth", "32", kProbes}, 1,
                {"\"QX Probe\" does not render at 32 bits per channel"}},
        // The echo plug-in refuses an output too narrow for its numbers.
        Failure{"FailedRender", {"render", "QX Echo", "-i", "NARROW", "-o", "OUT", kEcho}, 1,
                {"\"QX Echo\" failed the render with error 516"}},
        Failure{"NoInput", {"render", "QX Probe", "-o", "OUT", kProbes}, 2, {"render needs an input image: -i FILE.png"}},
        Failure{"NoOutput", {"render", "QX Probe", "-i", "IN", kProbes}, 2, {"render needs an output file: -o FILE.png"}},
        Failure{"NoEffect", {"render", "-i", "IN", "-o", "OUT", kProbes}, 2, {"render needs the effect's name"}},
        Failure{"TwoEffects", {"render", "QX Probe", "QX Echo", "-i", "IN", "-o", "OUT", kProbes}, 2,
                {"\"QX Echo\" is one word too many"}},
        Failure{"UnknownOption", {"render", "QX Probe", "-i", "IN", "-o", "OUT", "--frobnicate", kProbes}, 2,
                {"unknown option --frobnicate for render"}},
        Failure{"OptionWithoutValue", {"render", "QX Probe", "-i", "IN", "-o", "OUT", "--set"}, 2,
                {"--set needs a value"}},
        Failure{"SettingWithoutEquals", {"render", "QX Probe", "-i", "IN", "-o", "OUT", "--set", "Count", kProbes}, 2,
                {"--set needs \"NAME=VALUE\", not \"Count\""}},
        Failure{"InputTwice", {"render", "QX Probe", "-i", "IN", "-i", "IN", "-o", "OUT", kProbes}, 2,
                {"-i given twice"}},
        Failure{"BadDepth", {"render", "QX Probe", "-i", "IN", "-o", "OUT", "--depth", "12", kProbes}, 2,
                {"--depth takes 8, 16 or 32"}},
        Failure{"BadTime", {"render", "QX Probe", "-i", "IN", "-o", "OUT", "--time", "soon", kProbes}, 2,
                {"--time takes a number of seconds"}},
        Failure{"TimeTooFar", {"render", "QX Probe", "-i", "IN", "-o", "OUT", "--time", "1e6", kProbes}, 2,
                {"--time takes a number of seconds from -86400 to 86400"}},
        Failure{"CameraPointNotThreeNumbers",
                {"render", "QX Probe", "-i", "IN", "-o", "OUT", "--camera-target", "1,2,x", kProbes}, 2,
                {"--camera-target takes a point X,Y,Z in composition pixels, not \"1,2,x\""}},
        Failure{"CameraZoomNotPositive",
                {"render", "QX Probe", "-i", "IN", "-o", "OUT", "--camera-zoom", "0", kProbes}, 2,
                {"--camera-zoom takes a distance in pixels above 0"}},
        Failure{"BadDownsample", {"render", "QX Probe", "-i", "IN", "-o", "OUT", "--downsample", "0", kProbes}, 2,
                {"--downsample takes a whole number from 1 up"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RenderCommand, HelpExplainsTheOptions)
{
    const ToolRun help = run({"render", "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char *text : {"render NAME -i IN.png -o OUT.png", "--set \"Param Name=value\"", "the first of two alike",
                             "--layer", "--depth 8|16|32", "--time SECONDS", "--downsample N",
                             "--camera-position X,Y,Z", "--camera-target X,Y,Z", "--camera-zoom Z"})
        EXPECT_THAT(help.out, HasSubstr(text));
}

// ---- The composition camera ---------------------------------------------------

// The columns that hold an opaque pixel, first and last.
std::pair<int, int> opaqueColumns(const PngImage &image)
{
    int first = image.width;
    int last = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (rgbaSample(image, x, y, 3) == image.maxValue()) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// The box effect seen through the camera the options give: the default
// camera spelt out changes nothing; a camera moved right with its point of
// interest sees the box further left.
TEST(RenderCommand, TheCameraOptionsPlaceTheCompositionCamera)
{
    const std::string effects = "--plugins=" QX_PLUGIN_DIR;
    if (run({"about", "QX Simple Box", effects}).status != 0)
        GTEST_SKIP() << "\"QX Simple Box\" is not built";
    ScratchFolder folder;
    PngImage input = PngImage::blank(48, 32, 8, Channels::Rgba);
    std::fill(input.samples.begin(), input.samples.end(), 255);
    Png::writePng(folder / "in.png", input);
    auto render = [&](const std::vector<std::string> &camera) {
        std::vector<std::string> args{"render", "QX Simple Box", "-i", (folder / "in.png").string(), "-o",
                                      (folder / "out.png").string(), effects};
        args.insert(args.end(), camera.begin(), camera.end());
        const ToolRun result = run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        return Png::readPng(folder / "out.png");
    };
    // The default camera for 48 pixels across stands 48 x 50 / 36 in front.
    const double zoom = 48 * 50.0 / 36.0;
    const PngImage standard = render({});
    const auto [left, right] = opaqueColumns(standard);
    ASSERT_LT(left, right);
    EXPECT_EQ(render({"--camera-position", "24,16," + std::to_string(-zoom), "--camera-target", "24,16,0",
                      "--camera-zoom", std::to_string(zoom)})
                  .samples,
              standard.samples);
    const auto [movedLeft, movedRight] =
        opaqueColumns(render({"--camera-position", "34,16," + std::to_string(-zoom), "--camera-target", "34,16,0"}));
    EXPECT_LE(movedLeft, left - 10);
    EXPECT_LE(movedRight, right - 10);
}

// ---- The pass-through plug-ins: the framework's round trip ------------------

bool pluginBuilt(const std::string &name)
{
    return run({"about", name, kProbes}).status == 0;
}

// A file sample through the framework: the input is premultiplied in the
// shader, stored in a layer as deep as the world (8 or 16 bits normalised,
// or float), un-premultiplied by the output quad, which also divides by
// multiplier16bit (65535/32768 at 16 bits, else 1), into a buffer of the
// same depth read back in the world's type. Channels of `unit` (straight,
// 0..1) are red, green, blue, alpha; the result is in the output file's
// range.
std::array<double, 4> throughFramework(const std::array<double, 4> &unit, int depthBits)
{
    const double multiplier = depthBits == 16 ? 65535.0 / 32768.0 : 1.0;
    auto stored = [depthBits](double v) {
        const double levels = depthBits == 8 ? 255 : 65535;
        return depthBits == 32 ? v : std::round(std::clamp(v, 0.0, 1.0) * levels) / levels;
    };
    const double alpha = unit[3];
    const double alphaLayer = stored(alpha);
    std::array<double, 4> out{};
    for (int c = 0; c < 4; ++c) {
        double value = alphaLayer;
        if (c < 3)
            value = alphaLayer > 0 ? stored(unit[c] * alpha) / alphaLayer : 0;
        const double clamped = std::clamp(value, 0.0, 1.0);
        if (depthBits == 8)
            out[c] = std::round(clamped * 255);
        else if (depthBits == 16) // read back as 16 bits in the host's 0..32768, then to the file
            out[c] = std::round(std::min(std::round(clamped / multiplier * 65535), 32768.0) * 65535 / 32768);
        else
            out[c] = std::round(clamped * 65535);
    }
    return out;
}

struct PassThroughCase {
    const char *name;
    const char *plugin;
    int fileBits;
    int depth;
};

void PrintTo(const PassThroughCase &c, std::ostream *out)
{
    *out << c.name;
}

class RenderPassThrough : public ::testing::TestWithParam<PassThroughCase> {};

TEST_P(RenderPassThrough, MatchesTheRoundTripOfTheFramework)
{
    const PassThroughCase &c = GetParam();
    if (!pluginBuilt(c.plugin))
        GTEST_SKIP() << "\"" << c.plugin << "\" is not built yet";
    ScratchFolder folder;
    const PngImage input = patternImage(45, 31, c.fileBits, Channels::Rgba);
    Png::writePng(folder / "in.png", input);
    const ToolRun render = run({"render", c.plugin, "-i", (folder / "in.png").string(), "-o",
                                (folder / "out.png").string(), "--depth", std::to_string(c.depth), kProbes});
    ASSERT_EQ(render.status, 0) << render.err;
    EXPECT_THAT(render.out, StartsWith("Wrote ")) << "plug-in diagnostics stay off standard output";
    EXPECT_THAT(render.out, Not(HasSubstr("OpenGL")));

    const PngImage output = Png::readPng(folder / "out.png");
    ASSERT_EQ(output.width, 45);
    ASSERT_EQ(output.height, 31);
    ASSERT_EQ(output.bitDepth, c.depth == 8 ? 8 : 16);
    // One step of the output, in the file's range: at 16 bits one host unit
    // scaled to the file; float output is rounded once, into the file.
    const double step = c.depth == 8 ? 1 : c.depth == 16 ? 65535.0 / 32768 : 0.5;
    for (int y = 0; y < 31; ++y) {
        for (int x = 0; x < 45; ++x) {
            std::array<double, 4> unit{};
            for (int ch = 0; ch < 4; ++ch) {
                // What the world held: the file sample at the render depth.
                const double sample = rgbaSample(input, x, y, ch) / double(input.maxValue());
                unit[ch] = c.depth == 8 ? std::round(sample * 255) / 255
                           : c.depth == 16 ? std::round(sample * 32768) / 32768
                                           : sample;
            }
            const std::array<double, 4> expected = throughFramework(unit, c.depth);
            // The colour of a transparent pixel is lost in premultiplying.
            const int channels = expected[3] == 0 ? 1 : 4;
            for (int ch = 4 - channels; ch < 4; ++ch)
                ASSERT_NEAR(rgbaSample(output, x, y, ch), expected[ch], step + 0.5)
                    << "channel " << ch << " at " << x << ", " << y << " from " << rgbaSample(input, x, y, ch);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tools, RenderPassThrough,
    ::testing::Values(PassThroughCase{"Render8", "QX Pass Through", 8, 8},
                      PassThroughCase{"Deep16", "QX Pass Through Deep", 16, 16},
                      PassThroughCase{"Deep16FromEightBitFile", "QX Pass Through Deep", 8, 16},
                      PassThroughCase{"Smart8", "QX Pass Through Smart", 8, 8},
                      PassThroughCase{"Smart16", "QX Pass Through Smart", 16, 16},
                      PassThroughCase{"SmartFloat", "QX Pass Through Smart", 16, 32}),
    [](const auto &info) { return std::string(info.param.name); });

// An image wider than the GL renders is refused, by the tool's reader or by
// the plug-in: the tool says so with the size asked for and the limit, and
// writes nothing rather than a transparent image.
TEST(RenderCommand, AnImageTooLargeForTheGlWritesNothing)
{
    if (!pluginBuilt("QX Pass Through"))
        GTEST_SKIP() << "\"QX Pass Through\" is not built yet";
    ScratchFolder folder;
    Png::writePng(folder / "wide.png", patternImage(17000, 2, 8, Channels::Rgba));
    const ToolRun render = run({"render", "QX Pass Through", "-i", (folder / "wide.png").string(), "-o",
                                (folder / "out.png").string(), kProbes});
    EXPECT_EQ(render.status, 1) << render.err;
    EXPECT_THAT(render.err, HasSubstr("17000 x 2"));
    EXPECT_THAT(render.err, ContainsRegex("[0-9]+ pixels (a|on a) side"));
    EXPECT_THAT(render.out, IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(folder / "out.png"));
}

} // namespace
} // namespace Orvyn::ToolTests
