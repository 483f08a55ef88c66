// The sigma a generated blur program is made for. Its program depends only
// on the rounded sigma and the reach, so a new sigma asks for a new program
// only when either changes: at full size, when it rounds to another integer
// (the reach follows); from or to a scaled sigma, when its scaled blur does.
// The radius rule applies from the start: a blur first used at some sigma
// draws what one that came there from another sigma draws.
#pragma once

#include "framework/blur/GaussianKernel.hpp"

namespace Orvyn {

class BlurSigma {
public:
    // Every blur starts at sigma 2 (radius 6).
    static constexpr double kInitial = 2.0;

    BlurSigma() : rule_(blurRadius(kInitial)) {}

    // Takes a new sigma; true when its blur differs from the one held, so
    // that the program must be made again. The reach is compared too: a
    // scaled blur held before may have this rounded sigma with a shorter
    // reach (sigma 3 at a third is sigma 1 reaching 3, sigma 1 reaches 4).
    bool set(double sigma) { return setScaled(sigma, 1.0); }

    // Takes a sigma on texels 1 / `scale` times as wide (scaledBlurRadius);
    // true when its blur differs from the one held.
    bool setScaled(double sigma, double scale)
    {
        const BlurRadius rule = scaledBlurRadius(sigma, scale);
        if (rule.roundedSigma == rule_.roundedSigma && rule.radius == rule_.radius)
            return false;
        rule_ = rule;
        return true;
    }

    const BlurRadius &rule() const { return rule_; }
    double rounded() const { return rule_.roundedSigma; }
    int radius() const { return rule_.radius; }

private:
    BlurRadius rule_;
};

} // namespace Orvyn
