// QX 3D Bevel's shading as a CPU computes it from the effect's definition,
// for the pixels where it has a closed form: flat interiors (the normal
// points at the camera and the shaped height is 1) and the alpha of the
// edge along a straight border.
#pragma once

#include <array>

namespace Orvyn::Testing {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

// A light in the lighting's units: x and y from 0 to 1 across the layer,
// z = -height (towards the camera).
struct LightModel {
    int type = 0; // 0 point, 1 parallel
    Vec3 position;
    Vec3 target;
    Vec3 colour;  // 0..1
    double strength = 0;
};

struct SurfaceModel {
    Vec3 albedo; // the map's colour at the pixel
    double metallic = 1.0;
    double roughness = 0.45;
    double ambient = 0.55;
};

// The colour of a pixel at (u, v) whose normal points at the camera,
// before the clamp to 0..1.
Vec3 flatInteriorColour(double u, double v, const SurfaceModel &surface, const std::array<LightModel, 2> &lights);

// The procedural maps at (u, v): Golden, Cyber Punk and Rainbow, with
// mapSize the fraction ("Map Size" / 100) and evolution the uniform value
// ("Map Evolution" x 0.1).
Vec3 goldenMap(double u, double v, double mapSize, double evolution);
Vec3 cyberPunkMap(double u, double v, double mapSize, double evolution);
Vec3 rainbowMap(double u, double v, double mapSize, double evolution);

// The alpha of a pixel whose height-map value is h (its distance to the
// nearest transparent pixel over "Bevel End", times its alpha), from the
// shaping (start / end, gamma) and the edge settings (fractions).
double edgeAlpha(double h, double startClip, double gamma, double edgeClip, double edgeFeather);

// 0..1 to the 8-bit value the host receives.
int toByte(double value);

} // namespace Orvyn::Testing
