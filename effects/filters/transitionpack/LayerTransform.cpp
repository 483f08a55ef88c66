#include "effects/filters/transitionpack/LayerTransform.hpp"

#include "effects/filters/transitionpack/WiggleNoise.hpp"

#include <cmath>

namespace Orvyn::TransitionPack {

double easeFactor(EaseMode mode, double progress)
{
    return mode == EaseMode::StaticEnd ? progress : 1.0 - std::fabs(1.0 - 2.0 * progress);
}

Affine2D layerPlacement(const TransformParams &p, Layer layer, double time, const Vector2d &viewSize)
{
    const double fo = easeFactor(p.offsetMode, p.progress);
    const double fs = easeFactor(p.scaleMode, p.progress);
    const double fr = easeFactor(p.rotationMode, p.progress);

    // Each quantity wiggles at the frequency its own factor scales.
    const int count = p.uniformWiggle ? 1 : 2;
    const std::array<double, 2> offsetWiggle = wiggle(time, count, p.wigglePosition, p.wiggleFrequency * fo);
    const std::array<double, 2> scaleWiggle = wiggle(time, count, p.wiggleScale, p.wiggleFrequency * fs);
    const double rotationWiggle = wiggle(time, 1, p.wiggleRotation, p.wiggleFrequency * fr)[0];
    const Vector2d wiggleOffset(offsetWiggle[0], offsetWiggle[count - 1]);
    const Vector2d wiggleScale(scaleWiggle[0], scaleWiggle[count - 1]);

    const double w = viewSize.x, h = viewSize.y;
    const Vector2d offset((p.offsetX * w + wiggleOffset.x) * fo, (p.offsetY * h + wiggleOffset.y) * fo);
    Vector2d scale((1 + p.scaleX + wiggleScale.x) * fs + (1 - fs), (1 + p.scaleY + wiggleScale.y) * fs + (1 - fs));
    double rotation = (p.rotation + rotationWiggle) * fr;
    Vector2d translation(w / 2 + offset.x, h / 2 + offset.y);

    if (layer == Layer::End && p.offsetMode == EaseMode::StaticEnd) {
        // The end layer comes in from the opposite offset, the reciprocal
        // scale and the opposite rotation and arrives at rest. A scale of
        // -100 % has no reciprocal: that axis cannot be placed, and the
        // layer is shown unplaced.
        const double restX = 1 + p.scaleX, restY = 1 + p.scaleY;
        if (restX == 0.0 || restY == 0.0)
            return Affine2D();
        translation.set(w / 2 - p.offsetX * w + offset.x, h / 2 - p.offsetY * h + offset.y);
        scale.set(scale.x / restX, scale.y / restY);
        rotation -= p.rotation;
    }
    Affine2D placement;
    Affine2D::fromRotationScaleTranslation(placement, p.center, translation, scale, rotation);
    return placement;
}

std::optional<Affine2D> layerTransform(const TransformParams &params, Layer layer, double time,
                                       const Vector2d &viewSize)
{
    const Affine2D placement = layerPlacement(params, layer, time, viewSize);
    if (!placement.invertible())
        return std::nullopt;
    return placement.inverted();
}

} // namespace Orvyn::TransitionPack
