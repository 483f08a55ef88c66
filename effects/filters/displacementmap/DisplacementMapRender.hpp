// "QX Displacement Map": every pixel of the layer moved by an amount read
// from a map, either smooth random cells or a channel of another layer. The
// map value turns, scales and moves the sampling position about a centre,
// with optional chromatic aberration and one of four edge treatments.
#pragma once

#include "effects/filters/displacementmap/CellTable.hpp"
#include "effects/filters/displacementmap/DisplacementMapShaders.hpp"
#include "effects/filters/displacementmap/PatternParams.hpp"
#include "framework/gl/QuadObjects.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/plugin/RenderFrame.hpp"
#include "framework/render/KeptTexture.hpp"
#include "framework/render/LastPass.hpp"

namespace Orvyn::DisplacementMap {

// Parameter indices (each id equals its index).
inline constexpr PF_ParamIndex kMapType = 2, kColumns = 4, kRows = 5, kPatternOffsetX = 6, kPatternOffsetY = 7,
                               kPatternRotation = 8, kBlur = 9, kPositionRandomX = 10, kPositionRandomY = 11,
                               kPositionSeed = 12, kColorSeed = 13, kMapLayer = 16, kMapChannel = 17, kGamma = 19,
                               kInvertMap = 20, kShowMap = 21, kReflect = 24, kTranslateX = 25, kTranslateY = 26,
                               kCenterX = 27, kCenterY = 28, kScaleX = 29, kScaleY = 30, kRotation = 31,
                               kAlpha = 32, kEdgeType = 33, kChromaticAberration = 34;

enum class MapType { Pattern = 0, Layer = 1 };

struct DisplaceParams {
    Vector2d center;              // fractions of the view
    Vector2d offset;              // fractions of the view
    Vector2d scale{1.0, 1.0};     // 1 = 100 %
    double rotation = 0;          // degrees
    double alpha = 0;             // 0 to 1
    double gamma = 1;
    bool invertMap = false;
    bool showMap = false;
    bool reflect = true;
    int edgeType = 0;             // 0 Normal, 1 Repeat, 2 Mirror, 3 Clamp
    double chromaticAberration = 0; // -1 to 1
};

class DisplacementMapRender {
public:
    // The render command's part: the parameters at the current time, then
    // the pass. The map layer's texture is kept for the next render while
    // its size stays.
    void render(const RenderFrame &frame);

    void readParams(PF_InData &in_data);
    // The pattern's cell table first when it pays (CellTable.hpp), then
    // the map pass into the target's top layer, or as the host's pixels
    // where `lastPass` asks and the target allows it (LastPass.hpp).
    void draw(OpenglRenderTarget &target, gl::GLuint inputTexture, float multiplier16bit, const Vector2d &viewSize,
              LastPass lastPass = LastPass::Layer);

private:
    // Makes the quad's program the one for `wanted`, dropping another.
    void useProgramFor(const MapProgram &wanted);

    // The program holds one map's generateMap (MapSource), for the pattern
    // the cells it weighs, and the aberration's reads when there is one;
    // another map, the pattern's numbers coming from elsewhere, a jitter
    // that brings other cells near or an aberration turned on or off drops
    // it, and the next draw builds the other.
    QuadObjects quad_;
    MapProgram program_;
    MapType mapType_ = MapType::Pattern;
    CellTable cellTable_;

    KeptTexture mapTexture_; // the map layer; none reads as transparent
    int mapChannel_ = 0;   // 0 Luma, 1 Red, 2 Green, 3 Blue, 4 Alpha
    PatternParams pattern_;
    DisplaceParams displace_;
};

} // namespace Orvyn::DisplacementMap
