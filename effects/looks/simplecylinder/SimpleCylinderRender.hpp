// QX Simple Cylinder's renderer. Every frame it reads the parameters
// (uploading the texture layer), takes the composition camera, rebuilds the
// mesh when the shape changed, and paints every triangle from far to near
// with the depth test on, in the painter's two passes: what is transparent
// in the picture lets the far side of the tube show through.
//
// The tube is as tall as the full-resolution texture layer. Only the shape
// (the layer's height, the radii, the segment counts, the progress range)
// rebuilds the mesh; placement, UV and camera only change uniforms and the
// order of the triangles. An empty texture layer draws nothing.
#pragma once

#include "effects/looks/camera/PerspectiveCamera.hpp"
#include "effects/looks/mesh/LayerTextures.hpp"
#include "effects/looks/mesh/MeshPainter.hpp"
#include "effects/looks/mesh/MeshPlacement.hpp"
#include "effects/looks/simplecylinder/CylinderMesh.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/plugin/RenderFrame.hpp"

namespace Orvyn::SimpleCylinder {

// Segment counts beyond any the controls offer, kept so that an absurd value
// cannot ask for more memory than a frame is worth.
inline constexpr int kMaxSegments = 1000;

class SimpleCylinderRender {
public:
    SimpleCylinderRender();

    // One frame. A camera the host does not give ends the frame with its
    // error: drawn through the last camera it gave, or not at all when it
    // never gave one.
    PF_Err render(const RenderFrame &frame);

private:
    PF_Err readParams(const RenderFrame &frame);
    // Takes `shape` as the tube's; a change empties the mesh.
    void setShape(const CylinderShape &shape);
    void draw();

    MeshPainter painter_;
    LayerTextures layerTextures_;
    LayerTexture layer_; // this frame's; none when the layer has no pixels or was not handed out
    Vector2d layerSize_;
    MeshPlacement placement_;
    CylinderShape shape_;
    PerspectiveCamera camera_;
    CylinderMesh mesh_; // empty: to be built at the next draw
};

} // namespace Orvyn::SimpleCylinder
