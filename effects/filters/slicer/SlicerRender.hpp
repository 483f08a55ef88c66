// "QX Slicer": the layer cut into parallel slices at an angle, each slid
// along its length by a random amount; slice widths can vary at random, and
// a random half of the slices can show a second layer over the first.
#pragma once

#include "framework/gl/QuadObjects.hpp"
#include "framework/plugin/RenderFrame.hpp"
#include "framework/render/KeptTexture.hpp"

namespace Orvyn::Slicer {

// Parameter indices (the host is asked by index; the ids of the last three
// differ).
inline constexpr PF_ParamIndex kSlices = 1, kAngle = 2, kSizeRandom = 3, kSizeSeed = 4, kOffsetRandom = 5,
                               kOffsetSeed = 6, kBothDirection = 7, kCustomLayer = 8, kLayerOpacity = 9,
                               kLayerSeed = 10, kEdgeType = 11;

class SlicerRender {
public:
    SlicerRender();

    // The render command's part: the parameters at the current time, then
    // the pass. The custom layer's texture is kept for the next render
    // while its size stays.
    void render(const RenderFrame &frame);

    void readParams(PF_InData &in_data);
    void draw(gl::GLuint inputTexture, const Vector2d &viewSize);

private:
    QuadObjects quad_;

    // Every field starts at its parameter's default: a parameter the host
    // does not hand out leaves a sensible value.
    int slices_ = 30;
    double angle_ = 0.0;        // degrees
    double offsetRandom_ = 0.0; // fraction of the sweep's extent
    int offsetSeed_ = 0;
    bool bothDirection_ = true;
    double sizeRandom_ = 0.0;   // 0 to 1
    int sizeSeed_ = 0;
    KeptTexture customLayer_;   // none reads as transparent
    double layerOpacity_ = 1.0;
    int layerSeed_ = 0;
    int edgeType_ = 0;          // 0 Normal, 1 Repeat, 2 Mirror, 3 Clamp
    double divisor_ = 1.0;      // the preview's: full-size pixels per pixel of this render
};

} // namespace Orvyn::Slicer
