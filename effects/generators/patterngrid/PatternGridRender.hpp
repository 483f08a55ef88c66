// QX Pattern Grid's renderer: the layer filled with a grid of cells, each
// showing a shape in a flat colour or the content layer, drawn as one
// buffer of quads blended over each other in the overlap order. The input
// layer itself is not shown.
//
// Sizes and offsets arrive in full-resolution layer pixels. A preview (the
// horizontal downsample divisor above 1) lays the grid out at full size,
// the layer as handed over times the divisor, and draws it smaller: it is
// the full render made smaller, with the same cells swept or picked.
#pragma once

#include "effects/generators/patterngrid/GridLayout.hpp"
#include "effects/generators/patterngrid/PatternGridProgram.hpp"
#include "framework/gl/GlObject.hpp"
#include "framework/gl/OpenglShader.hpp"
#include "framework/gl/PerContext.hpp"
#include "framework/math/Color4.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/plugin/RenderFrame.hpp"
#include "framework/render/KeptTexture.hpp"
#include "hostapi/hostapi.h"

#include <memory>
#include <vector>

namespace Orvyn::PatternGrid {

// How far a fully affected cell is turned, scaled or faded, and the share
// of that which a seeded random value per cell takes back.
struct SeededChange {
    double amount = 0.0;
    double random = 0.0; // 0 to 1
    int seed = 1;
};

// The parameters as the pass uses them, lengths in full-size pixels. Every
// field starts at its parameter's default, so a frame whose first
// parameter reads fail still draws the default grid.
struct GridSettings {
    GridProgramKey key;
    double divisor = 1.0; // the preview's downsample divisor
    double columnCount = 10.0;
    double rowCount = 10.0;
    Color4 contentColor{200.0 / 255.0, 200.0 / 255.0, 0.0, 1.0};
    bool clipContentBox = false; // the check box; it counts with "Sample Map" only
    int mirrorMode = 0;          // 0 "None", 1 "Mirror H", 2 "Mirror V", 3 "Mirror Both"
    double affectRange = 0.5;    // fractions from percentages
    double affectAngle = 0.0;    // degrees, reduced to [0, 360)
    double affectFeather = 250.0;
    int affectRandomSeed = 1;
    Vector2d offset{0.0, 0.0};
    double offsetRandom = 0.0;
    bool randomDirection = false;
    int offsetRandomSeed = 1;
    SeededChange rotation; // degrees
    SeededChange scale;    // -1 to 1
    SeededChange opacity;  // the fade of a fully affected cell
    GridLayout layout;
};

class PatternGridRender {
public:
    // No GL call: the program, the vertex array and the buffer are made at
    // the first draw.
    PatternGridRender() = default;
    ~PatternGridRender();

    PatternGridRender(const PatternGridRender &) = delete;
    PatternGridRender &operator=(const PatternGridRender &) = delete;

    // One frame: the parameters, then the grid.
    void render(const RenderFrame &frame);

    // Reads every parameter at in_data's current time. One the host will
    // not hand out (or of another type) keeps its last value. A change of
    // content type, content mode, effective clip or affect mode drops the
    // program. A GL context must be current: the content layer is uploaded
    // here for "Custom Layer".
    void readParams(PF_InData &in_data);

    // Draws the grid into the bound framebuffer, blending the cells over
    // what is there; viewSize is the layer's W x H. The content texture of
    // this frame is released afterwards.
    void draw(const Vector2d &viewSize);

    const GridSettings &settings() const { return settings_; }

private:
    void setProgramKey(const GridProgramKey &key);
    void uploadCells(const std::vector<GridCell> &cells, const Vector2d &cellSize);
    // fullSize: the layer's W x H times the divisor.
    void setUniforms(OpenglShader &program, const Vector2d &fullSize);

    GridSettings settings_;
    KeptTexture contentTexture_;      // the "Content Layer", for "Custom Layer" only; kept while its size stays
    Vector2d contentSize_{0.0, 0.0};  // its size in pixels
    std::unique_ptr<OpenglShader> program_;
    PerContextVertexArray vertexArray_;
    GlBuffer vertexBuffer_;
    std::vector<float> vertices_; // kept to spare an allocation per frame
};

} // namespace Orvyn::PatternGrid
