#include "effects/looks/simplecylinder/SimpleCylinderRender.hpp"

#include "effects/looks/simplecylinder/CylinderParams.hpp"
#include "framework/params/ParamCheckout.hpp"
#include "framework/params/ParamReaders.hpp"
#include "framework/params/PreviewDownsample.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Orvyn::SimpleCylinder {

// The camera's lens until the first frame replaces it.
SimpleCylinderRender::SimpleCylinderRender() : camera_(45.0, 1.7777777910232544, 0.10000000149011612, 2000.0) {}

PF_Err SimpleCylinderRender::render(const RenderFrame &frame)
{
    const PF_Err cameraError = readParams(frame);
    if (camera_.imported() && layer_.name != 0)
        draw();
    layer_ = LayerTexture();
    layerTextures_.endFrame();
    return cameraError;
}

PF_Err SimpleCylinderRender::readParams(const RenderFrame &frame)
{
    PF_InData &in_data = frame.inData;
    PF_OutData unused{};
    const auto den = static_cast<int>(downsampleDivisor(in_data));
    const PF_Err cameraError = camera_.importHostCamera(in_data, frame.width * den, frame.height * den);

    // A layer the host does not hand out this frame shows nothing, never the
    // texture of an earlier frame.
    layer_ = LayerTexture();
    layerTextures_.beginFrame();
    {
        const ParamCheckout texture(in_data, kTextureParam);
        if (texture.checkedOut() && texture.type() == PF_Param_LAYER) {
            const PF_LayerDef &layer = texture.def().u.ld;
            layer_ = layerTextures_.textureOf(frame, layer);
            layerSize_ = layer_.name != 0 ? Vector2d(layer.width, layer.height) : Vector2d();
        }
    }

    CylinderShape shape = shape_;
    // As tall as the full-resolution layer; a change of less than a quarter
    // pixel keeps the mesh.
    const double layerHeight = den * layerSize_.y;
    if (std::abs(layerHeight - shape.height) > 0.25)
        shape.height = layerHeight;
    readSliderParam(in_data, unused, kTopRadiusParam, shape.topRadius);
    readSliderParam(in_data, unused, kBottomRadiusParam, shape.bottomRadius);
    readIntParam(in_data, unused, kRadialSegmentsParam, shape.radialSegments);
    readIntParam(in_data, unused, kHeightSegmentsParam, shape.heightSegments);
    shape.radialSegments = std::clamp(shape.radialSegments, 1, kMaxSegments);
    shape.heightSegments = std::clamp(shape.heightSegments, 1, kMaxSegments);
    double start = 0.0;
    if (readPercentParam(in_data, unused, kProgressStartParam, start))
        shape.thetaStart = start * kFullTurn;
    double end = 0.0;
    if (readPercentParam(in_data, unused, kProgressEndParam, end))
        shape.thetaLength = end * kFullTurn - shape.thetaStart;
    setShape(shape);

    placement_.read(in_data, kUvGroupParam);
    return cameraError;
}

void SimpleCylinderRender::setShape(const CylinderShape &shape)
{
    if (shape == shape_)
        return;
    shape_ = shape;
    mesh_ = CylinderMesh();
}

void SimpleCylinderRender::draw()
{
    const Matrix4d mvp = placement_.modelViewProjection(camera_);

    if (mesh_.vertices.empty())
        mesh_ = buildCylinderMesh(shape_);
    // This frame's order, which leaves out what this camera cannot project:
    // the mesh itself stays whole for the next frame.
    std::vector<std::uint32_t> indices = mesh_.indices;
    sortTriangles(mesh_.vertices, indices, mvp);

    painter_.begin(mesh_.vertices, indices, mvp, placement_.uv);
    for (MeshPass pass : kMeshPasses) {
        painter_.beginPass(pass);
        painter_.drawTriangles(layer_.name, layer_.multiplier16bit, 0, indices.size());
    }
    painter_.end();
}

} // namespace Orvyn::SimpleCylinder
