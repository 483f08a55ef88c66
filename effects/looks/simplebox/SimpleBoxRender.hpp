// QX Simple Box's renderer. Every frame it reads the parameters (uploading
// the face layers), takes the composition camera, builds the box from that
// frame's layer size and folds, and paints the triangles of the visible
// faces from far to near with the depth test on, in the painter's two
// passes: what is transparent in a face's picture lets the faces behind it
// show through.
//
// The box's edge is half the smaller side of the full-resolution layer. A
// face that is hidden or shows no layer leaves a hole; its fold still
// turns the faces that hinge on it. Where two faces coincide (a zero scale
// presses opposite faces together), the one whose outer side looks at the
// camera shows.
#pragma once

#include "effects/looks/camera/PerspectiveCamera.hpp"
#include "effects/looks/mesh/LayerTextures.hpp"
#include "effects/looks/mesh/MeshPainter.hpp"
#include "effects/looks/mesh/MeshPlacement.hpp"
#include "effects/looks/simplebox/BoxMesh.hpp"
#include "effects/looks/simplebox/BoxParams.hpp"
#include "framework/plugin/RenderFrame.hpp"

#include <array>

namespace Orvyn::SimpleBox {

struct BoxFace {
    bool visible = true;
    LayerTexture layer; // this frame's; none when the layer has no pixels or was not handed out
    double fold = 1.0 - kDefaultFoldPercent / 100.0; // 0 closed, 1 open
};

class SimpleBoxRender {
public:
    SimpleBoxRender();

    // One frame. A camera the host does not give ends the frame with its
    // error: drawn through the last camera it gave, or not at all when it
    // never gave one.
    PF_Err render(const RenderFrame &frame);

private:
    PF_Err readParams(const RenderFrame &frame);
    // Each face's layer as a texture for this frame. By default every face
    // shows the effect's own layer: the six stay checked out until all are
    // read, so that LayerTextures uploads each distinct layer once.
    void readFaceLayers(const RenderFrame &frame);
    void draw();
    void forgetFaceTextures();

    MeshPainter painter_;
    std::array<BoxFace, kFaceCount> faces_;
    LayerTextures layerTextures_; // the faces' textures, kept from frame to frame
    MeshPlacement placement_;
    PerspectiveCamera camera_;
    int cubeSize_ = 0;
};

} // namespace Orvyn::SimpleBox
