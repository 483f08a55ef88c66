/*
 * Turns a run of host parameters into the matrix that carries a mesh vertex to clip space. read
 * fills the placement, modelMatrix builds translation, rotation and scale from it, and
 * modelViewProjection puts the camera's two matrices in front. seenMirrored looks at the camera
 * alone and tells whether windings appear reversed on screen.
 */
#include "effects/looks/mesh/MeshPlacement.hpp"

#include "framework/math/EulerQuaternion.hpp"
#include "framework/params/ParamReaders.hpp"

namespace Orvyn {
namespace {

// Pi / 180: the rotation is kept in degrees and converted only when the matrix is built.
constexpr double kDegreesToRadians = 0.017453292519943;

} // namespace

void MeshPlacement::read(PF_InData &in_data, PF_ParamIndex first)
{
    PF_OutData unused{};
    // The offsets step over the group starts and ends, which hold no value. Counted from `first`,
    // the values lie at 1 to 4, 7 to 9, 12 to 14 and 17 to 19, and must match placementParameters.
    readPercentParam(in_data, unused, first + 1, uv.offsetX);
    readPercentParam(in_data, unused, first + 2, uv.offsetY);
    readPercentParam(in_data, unused, first + 3, uv.scaleX);
    readPercentParam(in_data, unused, first + 4, uv.scaleY);
    const PF_ParamIndex positionFirst = first + 6;
    readSliderParam(in_data, unused, positionFirst + 1, position.x);
    readSliderParam(in_data, unused, positionFirst + 2, position.y);
    readSliderParam(in_data, unused, positionFirst + 3, position.z);
    const PF_ParamIndex rotationFirst = positionFirst + 5;
    readAngleParam(in_data, unused, rotationFirst + 1, rotation.x);
    readAngleParam(in_data, unused, rotationFirst + 2, rotation.y);
    readAngleParam(in_data, unused, rotationFirst + 3, rotation.z);
    const PF_ParamIndex scaleFirst = rotationFirst + 5;
    readPercentParam(in_data, unused, scaleFirst + 1, scale.x);
    readPercentParam(in_data, unused, scaleFirst + 2, scale.y);
    readPercentParam(in_data, unused, scaleFirst + 3, scale.z);
}

Matrix4d MeshPlacement::modelMatrix() const
{
    Quaternion q;
    q.setFromEuler(Euler(rotation.x * kDegreesToRadians, rotation.y * kDegreesToRadians,
                         rotation.z * kDegreesToRadians, Euler::orderXYZ));
    Matrix4d model;
    model.compose(position, q, scale);
    return model;
}

Matrix4d MeshPlacement::modelViewProjection(const PerspectiveCamera &camera) const
{
    Matrix4d viewModel;
    // The order matters: a vertex meets the model matrix first, then the view, then the
    // projection.
    camera.viewMatrix().multiply(modelMatrix(), viewModel);
    Matrix4d mvp;
    camera.projectionMatrix().multiply(viewModel, mvp);
    return mvp;
}

bool seenMirrored(const PerspectiveCamera &camera)
{
    // The view's turn and the lens's flip of x against y (never, for a lens
    // of positive size) each mirror when their determinant is negative.
    const Matrix4d &v = camera.viewMatrix();
    // Determinant of the upper-left 3 x 3 part, expanded along its first row; the translation has
    // no say in it. An identity view gives 1, and one with x negated gives -1.
    const double view = v.at(0, 0) * (v.at(1, 1) * v.at(2, 2) - v.at(1, 2) * v.at(2, 1))
                        - v.at(0, 1) * (v.at(1, 0) * v.at(2, 2) - v.at(1, 2) * v.at(2, 0))
                        + v.at(0, 2) * (v.at(1, 0) * v.at(2, 1) - v.at(1, 1) * v.at(2, 0));
    const Matrix4d &p = camera.projectionMatrix();
    const double lens = p.at(0, 0) * p.at(1, 1);
    // Two mirrorings cancel out, so only one negative sign of the two counts. A determinant of 0
    // is taken as not mirrored.
    return (view < 0.0) != (lens < 0.0);
}

} // namespace Orvyn
