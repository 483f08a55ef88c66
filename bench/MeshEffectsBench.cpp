// QX Simple Box and QX Simple Cylinder at 1920 x 1080, 8 bits (the only
// depth they take), through the host's default camera: each frame uploads
// the face layers, sorts and draws the mesh. The box turned so that three
// faces show, and open into its net (a rebuild on the first frame only);
// the cylinder at its defaults and at the valid maxima of its segments
// (61 x 31 vertices sorted every frame).
#include "EffectBench.hpp"

#include "host/ParamModel.hpp"

namespace Orvyn::Bench {
namespace {

// QX Simple Box
constexpr PF_ParamIndex kBoxRotationX = 45;
constexpr PF_ParamIndex kBoxRotationY = 46;
constexpr PF_ParamIndex kFrontFold = 5;
constexpr PF_ParamIndex kLeftFold = 25;

// QX Simple Cylinder
constexpr PF_ParamIndex kRadialSegments = 4;
constexpr PF_ParamIndex kHeightSegments = 5;
constexpr PF_ParamIndex kCylinderRotationX = 20;

constexpr PF_Fixed degrees(double d) { return static_cast<PF_Fixed>(d * 65536.0); }

void turnBox(Host::ParamModel &params)
{
    params.setAngle(kBoxRotationX, degrees(25));
    params.setAngle(kBoxRotationY, degrees(35));
}

QX_BENCH_EFFECT(SimpleBox_8bit_Turned, QX_PLUGIN_DIR, "QX Simple Box", 8, turnBox);
QX_BENCH_EFFECT(SimpleBox_8bit_Unfolding, QX_PLUGIN_DIR, "QX Simple Box", 8, [](Host::ParamModel &params) {
    turnBox(params);
    params.setFloatSlider(kFrontFold, 30);
    params.setFloatSlider(kLeftFold, 0);
});
QX_BENCH_EFFECT(SimpleCylinder_8bit_Default, QX_PLUGIN_DIR, "QX Simple Cylinder", 8,
                [](Host::ParamModel &params) { params.setAngle(kCylinderRotationX, degrees(20)); });
QX_BENCH_EFFECT(SimpleCylinder_8bit_MostSegments, QX_PLUGIN_DIR, "QX Simple Cylinder", 8,
                [](Host::ParamModel &params) {
                    params.setAngle(kCylinderRotationX, degrees(20));
                    params.setSlider(kRadialSegments, 60);
                    params.setSlider(kHeightSegments, 30);
                });

} // namespace
} // namespace Orvyn::Bench
