// The GL side of a mesh effect: its program, vertex and index buffers (shared
// by every context) and a vertex array per context, and the state its
// triangles are drawn with: depth test on (less), both sides of every
// triangle, premultiplied blending over what is already drawn.
//
// A mesh is painted in two passes over its triangles, far to near in each:
// first the opaque parts of the pictures, which write depth, so that the
// depth test settles which opaque surface is in front whatever the order of
// the triangles; then the translucent parts, tested against that depth but
// writing none, so that whatever lies behind them and comes later still
// shows through. Fully transparent parts are drawn in neither.
#pragma once

#include "effects/looks/mesh/MeshGeometry.hpp"
#include "framework/gl/GlObject.hpp"
#include "framework/gl/OpenglShader.hpp"
#include "framework/gl/PerContext.hpp"
#include "framework/math/Matrix4d.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Orvyn {

enum class MeshPass { Opaque, Translucent };
inline constexpr std::array<MeshPass, 2> kMeshPasses{MeshPass::Opaque, MeshPass::Translucent};

// Which way round a triangle's outer side runs on screen (GL window
// coordinates), for a mesh that tells its sides apart.
enum class OuterWinding { Unknown, CounterClockwise, Clockwise };

struct UvTransform {
    double offsetX = 0.0;
    double offsetY = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
};

class MeshPainter {
public:
    MeshPainter() = default;
    ~MeshPainter() { release(); }

    MeshPainter(const MeshPainter &) = delete;
    MeshPainter &operator=(const MeshPainter &) = delete;

    // Uploads both lists, binds them, sets the drawing state and the
    // uniforms every triangle shares. A context must be current.
    void begin(const std::vector<MeshVertex> &vertices, const std::vector<std::uint32_t> &indices,
               const Matrix4d &mvp, const UvTransform &uv);
    // Starts one of kMeshPasses, in their order; every triangle is drawn in
    // each.
    void beginPass(MeshPass pass);
    // Draws `count` indices from index `first` with `texture` (host channel
    // order) as the picture. With a known `outer` winding the inner sides
    // lie a least depth step behind the outer ones: where the two sides of a
    // surface pressed flat coincide, the outer side shows, in either order.
    void drawTriangles(gl::GLuint texture, float multiplier16bit, std::size_t first, std::size_t count,
                       OuterWinding outer = OuterWinding::Unknown);
    // Unbinds and leaves the depth test, depth writes, culling and blending
    // as they were before begin.
    void end();

    // The program, this context's vertex array and the buffers.
    void release();

    // How many times the buffers were made: once, unless released.
    int bufferCreations() const { return bufferCreations_; }

private:
    std::unique_ptr<OpenglShader> program_;
    PerContextVertexArray vertexArray_;
    GlBuffer vertexBuffer_;
    GlBuffer indexBuffer_;
    int bufferCreations_ = 0;
};

} // namespace Orvyn
