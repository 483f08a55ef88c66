#include "ClassRows.hpp"

#include <algorithm>
#include <cctype>

namespace Orvyn::Testing {

namespace {

Setting defaults()
{
    return Setting{"Defaults", {}, false};
}

constexpr PF_PixelFormat k8 = PF_PixelFormat_ARGB32;
constexpr PF_PixelFormat k16 = PF_PixelFormat_ARGB64;
constexpr PF_PixelFormat kFloat = PF_PixelFormat_ARGB128;

// A setting whose look is tied to render pixels: the tolerance what the
// effect's render reaches on the tables' images with some room (each is
// given beside it), and the look that needs it.
Setting tiedToRenderPixels(Setting setting, double tolerance, std::string reason)
{
    setting.previewTolerance = tolerance;
    setting.toleranceReason = std::move(reason);
    return setting;
}

// A setting that measures closer than the rest of its row at one of the
// row's further divisors: its own tolerance there (what the render reaches
// with some room, given beside it) and why.
Setting closerAt(Setting setting, int divisor, double tolerance, std::string reason)
{
    setting.ownFurtherPreviews.push_back({divisor, tolerance, std::move(reason)});
    return setting;
}

// A setting the preview table renders on the frame fading out to its
// right border.
Setting onFrameFadingToItsBorder(Setting setting)
{
    setting.previewInput = PreviewInput::FadingToBorder;
    return setting;
}

// A setting whose layer parameters get images of their own.
Setting handing(Setting setting, std::vector<LayerUse> layers)
{
    setting.ownLayers = std::move(layers);
    return setting;
}

EffectRow row(std::string plugin, std::vector<Setting> settings, std::vector<LayerUse> layers,
              std::vector<PF_PixelFormat> depths, std::optional<Setting> neutral = std::nullopt)
{
    EffectRow r;
    r.plugin = std::move(plugin);
    r.settings = std::move(settings);
    r.layers = std::move(layers);
    r.depths = std::move(depths);
    r.neutral = std::move(neutral);
    return r;
}

// The tables' frame is 128 x 96: points such as "Center=40,30" lie off its
// centre (64, 48).
std::vector<EffectRow> makeRows()
{
    std::vector<EffectRow> rows;
    rows.push_back(row("QX Gamma",
                    {defaults(), {"Raised", {"Gamma Value=2.2"}}, {"Lowered", {"Gamma Value=0.5"}}},
                    {},
                    {k8},
                    Setting{"Neutral", {"Gamma Value=1"}}));
    rows.back().previewTolerance = kOwnPixelTolerance;
    rows.push_back(row("QX Contrast",
                    {defaults(),
                     {"Stronger", {"Contrast Value=2", "Brightness Value=-10"}},
                     {"Weaker", {"Contrast Value=0.5", "Brightness Value=20"}}},
                    {},
                    {k8},
                    Setting{"Neutral", {"Contrast Value=1", "Brightness Value=0"}}));
    rows.back().previewTolerance = kOwnPixelTolerance;
    rows.push_back(row("QX Hue And Saturation",
                    {defaults(),
                     {"Turned", {"Hue Value=120", "Saturation=1.2"}},
                     {"Faded", {"Hue Value=300", "Saturation=0.3"}}},
                    {},
                    {k8},
                    Setting{"Neutral", {"Hue Value=0", "Saturation=1"}}));
    rows.back().previewTolerance = kOwnPixelTolerance;
    rows.push_back(row("QX Fast Blur",
                    {defaults(),
                     {"Wide", {"Blur Strength=1x", "Blur Amount=20"}},
                     {"Shrunk", {"Blur Strength=4x", "Blur Amount=40"}}},
                    {},
                    {k8},
                    Setting{"Neutral", {"Blur Strength=1x", "Blur Amount=0"}}));
    rows.back().previewTolerance = 3.0;
    rows.back().toleranceReason = "\"Blur Strength\" shrinks a preview by the same factor as the full render, so its "
                                  "blur runs on a grid twice as coarse against the picture, and the amount's division "
                                  "drops its remainder";
    rows.push_back(row("QX Glow",
                    {defaults(),
                     {"WideScreen", {"Threshold=40", "Size=80", "Intensity=120", "Blend Mode=Screen"}},
                     {"SmallOverlay", {"Threshold=60", "Size=20", "Blend Mode=Overlay"}}},
                    {},
                    {k8},
                    Setting{"Neutral", {"Intensity=0"}}));
    rows.push_back(row("QX Channel Shift",
                    {defaults(),
                     {"Shifted", {"Shift Angle=30", "Shift Distance=12", "#5=120"}},
                     {"Reordered", {"Channel Order=GBR", "Shift Angle=-70", "Shift Distance=-20", "#7=80", "#10=30"}}},
                    {},
                    {k8},
                    Setting{"Neutral", {}}));
    rows.push_back(row("QX Skin Retouch",
                    {defaults(),
                     {"WideRange", {"Skin Blur=15", "Skin Blur Range=40", "Skin Redden=50"}},
                     {"Pinked", {"Skin Blur=5", "Skin Pinking=60", "Skin Whiten=0"}},
                     // The frame holds few skin hues: a range of 100 % takes nearly every hue for skin,
                     // so the blur acts on the whole frame. It only mixes colours, and the smooth frame
                     // gives it little to mix (its border, the patches' edges): a correct preview shows
                     // about the rounding of the smaller frame (0.17 to 0.22 levels at 1/2 to 1/4), one
                     // that blurs as far in preview pixels as the full render does in its own shows
                     // 0.66, 0.97 and 1.28.
                     {"EveryHueAsSkin", {"Skin Blur=30", "Skin Blur Range=100", "Skin Whiten=0"}, true, 0.45,
                      "the blur moves little on the smooth frame, so one reaching too far in a preview "
                      "shows as a fraction of a level; 0.45 is about twice the frame's rounding"}},
                    {},
                    {k8},
                    Setting{"Neutral", {"Skin Blur=0", "Skin Whiten=0"}}));
    // At 1/3 and 1/4 a blur counted in render pixels reaches 3 and 4 times too far.
    const std::string skinFurther =
        "the smaller frame's rounding (about 0.2 levels), and \"Skin Redden\" 50 (WideRange), a curve of "
        "each pixel that a preview applies to the means of blocks straddling the patches' edges (0.40 "
        "levels at 1/3, blurred or not); a blur reaching too far shows 0.97 and 1.28 levels on "
        "EveryHueAsSkin";
    rows.back().furtherPreviews = {{3, 0.6, skinFurther}, {4, 0.6, skinFurther}};
    rows.push_back(row("QX Transition Pack",
                    {defaults(),
                     {"MovedTurned", {"Progress=40", "Center=40,30", "Offset X=20", "Scale X=30", "Rotation=25"}},
                     {"Wiggled", {"Progress=70", "Center=90,60", "Wiggle Position=40", "Wiggle Frequency=3",
                                  "Distortion Scale=30"}}},
                    {{"Target Layer", LayerImage::Smooth}},
                    {k8},
                    Setting{"Neutral", {"Progress=0"}, false}));
    rows.back().oneColour = Setting{"CrossFade", {"Progress=50", "Layer Mode=Normal", "Offset X=20", "Scale X=30",
                                                  "Rotation=25"}};
    const std::string halfToneThirdReason =
        "at 1/3 each dot's one-pixel soft edge is three full-size pixels wide, and a dot sampled within a preview "
        "pixel of the hole's edge or of the black and white patches (which draw no dot) appears or vanishes whole";
    rows.push_back(row("QX Half Tone",
                    {closerAt(defaults(), 3, 4.0, halfToneThirdReason),
                     // 10.4 levels.
                     tiedToRenderPixels(
                         {"TurnedOffCentre", {"Shape Size=9", "Rotation=30", "Shape Center=37,71"}}, 12.0,
                         "each dot's size comes from one sample of the layer at its cell's centre, and a sample of "
                         "exactly nothing (alpha 0, or opaque black) draws no dot where one beside it draws the "
                         "largest; a preview samples the blocks made smaller, so a dot within a pixel of the hole's "
                         "edge or the black patch appears or vanishes whole (9-pixel cells put several there), and "
                         "every dot's one-pixel soft edge is two full-size pixels wide"),
                     {"RedScreen", {"Shape Size=14", "Affect Type=Red", "Shape Center=100,20",
                                    "Transparent Background=on"}},
                     // About the layer's middle, as the defaults: 1.8 levels.
                     closerAt({"SmallerCells", {"Shape Size=18"}}, 3, 12.0, halfToneThirdReason)},
                    {},
                    {k8}));
    // At 1/3 the frame (42 x 32) stands for 126 x 96 of the full 128 x 96:
    // the grid about the layer's middle must still be centred on the full
    // render's (64, 48). 2.1 levels at the defaults and 9.4 with smaller
    // cells (8.3 and 19.3 with the centre a full-size pixel off, held by
    // their own tolerances), 4.3 for RedScreen and 14.1 for TurnedOffCentre.
    rows.back().furtherPreviews = {
        {3, 15.5,
         halfToneThirdReason + "; 9-pixel cells (TurnedOffCentre) are 3 preview pixels, so nearly every pixel "
                               "lies on a dot's edge"}};
    const std::string engraveReason =
        "the lines (0.5 to 5 full-size pixels thick, 6 apart) end in a one-pixel soft edge in render pixels, two "
        "full-size pixels wide at 1/2, which thickens the thinnest; and which of the six layers a pixel draws "
        "follows its own posterized colour, which a preview takes from its block's mean";
    rows.push_back(row("QX Engrave Lines",
                    // 5.4 and 5.8 levels.
                    {tiedToRenderPixels(defaults(), 6.5, engraveReason),
                     tiedToRenderPixels({"FineOffCentre", {"Wave Width=30", "Wave Height=6", "Center=40,70"}}, 7.0,
                                        engraveReason),
                     {"WideLayerColour", {"Wave Width=80", "Threshold=60", "Center=100,20", "Use Layer Color=on"}}},
                    {},
                    {k8}));
    const std::string brickReason = "each brick takes one colour, read at its cell's corner; a preview reads the "
                                    "blocks that stand for the full render's pixels there, so a brick on the hole's "
                                    "soft edge or the band's changes colour and alpha whole";
    rows.push_back(row("QX Brickwork",
                    {defaults(), {"Small", {"Brick Size=16"}}, {"Large", {"Brick Size=44"}},
                     // 6.6 levels; 21.5 with the edge cut to a whole 6.
                     tiedToRenderPixels(
                         {"Brick13", {"Brick Size=13"}}, 7.0,
                         brickReason + "; and at 1/2 every other brick edge falls in the middle of a preview pixel, "
                                       "which takes one brick whole (its colour, its seams) where the full render "
                                       "made smaller mixes the two, and on the patches, the hole and the band "
                                       "bricks side by side differ widely")},
                    {},
                    {k8}));
    rows.back().previewTolerance = 3.0;
    rows.back().toleranceReason = brickReason;
    // 30 at 1/4 is 7.5 preview pixels, which a whole edge of 7 let drift
    // across the frame. 7.2 levels at the defaults (29.1 with the drift),
    // 11.7 for 13 (18.8), 4.9 and 1.3 for 16 and 44.
    rows.back().furtherPreviews = {
        {4, 12.5,
         "on the 32 x 24 frame at 1/4 a brick of 13 is 3.25 preview pixels: three in four brick edges fall inside a "
         "preview pixel, which takes one brick whole, the seams and rims are a preview pixel (4 layer pixels) wide, "
         "and the patches, the hole's edge and the band are a large share"}};
    rows.push_back(row("QX Signal Glitch",
                    {defaults(), {"FastBlocks", {"Speed=2.5"}},
                     // 3.0 levels.
                     tiedToRenderPixels({"BadTV", {"Glitch Type=Bad TV", "Speed=1.5"}}, 3.5,
                                        "Bad TV bends and bands every full-size row on its own (bands at most 4 "
                                        "rows apart, bends that change from row to row): a preview row stands for "
                                        "two and shows the one it is keyed on, where the full render made smaller "
                                        "averages both")},
                    {},
                    {k8, k16, kFloat}));
    rows.push_back(row("QX 3D Bevel",
                    {defaults(),
                     // The Golden pattern at its largest "Map Size", moved a tenth of the way along the relief:
                     // at 100 % its swirls are 3 pixels across in this frame, and moved by the whole "Bevel
                     // Height" along normals that change from pixel to pixel they come out scrambled, a look
                     // of each render's pixels (11.6 levels here, 1.9 on a 640 x 360 frame).
                     {"GoldenLitOffCentre", {"Bevel End=40", "Smooth=3", "L1 Position=30,20", "Map Type=Golden",
                                             "Map Size=1000", "Bevel Height=10"}},
                     {"CustomMap", {"Map Type=Custom Layer", "Map Size=37", "L1 Type=Parallel Light", "L2 Position=100,80",
                                    "Edge Feather=30"}},
                     // On the frame fading out to its right border: the relief rises from the transparent last
                     // column, which a preview averages with the fade (at 1/2) or leaves out (at 1/3, 128 not a
                     // multiple of 3), and the map moves along it.
                     // 2.5 and 5.0 levels at 1/2 and 1/3 (5.8 and 8.1 where a preview does not seed the fade's
                     // end).
                     closerAt(onFrameFadingToItsBorder(tiedToRenderPixels(
                                  {"CustomMapFadingOut",
                                   {"Map Type=Custom Layer", "Bevel End=30", "Smooth=6", "Bevel Height=30"}},
                                  3.5,
                                  "the relief's outline is a hard alpha step on the render's pixels, and its slope "
                                  "is measured a render pixel apart (the row's reason), here along the fade and the "
                                  "hole")),
                              3, 6.5,
                              "the row's reasons at 1/3, on a frame where the band rising from the fade's end is a "
                              "fifth of the picture")},
                    {{"Map Layer", LayerImage::Smooth}},
                    {k8}));
    rows.back().previewTolerance = 5.0;
    rows.back().toleranceReason = "the relief is lit once per render pixel from a distance map of the render's own "
                                  "pixels: its outline is a hard alpha step on them (\"Edge Clip\" 0), the frame's "
                                  "half-covered band is a cliff whose slope neighbours one render pixel apart measure "
                                  "(steep over 2 layer pixels at full size, a quarter as steep over 6 in a preview), "
                                  "and the distances to an edge of whole pixels streak the normals (4.4 levels at "
                                  "the defaults here, 0.8 on a 512 x 384 frame)";
    // At 1/3 a preview's pixels are three times as wide as the full render's map pixels at "High", and its
    // seed pass reads the alpha at the map's border as the ramp the pixels sample, so that a layer fading out
    // to 0 at its border is seeded there as in the full render (3D Bevel's own preview tests). On this frame,
    // opaque to its border, that must seed nothing, and the custom map must move along the relief as it does
    // in the full render. 5.8, 6.9 and 11.9 levels (CustomMap, Defaults, GoldenLitOffCentre).
    rows.back().furtherPreviews = {
        {3, 12.5,
         "on the 42 x 32 frame at 1/3 the hole's edge, the half-covered band's cliff and the distances to an "
         "edge of whole render pixels are half as large a share again as at 1/2, and GoldenLitOffCentre's "
         "swirls, a few layer pixels across, fall within a preview pixel, scrambled by the normals; the "
         "defaults and the custom map keep within 7 levels"}};
    rows.push_back(row("QX Look Up Image",
                    {defaults(), {"Table", {"Intensity=100"}}, {"HalfTable", {"Intensity=50"}}},
                    {{"Look Up Layer", LayerImage::Table}},
                    {k8},
                    Setting{"Neutral", {"Intensity=0"}}));
    rows.back().previewTolerance = kOwnPixelTolerance;
    rows.push_back(row("QX Chroma Key",
                    {defaults(),
                     {"BlueKey", {"Key Color=#3c80c8", "Similarity=150", "Smoothness=120"}},
                     {"RedKeySpill", {"Key Color=#c04040", "Similarity=300", "Spill=300"}}},
                    {},
                    {k8}));
    rows.push_back(row("QX Tile Mosaic",
                    {defaults(),
                     // 4.8 levels.
                     tiedToRenderPixels(
                         {"DissolvedTriangles", {"Shape Type=Triangle", "Size=12", "Dissolve=40", "Size Random=50"}},
                         6.0,
                         "tiles have hard edges, each pixel showing the tile its full-size centre lies in: a preview "
                         "pixel shows one of the tiles its block crosses where the full render made smaller mixes "
                         "them, and the dissolve sets transparent triangles beside opaque ones along every slanted "
                         "edge"),
                     {"RadialSweep", {"Size=8", "Transition Type=Radial In", "Transition Progress=50", "Feather=40",
                                      "Direction=30"}}},
                    {},
                    {k8, k16}));
    const std::string trailReason =
        "the layer's cut ramps up over one render pixel outward from the outline, and the edge starts a render "
        "pixel in from it, a stroke ending in a one-pixel soft rim that enters squared; at 1/2 each is two full-size "
        "pixels wide, so every cut edge sits half a full-size pixel further out and every stroke is thinner";
    rows.push_back(row("QX Shape Trail",
                    // 7.0 levels (ten stroked edges across the frame) and 2.2.
                    {defaults(),
                     tiedToRenderPixels({"TriangleTrail", {"Shape Type=Triangle", "Shape Size 1=40",
                                                           "Shape Center=40,30", "Position X Offset=15",
                                                           "Position Y Offset=8", "Edge Type=Stroke",
                                                           "Stroke Size=4"}},
                                        8.5, trailReason),
                     tiedToRenderPixels({"RingTrail", {"Shape Type=Ring", "Shape Size 1=60", "Shape Size 2=20",
                                                       "Shape Center=90,60", "Fill Type=Fill Inside",
                                                       "Shadow Size=20", "Rotation Offset=20", "Instances=3"}},
                                        2.5, trailReason)},
                    {},
                    {k8},
                    // One instance showing the layer inside a shape that covers it, over the layer itself.
                    Setting{"Neutral", {"Fill Type=Fill Inside", "Shape Size 1=2000", "Shape Size 2=2000",
                                        "Shadow Opacity=0", "Instances=1"}}));
    // The meshes shrink or enlarge their pictures several-fold in this frame. Lines of one pixel, which the
    // host hands a preview averaged into half-covered texels, come out picked or missed, or enlarged half as
    // strong and twice as wide: smooth pictures hold only what a preview can (the cylinder's rows measured
    // 12.8 and 26.9 levels with the lined layer, 1.6 and 1.0 with the smooth one).
    rows.push_back(row("QX Simple Box",
                    {defaults(),
                     {"Turned", {"Rotation Y=30", "Rotation X=20", "Position X=20"}},
                     {"FoldedOpen", {"Rotation Y=-50", "Scale Z=50", "#10=40"}}},
                    {{"#4", LayerImage::Smooth}},
                    {k8}));
    rows.back().previewTolerance = 2.5;
    rows.back().toleranceReason = "a box half the frame's height shrinks its pictures two- to three-fold and reads "
                                  "them once per render pixel (no mip-maps), and its outline and face edges, each "
                                  "drawn with 8 samples at its own resolution, are a large share of the preview's "
                                  "pixels (2.0 levels here, 0.8 on a 256 x 192 frame)";
    // Long boxes turned so that faces lie across one another, each face alone the other five hidden.
    SeeThrough boxParts;
    boxParts.views = {
        {"LongTurned", {"Scale X=60", "Scale Y=60", "Scale Z=400", "Rotation X=40", "Rotation Y=70"}, false},
        {"LongerFromBelow", {"Scale X=40", "Scale Y=40", "Scale Z=800", "Rotation X=-40", "Rotation Y=45"}, false}};
    const char *const faceNames[] = {"Front", "Back", "Top", "Bottom", "Left", "Right"};
    for (int face = 0; face < 6; ++face) {
        Setting alone{std::string(faceNames[face]) + "Alone", {}, false};
        // Face k's "Visible" is parameter 3 + 5k.
        for (int other = 0; other < 6; ++other)
            alone.values.push_back("#" + std::to_string(3 + 5 * other) + (other == face ? "=on" : "=off"));
        boxParts.partsAlone.push_back(alone);
    }
    rows.back().seeThrough = boxParts;
    rows.push_back(row("QX Simple Cylinder",
                    {defaults(),
                     {"Cone", {"Rotation X=30", "Top Radius=40", "Bottom Radius=60", "Progress End=70"}},
                     {"Turned", {"Rotation Y=40", "Radial Segments=30", "Top Radius=20", "Position X=10"}}},
                    {{"Texture", LayerImage::Smooth}},
                    {k8}));
    // Tubes and a cone much taller than wide, seen from above and below, their long triangles drawn in orders
    // that put the near side first; the picture turned so that the logo's disc lies on the far side. The far
    // half turn alone: the same vertices (20 segments round, 10 over the half from a quarter to three quarters)
    // reading the same texels (the half's coordinates scaled by a half and moved on by a quarter).
    rows.back().seeThrough = SeeThrough{
        {{"TallFromAbove", {"Top Radius=12", "Bottom Radius=12", "Radial Segments=20", "Rotation X=50",
                            "UV Offset X=-10"}, false},
         {"TallFromBelowTurned", {"Top Radius=12", "Bottom Radius=12", "Radial Segments=20", "Rotation X=-60",
                                  "Rotation Y=40", "UV Offset X=-10"}, false},
         {"ConeFromAbove", {"Top Radius=6", "Bottom Radius=18", "Radial Segments=20", "Rotation X=40",
                            "UV Offset X=-10"}, false}},
        {{"FarHalfAlone", {"Radial Segments=10", "Progress Start=25", "Progress End=75", "UV Scale X=50",
                           "UV Offset X=15"}, false}}};
    rows.push_back(row("QX Fill",
                    {defaults(),
                     {"LinearGradient", {"Fill Type=Linear Gradient", "Gradient Start=20,10", "Gradient End=110,90",
                                         "Color Stop Amount=3", "Color 2=#0000ff", "Stop 2=50", "Color 3=#ffff00",
                                         "Stop 3=100"}},
                     {"RadialOverlay", {"Fill Type=Radial Gradient", "Radial Center=40,60", "Radial Radius=50",
                                        "Focal Offset Distance=40", "Focal Offset Angle=30", "Color 2=#00ff00",
                                        "Stop 2=100", "Blend Mode=Overlay"}}},
                    {},
                    {k8},
                    // A solid fill of the layer's own colour laid over it.
                    Setting{"Neutral", {"Fill Type=Solid Color", std::string("Solid Color=") + kOneColourText,
                                        "Blend Mode=Normal"}}));
    rows.back().neutralInOneColour = true;
    rows.push_back(row("QX Frame Fit",
                    {defaults(),
                     {"RepeatedFrame", {"Frame Scale Type=Repeat XY", "#5=12", "#6=12", "#7=12", "#8=12"}},
                     {"FilledBehind", {"Content Scale Type=Aspect Fill", "#12=6", "#14=10", "Content Order=Behind"}},
                     // Margins a preview at 1/3 does not divide, on a frame whose border and centre differ;
                     // the content behind the opaque frame, which fills the view.
                     handing({"RepeatedThirds", {"Frame Scale Type=Repeat XY", "#5=7", "#6=6", "#7=7", "#8=6",
                                                 "Content Scale Type=Stretch", "Content Order=Behind"}},
                             {{"Frame Layer", LayerImage::Framed}}),
                     handing({"StretchedThirds", {"#5=7", "#6=6", "#7=7", "#8=6", "Content Scale Type=Stretch",
                                                  "Content Order=Behind"}},
                             {{"Frame Layer", LayerImage::Framed}})},
                    {{"Frame Layer", LayerImage::Smooth}, {"Content Layer", LayerImage::Smooth}},
                    {k8}));
    rows.back().oneColour = Setting{"RepeatedFrame", {"Frame Scale Type=Repeat XY", "#5=12", "#6=12", "#7=12",
                                                      "#8=12", "Content Scale Type=Aspect Fill"}};
    // The framed layer's margins of 7 end a third into a texel at 1/3 (half way at 1/2), a texel that is then
    // partly border: neither the repeated tiles nor the stretched centre may begin with it (2.5 levels at 1/3
    // and 0 at 1/2; a centre that began with it shows 15 and 9). RepeatedFrame reaches 6.1 levels at 1/3,
    // FilledBehind 2.6.
    rows.back().furtherPreviews = {
        {3, 7.0,
         "at 1/3 the tables' frame becomes 42 x 32, a third of a pixel narrower than the full frame's third, so "
         "what is centred in it (the fitted content and the frame wrapping it) sits a sixth of a pixel off; the "
         "smooth layer (100 x 76) is handed over as 33 x 25, its repeated tiles 25 texels wide for 25.33 preview "
         "pixels of the full render, so the hole's soft edges move by up to a pixel from tile to tile; and a "
         "margin that ends a third into a pixel is drawn by 8 samples a pixel, not in thirds"}};
    rows.push_back(row("QX Displacement Map",
                    {defaults(),
                     {"TurnedCells", {"Columns=8", "Rows=6", "Blur=60", "Translate X=10", "Scale X=150", "#31=20",
                                      "Chromatic Aberration=30"}},
                     {"LayerMirrored", {"Map Type=Layer", "Map Channel=Red", "Translate Y=-15", "Edge Type=Mirror",
                                        "Center X=20"}}},
                    {{"Map Layer", LayerImage::Smooth}},
                    {k8},
                    Setting{"Neutral", {}}));
    rows.back().oneColour = Setting{"TurnedCells", {"Columns=8", "Rows=6", "Translate X=10", "#31=20"}};
    rows.back().previewTolerance = 4.0;
    rows.back().toleranceReason = "the pattern's cells have sharp edges (\"Blur\" 0, and still steep at 60), where the map "
                                  "jumps and moves the picture by the whole displacement; a preview puts each jump on "
                                  "its own pixels, so the moved content differs along every cell edge";
    const std::string slicerReason =
        "slices have hard edges, each pixel showing the slice its full-size pixel lies in, and each slides by up "
        "to a fifth (or two fifths) of the frame, so the picture jumps across every edge: a preview pixel shows "
        "one slice where the full render made smaller mixes two, along every slanted edge";
    rows.push_back(row("QX Slicer",
                    // 4.4 and 6.7 levels.
                    {defaults(),
                     tiedToRenderPixels(
                         {"TurnedSlices", {"Slices=12", "Angle=30", "Offset Random=20", "Size Random=50"}}, 5.5,
                         slicerReason),
                     tiedToRenderPixels(
                         {"CustomLayer", {"Slices=20", "Offset Random=-40", "Angle=-60", "Edge Type=Repeat"}}, 8.0,
                         slicerReason)},
                    {{"Custom Layer", LayerImage::Smooth}},
                    {k8},
                    Setting{"Neutral", {}, false}));
    rows.back().oneColour = Setting{"CustomLayer", {"Slices=12", "Angle=30", "Offset Random=20", "Size Random=50"}};
    rows.push_back(row("QX Linear Wipe",
                    {defaults(),
                     {"TurnedRamp", {"Progress=40", "Angle=30", "Feather=30"}},
                     // 4.2 levels.
                     tiedToRenderPixels(
                         {"Circles",
                          {"Progress=60", "Feather Type=Circles", "Shape Size=8", "Angle=-45", "Feather=60"}},
                         5.0,
                         "each circle of the feather band has a one-pixel soft rim inside its radius in render "
                         "pixels, two full-size pixels at 1/2, so discs at most 8 full-size pixels across come out "
                         "smaller and fainter")},
                    {},
                    {k8},
                    Setting{"Neutral", {"Progress=0", "Feather=0"}}));
    rows.back().oneColour = Setting{"TurnedRamp", {"Progress=40", "Angle=30", "Feather=30"}};
    rows.push_back(row("QX Pattern Grid",
                    // 3.0, 2.3 and 15.0 levels. A preview's soft edges are the full render's averaged over a
                    // render pixel along the shape's distance, centred where the full render's are.
                    {tiedToRenderPixels(defaults(), 4.0,
                                        "the default circles are as tall as their cells, 9.6 full-size pixels on the "
                                        "tables' frame, so two circles meet at every cell edge between rows: a "
                                        "preview pixel there shows only the cell its centre lies in and loses the "
                                        "other circle's share"),
                     tiedToRenderPixels({"HeartSweep", {"Content Type=Heart", "Grid Offset=24", "Mirror=Mirror Both",
                                                        "#23=30", "#28=-50", "#33=60", "Affect Angle=30"}},
                                        3.0,
                                        "the hearts, turned and halved by the sweep in cells of 6.4 x 4.8 preview "
                                        "pixels, are averaged along the slope of their distance rather than over "
                                        "the whole block at their tip and dip, and cut hard where the shifted "
                                        "cells end"),
                     // The random pick turns and scales the cells it takes.
                     tiedToRenderPixels({"RandomLayerCells", {"Affect Mode=Random", "Column Count=6", "Row Count=5",
                                                              "#23=30", "#24=50", "#28=-40", "#29=40",
                                                              "Content Type=Custom Layer"}},
                                        16.5,
                                        "the layer is cut hard at the edges of its fitted rectangle in each cell "
                                        "(between pixels, and turned where the pick turns it): a preview pixel "
                                        "shows the layer or nothing where the full render made smaller shows a "
                                        "share, along every such edge of cells ten preview pixels across")},
                    {{"Content Layer", LayerImage::Smooth}},
                    {k8}));
    rows.back().oneColour = Setting{"LayerCells", {"Content Type=Custom Layer", "Column Count=6", "Row Count=5",
                                                   "#23=30", "#28=-50", "#33=60"}};
    // At 1/4 (a 32 x 24 frame, exactly a quarter) a shape's edge in the
    // preview stands for four full-size pixels: an edge drawn over the last
    // render pixel inside the outline would move every outline inward by
    // one and a half full-size pixels. 9.1, 5.3 and 28.9 levels. At 1/3 the frame
    // handed over is 42 pixels wide, 126 at full size against the full
    // render's 128, so the grid itself is laid out on a narrower layer and
    // the random pick takes other cells: no tolerance there tells a shrunk
    // shape from that.
    rows.back().furtherPreviews = {
        {4, 32.0,
         "the layer cells are cut hard at their turned rectangles' edges, in cells of 5.3 x 4.8 preview pixels "
         "(a share in the full render made smaller, all or nothing in the preview); the default circles, 2.4 "
         "preview pixels across, meet across every cell edge between rows, where a preview pixel shows one cell"}};
    rows.push_back(row("QX Neon",
                    {defaults(),
                     {"OverTheLayer", {"Stroke Count=5", "Composite=Neon And Origin", "Quality=High",
                                       "Start Distance=2", "End Distance=30", "Stroke Width=6", "Glow Size=20"}},
                     // Nowhere inside this frame's shape lies 100 pixels from its edge: at the default "End
                     // Distance" only a faint glow would show.
                     {"InnerRandom", {"Neon Type=Inner Neon", "Direction=Random", "Visibility=70", "Color Type=Random",
                                      "Glow Random=50", "End Distance=30"}}},
                    {},
                    {k8},
                    // No stroke shows: the layer as it is.
                    Setting{"Neutral", {"Composite=Neon And Origin", "Visibility=0"}}));
    rows.back().previewTolerance = 2.5;
    rows.back().toleranceReason = "at \"Quality\" Low a map pixel is 4 layer pixels, seeded by the layer's alpha at "
                                  "its centre: the 2 x 2 pixels there at full size, the whole 4 x 4 block in a "
                                  "preview, which holds only 2 x 2 averages; the frame's 3-pixel strip between its "
                                  "hole and its band seeds in one and not the other (2.2 levels; 0.8 where the full "
                                  "render is seeded from the same blocks)";
    // At 1/3 and 1/4 the default "Smooth" 2 divided by the divisor falls below 1, below which a field is not
    // blurred, and "Quality" Low's map reduction of 4 divided by 3 leaves a fraction: a preview there must still
    // blur as the full render does and place its bands by the same law. 1/3 holds both (4.3, 6.2 and 2.5
    // levels).
    rows.back().furtherPreviews = {
        {3, 7.0,
         "at 1/3 a map pixel (4 layer pixels at \"Quality\" Low; 3 at High, where the full render's is 2) is seeded "
         "by the alpha at its centre, which falls on thirds of a preview pixel: read between means of 3 x 3 "
         "blocks it weighs up to 6 x 6 layer pixels unevenly, so the outline the bands follow moves by up to a "
         "layer pixel, on a 42 x 32 frame where the hole's edge and the 3-pixel strip beside the band are a large "
         "share; at High the distances are also measured on a grid half as coarse again as the full render's"}};
    return rows;
}

} // namespace

const std::vector<EffectRow> &effectRows()
{
    static const std::vector<EffectRow> rows = makeRows();
    return rows;
}

std::vector<RowSetting> everyRowSetting()
{
    std::vector<RowSetting> cases;
    for (const EffectRow &row : effectRows())
        for (const Setting &setting : row.settings)
            cases.push_back({&row, &setting});
    return cases;
}

void PrintTo(const RowSetting &c, std::ostream *out)
{
    *out << c.row->plugin << ", " << c.setting->name;
}

std::string caseName(const RowSetting &c)
{
    std::string name;
    const std::string plugin = c.row->plugin.rfind("QX ", 0) == 0 ? c.row->plugin.substr(3) : c.row->plugin;
    for (char ch : plugin + "_" + c.setting->name)
        if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')
            name += ch;
    return name;
}

std::vector<PreviewCase> everyPreviewCase()
{
    std::vector<PreviewCase> cases;
    for (const RowSetting &c : everyRowSetting()) {
        const bool own = c.setting->previewTolerance.has_value();
        cases.push_back({c, 2, own ? *c.setting->previewTolerance : c.row->previewTolerance,
                         own ? c.setting->toleranceReason : c.row->toleranceReason});
    }
    for (const RowSetting &c : everyRowSetting())
        for (const PreviewDivisor &further : c.row->furtherPreviews) {
            const auto &own = c.setting->ownFurtherPreviews;
            const auto its = std::find_if(own.begin(), own.end(),
                                          [&](const PreviewDivisor &p) { return p.divisor == further.divisor; });
            const PreviewDivisor &chosen = its != own.end() ? *its : further;
            cases.push_back({c, chosen.divisor, chosen.tolerance, chosen.reason});
        }
    return cases;
}

void PrintTo(const PreviewCase &c, std::ostream *out)
{
    PrintTo(c.rowSetting, out);
    *out << ", 1/" << c.divisor;
}

std::string caseName(const PreviewCase &c)
{
    const std::string name = caseName(c.rowSetting);
    return c.divisor == 2 ? name : name + "_Downsample" + std::to_string(c.divisor);
}

} // namespace Orvyn::Testing
