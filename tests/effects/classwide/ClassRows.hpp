// One row per plug-in of the suite: its defaults and settings of its own
// (two at least) that move geometry (points off centre, trails, sweeps, gradients,
// tables, dissolves), the layers those settings hand it, the depths it
// takes, the setting that leaves a picture as it is where there is one, and
// how closely a preview at 1/2 (and at any further divisor its faults need)
// must match the full render made smaller.
#pragma once

#include "hostapi/hostapi.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Orvyn::Testing {

// What a layer parameter is set to in the settings that use layers.
enum class LayerImage {
    Lined,  // linedLayer: smooth colour, 1-pixel lines, transparency around
    Smooth, // smoothLayer: for layers an effect resamples (stretched to
            // the frame, moved, turned, scaled, or read as a map). Its
            // block means resampled are the full layer resampled and made
            // smaller; 1-pixel lines magnified by 90 to 128 and filtered,
            // or sharp edges, are not, at any correct render.
    Table,  // complementTable: a 512 x 512 look-up table
    Framed  // framedLayer: a flat dark border round a flat light centre,
            // cut where a preview at 1/3 does not divide
};

// The mean premultiplied difference, in 8-bit levels over every channel,
// that a preview at 1/2 of the tables' frame may show against the full
// render box-scaled by 2, where the look follows full-size pixels. What a
// correct render cannot help: the frame made smaller is rounded to 8 bits
// once more (about 0.2 levels), and edges drawn at each resolution with 8
// samples a pixel differ by up to 1/8 of coverage on the pixels they
// cross. A look that moves with the render's pixels moves whole edges or
// cells and shows several levels. Where an effect's own look is tied to
// render pixels (soft edges one render pixel wide, hard edges, detail finer
// than a preview pixel), the setting carries its own tolerance and the
// reason.
inline constexpr double kPreviewTolerance = 2.0;
// The same for an effect whose every pixel reads only its own input pixel:
// nothing is drawn, so only the rounding of the smaller frame remains.
inline constexpr double kOwnPixelTolerance = 0.5;

// A preview at a divisor other than 1/2, for a row whose faults only show
// there (a size divided below a threshold at 1/3 or 1/4), how closely it
// must match, and why: the tables' frame is then 42 x 32 or 32 x 24, and
// everything tied to render pixels weighs more in it.
struct PreviewDivisor {
    int divisor = 2;
    double tolerance = kPreviewTolerance;
    std::string reason;
};

// The input the preview table renders a setting on.
enum class PreviewInput {
    Frame,         // previewFrame
    FadingToBorder // frameFadingToItsBorder
};

struct LayerUse {
    std::string param; // a name or "#INDEX", as qxrender takes it
    LayerImage image = LayerImage::Lined;
};

struct Setting {
    std::string name;
    // "Param Name=value" in the units of the effect controls (qxrender's
    // --set); points in full-size pixels of the frame.
    std::vector<std::string> values;
    bool withLayers = true; // the row's layers are set to their images
    // A setting whose look the effect ties to render pixels, which no key
    // on full-size positions can make the same at 1/2: its own tolerance
    // and why. Without one the row's holds.
    std::optional<double> previewTolerance{};
    std::string toleranceReason{};
    // Images of its own for these layer parameters, in place of the row's
    // (where the row's images cannot show what the setting looks at).
    std::vector<LayerUse> ownLayers{};
    // The preview table's input for this setting (where the frame cannot
    // show what the setting looks at).
    PreviewInput previewInput = PreviewInput::Frame;
    // Where a setting measures closer than the rest of its row at one of
    // the row's further divisors (a fault the row's tolerance there would
    // let by): its own tolerance and why, for that divisor.
    std::vector<PreviewDivisor> ownFurtherPreviews{};
};


// Parts of the picture an effect lays over one another in depth (a box's
// faces, the far side of a tube), each shown alone by a setting applied
// after a view. Laid over one another as premultiplied colour, parts only
// add to each other's alpha; what is transparent in a part is not there,
// so it hides nothing: wherever a part alone is drawn, the whole is at
// least as opaque.
struct SeeThrough {
    // Settings that put parts behind transparent pixels of others, in
    // orders that drawing far to near by triangle centres gets wrong.
    std::vector<Setting> views;
    std::vector<Setting> partsAlone;
};

struct EffectRow {
    std::string plugin;
    std::vector<Setting> settings; // the first: the defaults, nothing set
    std::vector<LayerUse> layers;
    std::vector<PF_PixelFormat> depths{PF_PixelFormat_ARGB32};
    std::optional<Setting> neutral; // gives a picture back as it is
    // The neutral setting's input has the one colour kOneColour (a fill of
    // that colour leaves it as it is).
    bool neutralInOneColour = false;
    // A setting under which layers are only moved, faded, mixed or laid
    // over one another: an input and layers all of kOneColour come out in
    // that colour wherever anything shows.
    std::optional<Setting> oneColour;
    double previewTolerance = kPreviewTolerance;
    std::string toleranceReason; // why a row needs more than the rest
    // Previews beyond 1/2 that every setting of the row renders too.
    std::vector<PreviewDivisor> furtherPreviews;
    std::optional<SeeThrough> seeThrough;
};

// The straight colour of the one-colour images, and as qxrender takes it.
inline constexpr double kOneColour[3] = {255, 200, 60};
inline constexpr const char *kOneColourText = "#ffc83c";

const std::vector<EffectRow> &effectRows();

// One setting of one row, for the tables' parameters.
struct RowSetting {
    const EffectRow *row;
    const Setting *setting;
};

std::vector<RowSetting> everyRowSetting();
void PrintTo(const RowSetting &c, std::ostream *out);

// "GammaValue2_2"-like names for CTest: the plug-in without "QX " and the
// setting's name, letters and digits only.
std::string caseName(const RowSetting &c);

// One preview of the preview table: a setting at a divisor, how closely it
// must match the full render made smaller, and why when that is not
// kPreviewTolerance. At 1/2 the setting's own exception holds, else the
// row's; further divisors carry their own.
struct PreviewCase {
    RowSetting rowSetting;
    int divisor = 2;
    double tolerance = kPreviewTolerance;
    std::string reason;
};

// Every setting of every row at 1/2, then at the row's further divisors.
std::vector<PreviewCase> everyPreviewCase();
void PrintTo(const PreviewCase &c, std::ostream *out);
// caseName of the setting; "_Downsample3" and the like beyond 1/2.
std::string caseName(const PreviewCase &c);

} // namespace Orvyn::Testing
