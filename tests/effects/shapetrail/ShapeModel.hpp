// The shapes and the trail on the CPU, in double precision, from the
// formulas the effect is defined by: the nine signed distances, the
// coverage and edge of a distance, the mirrored texture lookup, and a whole
// frame of the trail composited on premultiplied colour.
#pragma once

#include "RgbaImage.hpp"

#include <array>

namespace Orvyn::Testing {

struct Point {
    double x = 0, y = 0;
};

// Signed distance of p to shape `shape` (1-based menu value) at origin o.
double shapeDistance(int shape, Point p, Point o, double size1, double size2);

// smoothstep as GLSL defines it, for distinct edges.
double smoothStep(double edge0, double edge1, double x);
// The layer's coverage at distance d (on its shown side).
double coverageOf(double d);
// The edge's strength at d for a shadow or a stroke w pixels wide; a
// shadow of no width is none.
double edgeOf(double d, double w, bool shadow);
// Mirrored repeat of a texture coordinate.
double mirrored(double t);

// The trail's settings in render pixels, as the effect should use them.
struct TrailModel {
    int shape = 1;
    double size1 = 0, size2 = 0;
    Point center;
    double rotation = 0; // degrees
    bool fillOutside = true;
    bool transparentBackground = false;
    bool shadow = true;
    double edgeSize = 0;
    Rgba edgeColour{0, 0, 0, 1}; // straight
    double edgeOpacity = 0;
    int instances = 1;
    double size1Step = 0, size2Step = 0;
    Point positionStep;
    Point scaleStep;         // fractions
    double rotationStep = 0; // degrees
    double opacityStep = 0;  // fraction
};

// Instance i's output-to-instance map as a 2 x 3 matrix (x' = m0 x + m1 y
// + m2, y' = m3 x + m4 y + m5).
std::array<double, 6> instanceInverse(const TrailModel &model, int instance);

// The frame the effect renders from straight `input`, premultiplied: the
// instances laid "over" the background last first, where the background
// (the layer itself, unless transparent) and instance 0's cut of the same
// layer in place together show the layer once.
RgbaImage renderTrail(const RgbaImage &input, const TrailModel &model);

} // namespace Orvyn::Testing
