// The perspective camera against the host's composition camera: the lens
// it builds, and where it sends mesh points, compared with a pinhole looking
// through the host camera's own axes.
#include "MeshViewModel.hpp"

#include "effects/looks/camera/PerspectiveCamera.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <numbers>

namespace Orvyn::Testing {
namespace {

using Host::HostCamera;

PerspectiveCamera importedCamera(const HostCamera &host, int width, int height)
{
    PerspectiveCamera camera(45.0, 1.7777777910232544, 0.10000000149011612, 2000.0);
    camera.applyHostCamera(host.matrix, host.distanceToImagePlane, host.planeWidth, host.planeHeight, width,
                           height);
    return camera;
}

// A mesh point through projection x view, in host pixels (GL row 0 is the
// host's top row).
ScreenPoint throughCamera(const PerspectiveCamera &camera, int width, int height, const Point3 &p)
{
    Matrix4d mvp;
    camera.projectionMatrix().multiply(camera.viewMatrix(), mvp);
    Vector4d clip;
    mvp.transform(clip, Vector4d(p.x, p.y, p.z, 1.0));
    return {(clip.x / clip.w + 1.0) * 0.5 * width, (clip.y / clip.w + 1.0) * 0.5 * height};
}

TEST(PerspectiveCamera, StartsWithTheLensItWasGivenAndAnIdentityView)
{
    const PerspectiveCamera camera(45.0, 1.7777777910232544, 0.10000000149011612, 2000.0);
    EXPECT_FALSE(camera.imported());
    EXPECT_EQ(camera.fov(), 45.0);
    EXPECT_EQ(camera.width(), 1920.0);
    EXPECT_EQ(camera.height(), 1080.0);
    EXPECT_EQ(camera.viewMatrix().elements, Matrix4d().elements);
    // A symmetric frustum: near / top on the diagonal.
    const double top = 0.10000000149011612 * std::tan(22.5 * std::numbers::pi / 180.0);
    EXPECT_NEAR(camera.projectionMatrix().at(1, 1), 0.10000000149011612 / top, 1e-9);
    EXPECT_NEAR(camera.projectionMatrix().at(0, 0), 0.10000000149011612 / (top * 1.7777777910232544), 1e-9);
    EXPECT_EQ(camera.projectionMatrix().at(3, 2), -1.0);
}

struct DefaultCase {
    int width;
    int height;
    friend void PrintTo(const DefaultCase &c, std::ostream *os) { *os << c.width << "x" << c.height; }
};

class DefaultCamera : public ::testing::TestWithParam<DefaultCase> {};

// Through the host's default camera the plane z = 0 shows at one unit per
// pixel, mesh (0, 0) at the centre and +y upwards.
TEST_P(DefaultCamera, ShowsThePlaneZeroPixelForPixel)
{
    const auto [width, height] = GetParam();
    const HostCamera host = Host::defaultCamera(width, height);
    const PerspectiveCamera camera = importedCamera(host, width, height);

    const double distance = host.distanceToImagePlane;
    EXPECT_NEAR(camera.fov(), 2.0 * std::atan(height / 2.0 / distance) * 180.0 / std::numbers::pi, 1e-9);
    EXPECT_DOUBLE_EQ(camera.aspect(), static_cast<double>(width) / height);
    EXPECT_EQ(camera.near(), 1.0);
    EXPECT_EQ(camera.far(), 200000.0);
    EXPECT_TRUE(camera.imported());

    const Point3 points[] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {-width / 2.0, height / 2.0, 0}, {37.5, -21.25, 0}};
    for (const Point3 &p : points) {
        const ScreenPoint s = throughCamera(camera, width, height, p);
        EXPECT_NEAR(s.x, width / 2.0 + p.x, 1e-6) << p.x << ", " << p.y;
        EXPECT_NEAR(s.y, height / 2.0 - p.y, 1e-6) << p.x << ", " << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(LayerSizes, DefaultCamera,
                         ::testing::Values(DefaultCase{640, 360}, DefaultCase{100, 300}, DefaultCase{1920, 1080}));

struct MovedCase {
    const char *name;
    Host::CompPoint position;
    Host::CompPoint pointOfInterest;
    double zoom;
    friend void PrintTo(const MovedCase &c, std::ostream *os) { *os << c.name; }
};

class MovedCamera : public ::testing::TestWithParam<MovedCase> {};

// Moved, turned and zoomed, the camera sends every mesh point where a pinhole
// along the host camera's axes sees it.
TEST_P(MovedCamera, AgreesWithAPinholeThroughTheHostAxes)
{
    constexpr int width = 320;
    constexpr int height = 200;
    const MovedCase &c = GetParam();
    const HostCamera host = Host::cameraLookingAt(c.position, c.pointOfInterest, c.zoom, width, height);
    const PerspectiveCamera camera = importedCamera(host, width, height);
    for (double z : {-60.0, 0.0, 45.0})
        for (double y : {-50.0, 0.0, 30.0})
            for (double x : {-80.0, 0.0, 70.0}) {
                const ScreenPoint expected = project(host, width, height, {x, y, z});
                const ScreenPoint actual = throughCamera(camera, width, height, {x, y, z});
                EXPECT_NEAR(actual.x, expected.x, 1e-6) << x << ", " << y << ", " << z;
                EXPECT_NEAR(actual.y, expected.y, 1e-6) << x << ", " << y << ", " << z;
            }
}

// The camera's placement in mesh space in closed form: composition to mesh
// space after the host matrix, with the camera's z turned round.
TEST_P(MovedCamera, PlacesTheCameraInMeshSpace)
{
    constexpr int width = 320;
    constexpr int height = 200;
    const MovedCase &c = GetParam();
    const HostCamera host = Host::cameraLookingAt(c.position, c.pointOfInterest, c.zoom, width, height);
    const PerspectiveCamera camera = importedCamera(host, width, height);
    for (const Point3 &p : {Point3{0, 0, 0}, Point3{1, 2, 3}, Point3{-40, 17, -5}}) {
        // Host row vectors: q = (p.x, p.y, -p.z, 1) M, then into mesh space.
        const double v[4] = {p.x, p.y, -p.z, 1.0};
        double q[3] = {};
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 4; ++row)
                q[column] += v[row] * host.matrix.mat[row][column];
        const Vector3d expected(q[0] - width / 2.0, height / 2.0 - q[1], -q[2]);
        Vector3d actual;
        camera.worldMatrix().transformPoint(actual, Vector3d(p.x, p.y, p.z));
        EXPECT_NEAR(actual.x, expected.x, 1e-9);
        EXPECT_NEAR(actual.y, expected.y, 1e-9);
        EXPECT_NEAR(actual.z, expected.z, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, MovedCamera,
    ::testing::Values(MovedCase{"Sideways", {220, 60, -300}, {160, 100, 0}, 300},
                      MovedCase{"FromBelowZoomedIn", {100, 260, -250}, {170, 90, 20}, 600},
                      MovedCase{"FromTheRightWide", {500, 100, -150}, {160, 100, 0}, 150}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvyn::Testing
