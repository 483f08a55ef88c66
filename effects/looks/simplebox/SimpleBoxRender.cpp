/*
 * Draws a folding box whose faces show layers. Each frame first reads the camera, face layers,
 * folds and placement into members, then builds, sorts and paints the mesh from them. Face
 * textures are held for one frame: they are cleared before the layers are read and again after
 * drawing. A camera error does not stop the reading; it is returned at the end, and drawing
 * depends on whether a camera was imported.
 */
#include "effects/looks/simplebox/SimpleBoxRender.hpp"

#include "framework/params/ParamCheckout.hpp"
#include "framework/params/ParamReaders.hpp"
#include "framework/params/PreviewDownsample.hpp"

#include <algorithm>
#include <array>
#include <memory>

namespace Orvyn::SimpleBox {

// The camera's lens until the first frame replaces it.
SimpleBoxRender::SimpleBoxRender() : camera_(45.0, 1.7777777910232544, 0.10000000149011612, 2000.0) {}

PF_Err SimpleBoxRender::render(const RenderFrame &frame)
{
    const PF_Err cameraError = readParams(frame);
    if (camera_.imported())
        draw();
    forgetFaceTextures();
    layerTextures_.endFrame();
    return cameraError;
}

PF_Err SimpleBoxRender::readParams(const RenderFrame &frame)
{
    PF_InData &in_data = frame.inData;
    PF_OutData unused{};
    const auto den = static_cast<int>(downsampleDivisor(in_data));
    // Half the shorter side in full-resolution pixels, cut to a whole number. A 960 by 540 preview
    // at divisor 2 gives 540, just as 1920 by 1080 at full size does; draw() halves it again, so s
    // is 270.
    cubeSize_ = static_cast<int>(std::min(frame.width, frame.height) * static_cast<double>(den) * 0.5);
    const PF_Err cameraError = camera_.importHostCamera(in_data, frame.width * den, frame.height * den);

    readFaceLayers(frame);
    for (int k = 0; k < kFaceCount; ++k) {
        BoxFace &face = faces_[static_cast<std::size_t>(k)];
        readCheckboxParam(in_data, unused, visibleParam(k), face.visible);
        // Every face's fold is taken, drawn or not: the Top turns with the
        // Back whether the Back shows or not.
        double percent = 0.0;
        // The parameter counts 100 percent as closed but the mesh counts 1 as open, so 30 percent
        // becomes 0.7. A failed read keeps the previous fold.
        if (readPercentParam(in_data, unused, foldParam(k), percent))
            face.fold = 1.0 - percent;
    }
    placement_.read(in_data, kUvGroupParam);
    return cameraError;
}

void SimpleBoxRender::readFaceLayers(const RenderFrame &frame)
{
    forgetFaceTextures();
    layerTextures_.beginFrame();
    // The checkouts live until the function returns, so they outlast every textureOf call that
    // reads their definitions.
    std::array<std::unique_ptr<ParamCheckout>, kFaceCount> checkouts;
    for (int k = 0; k < kFaceCount; ++k)
        checkouts[static_cast<std::size_t>(k)] = std::make_unique<ParamCheckout>(frame.inData, layerParam(k));

    for (std::size_t k = 0; k < faces_.size(); ++k) {
        BoxFace &face = faces_[k];
        const ParamCheckout &checkout = *checkouts[k];
        // A layer the host does not hand out this frame shows nothing, never
        // the texture of an earlier frame.
        if (!checkout.checkedOut() || checkout.type() != PF_Param_LAYER)
            continue;
        face.layer = layerTextures_.textureOf(frame, checkout.def().u.ld);
    }
}

void SimpleBoxRender::draw()
{
    const Matrix4d mvp = placement_.modelViewProjection(camera_);

    // Built for every frame from that frame's size and folds alone.
    std::array<double, kFaceCount> folds{};
    for (std::size_t k = 0; k < folds.size(); ++k)
        folds[k] = faces_[k].fold;
    BoxMesh mesh = buildBoxMesh(static_cast<float>(cubeSize_ * 0.5), folds);
    // The face list is sorted along with the triangles, because entry i must still name the face
    // of indices 3i to 3i + 2.
    sortTriangles(mesh.vertices, mesh.indices, mvp, &mesh.triangleFaces);

    const bool mirrored = seenMirrored(camera_);
    painter_.begin(mesh.vertices, mesh.indices, mvp, placement_.uv);
    for (MeshPass pass : kMeshPasses) {
        painter_.beginPass(pass);
        for (std::size_t i = 0; i < mesh.triangleFaces.size(); ++i) {
            const int f = mesh.triangleFaces[i];
            const BoxFace &face = faces_[static_cast<std::size_t>(f)];
            if (!face.visible || face.layer.name == 0)
                continue;
            // A mirrored view reverses the winding on screen, so a counter-clockwise face then
            // counts as clockwise and the other way round.
            const OuterWinding outer = outerSideCounterClockwise(f) != mirrored ? OuterWinding::CounterClockwise
                                                                              : OuterWinding::Clockwise;
            // One triangle per call, since neighbours in sorted order may belong to faces with
            // different textures.
            painter_.drawTriangles(face.layer.name, face.layer.multiplier16bit, 3 * i, 3, outer);
        }
    }
    painter_.end();
}

void SimpleBoxRender::forgetFaceTextures()
{
    for (BoxFace &face : faces_)
        face.layer = LayerTexture();
}

} // namespace Orvyn::SimpleBox
